#include "main_window.hpp"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <utility>

#include "brush_palette.hpp"
#include "editor_text.hpp"
#include "file_commands.hpp"
#include "grid_painter.hpp"
#include "level_view.hpp"
#include "live_check.hpp"
#include "status_panel.hpp"
#include "track_bar.hpp"
#include "web_link.hpp"

namespace dv {

namespace {

const char* const kUndoRedoKeys = trNoop("Ctrl+Z — отменить, Ctrl+Shift+Z или Ctrl+Y — повторить.");
const char* const kPlayCheckKeys = trNoop(
    "F5 — сыграть уровень, F6 — проверить, можно ли его пройти, F7 — показать найденный путь.");
const char* const kWebLinkKeys =
    trNoop("Ctrl+L — скопировать веб-ссылку, по которой уровень играется в браузере.");
const QString kTitle = QStringLiteral("DEEP VEIN - EDITOR V.") + QLatin1String(kEditorVersion);
const char* const kToolKeys = trNoop(
    "Shift+перетаскивание — прямоугольник, Ctrl+щелчок — заливка области.\n"
    "Средняя кнопка или клавиша I над клеткой — взять кисть того, что лежит в ней сверху.");

}  // namespace

MainWindow::MainWindow(QString program_folder, MessageSink& messages,
                       const EditorPictures& pictures, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      messages_(messages),
      picture_(pictures.sheets) {
  setObjectName(QStringLiteral("main"));
  setWindowIcon(pictures.program);
  setFixedSize(kClientWidth, kClientHeight + kStatusBarHeight);
  buildControls(program_folder, pictures);
  buildActions();
  updateTooltip();
  updateTitle();
}

// The controls outlive this part of the window while it is torn down, and the name box still
// reports a pick when it loses the focus then; nothing of it may reach the handlers here.
MainWindow::~MainWindow() {
  for (QObject* control : findChildren<QObject*>()) disconnect(control, nullptr, this, nullptr);
}

void MainWindow::buildControls(const QString& program_folder, const EditorPictures& pictures) {
  const TrackBar bar = buildTrackBar(this, pictures);
  fl_ = bar.fl;
  connect(fl_->lineEdit(), &QLineEdit::textEdited, this, &MainWindow::fl_Change);
  connect(fl_, &QComboBox::textActivated, this, &MainWindow::fl_Change);
  connect(bar.opn, &QPushButton::clicked, this, &MainWindow::opn_Click);
  connect(bar.save, &QPushButton::clicked, this, &MainWindow::save_Click);
  connect(bar.new_level, &QPushButton::clicked, this, &MainWindow::new_Click);

  level_ = new LevelView(this);
  level_->setObjectName(QStringLiteral("level"));
  level_->move(8, 40);
  connect(level_, &LevelView::palMouseDown, this, &MainWindow::pal_MouseDown);
  connect(level_, &LevelView::strokeStarted, this, [this] { painter_->beginStroke(); });
  connect(level_, &LevelView::strokeEnded, &document_, &TrackDocument::endStroke);
  connect(level_, &LevelView::strokeEnded, this, [this] { tools_->followGrid(grid(), true); });
  // Shift and a drag: the rectangle takes the brush chosen when it is let go. Ctrl and a
  // click: a flood fill. The middle button, Alt and a click, or I over a cell: the picker.
  connect(level_, &LevelView::rectangleDrawn, this,
          [this](int from, int to, Qt::MouseButton button) {
            if (!painter_->fillRectangle(from, to, button)) RedrawPicture();
          });
  connect(level_, &LevelView::floodRequested, this, [this](int index, Qt::MouseButton button) {
    if (!painter_->floodFill(index, button)) RedrawPicture();
  });
  connect(level_, &LevelView::pickRequested, this,
          [this](int index) { painter_->pickBrushAt(index); });

  status_bar_ = new StatusPanel(this);
  status_bar_->setGeometry(0, kClientHeight, kClientWidth, kStatusBarHeight);
  status_bar_->showCounts(grid());

  palette_ = new BrushPalette(this);
  painter_ = std::make_unique<GridPainter>(document_, *palette_);
  connect(palette_, &BrushPalette::brushChanged, this, &MainWindow::updateTooltip);
  tools_ = new LevelTools(this, messages_);
  connect(tools_, &LevelTools::said, status_bar_, &StatusPanel::note);
  connect(&tools_->liveCheck(), &LiveCheck::changed, this, &MainWindow::showLiveCheck);
  // F6 searches longer than the live check: a route it finds is drawn until the next change.
  connect(tools_, &LevelTools::routeFound, level_, &LevelView::setRoute);
  connect(&document_, &TrackDocument::gridChanged, this, &MainWindow::gridChanged);
  connect(&document_, &TrackDocument::nameChanged, this, &MainWindow::updateTitle);
  connect(&document_, &TrackDocument::modifiedChanged, this, &MainWindow::updateTitle);
  files_ =
      new FileCommands(bar, program_folder, document_, messages_, !pictures.sheets.isNull(), this);
  connect(files_, &FileCommands::replacingGrid, palette_, &BrushPalette::dropPlayerBrush);
  connect(files_, &FileCommands::said, status_bar_, &StatusPanel::note);
  connect(files_, &FileCommands::finished, this, [this] { level_->setFocus(); });
  // The brush keys choose brushes from the start; the name box takes them only when typed in.
  level_->setFocus();
}

void MainWindow::buildActions() {
  QAction* route = status_bar_->routeAction();
  connect(route, &QAction::toggled, level_, &LevelView::setRouteShown);
  addAction(route);

  grid_actions_ = {
      addWindowAction({QKeySequence(Qt::CTRL | Qt::Key_Z)}, &MainWindow::undo),
      addWindowAction(
          {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
          &MainWindow::redo),
      addWindowAction({QKeySequence(Qt::Key_F5)}, &MainWindow::playLevel),
      addWindowAction({QKeySequence(Qt::Key_F6)}, &MainWindow::checkLevel),
      addWindowAction({QKeySequence(Qt::CTRL | Qt::Key_L)}, &MainWindow::copyWebLink),
      route,
  };
  // Not among the grid's actions above: in the name box, I is a letter of the name.
  addWindowAction({QKeySequence(Qt::Key_I)}, &MainWindow::pickUnderPointer);
  // The name box (and the line edit inside it) would take these keys for its own text; in
  // this window they mean the grid.
  fl_->installEventFilter(this);
  fl_->lineEdit()->installEventFilter(this);
}

QAction* MainWindow::addWindowAction(const QList<QKeySequence>& keys,
                                     void (MainWindow::*handler)()) {
  auto* action = new QAction(this);
  action->setShortcuts(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  connect(action, &QAction::triggered, this, handler);
  addAction(action);
  return action;
}

// The name box keeps the keys of the window's actions from reaching them as shortcuts (it
// claims them for its own text), so it takes them as plain keys here and runs the action.
// Esc there gives the keyboard back to the grid.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  const bool key = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
  if (key && fl_ != nullptr && (watched == fl_ || watched == fl_->lineEdit())) {
    if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !fl_->view()->isVisible()) {
      event->accept();
      if (event->type() == QEvent::KeyPress) level_->setFocus();
      return true;
    }
    const QKeySequence keys(static_cast<QKeyEvent*>(event)->keyCombination());
    for (QAction* action : std::as_const(grid_actions_)) {
      if (!action->shortcuts().contains(keys)) continue;
      event->accept();
      if (event->type() == QEvent::KeyPress) action->trigger();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// The grid's tooltip says what a click does with the brush chosen now.
void MainWindow::updateTooltip() {
  const QString does = palette_->clickDoes();
  const QString click =
      does.isEmpty()
          ? qtr("Выберите кисть справа: пока её нет, щелчок ничего не меняет.")
          : does + u'\n' +
                qtr("Ведите мышью с нажатой кнопкой, чтобы рисовать по нескольким клеткам.");
  level_->setToolTip(click + u'\n' + qtr(kToolKeys) + u'\n' + qtr(kUndoRedoKeys) + u'\n' +
                     qtr(kPlayCheckKeys) + u'\n' + qtr(kWebLinkKeys));
}

void MainWindow::copyWebLink() {
  const QString link = webLinkFor(grid(), webSite());
  QGuiApplication::clipboard()->setText(link);
  status_bar_->note(qtr("Веб-ссылка на уровень скопирована в буфер обмена."));
}

void MainWindow::showLiveCheck() {
  const LiveCheck& live = tools_->liveCheck();
  status_bar_->showLiveCheck(live);
  if (live.phase() != LiveCheck::Phase::kAnswered) return;
  const bool winnable = live.answer().outcome == CheckOutcome::kWinnable;
  level_->setRoute(winnable ? live.answer().route : QList<QPoint>());
}

QStatusBar* MainWindow::statusBar() const {
  return status_bar_;
}

BrushKind MainWindow::brushKind() const {
  return palette_->brush().kind;
}

int MainWindow::brushCode() const {
  return palette_->brush().code;
}

void MainWindow::centreOnScreen() {
  const QScreen* where = screen();
  if (where == nullptr) return;
  setGeometry(
      QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), where->availableGeometry()));
}

void MainWindow::pickUnderPointer() {
  if (level_->hoveredIndex() >= 0) painter_->pickBrushAt(level_->hoveredIndex());
}

// Every click redraws, even one that changes nothing (the first shows the grid).
void MainWindow::pal_MouseDown(int index, Qt::MouseButton button) {
  if (!painter_->paintAt(index, button)) RedrawPicture();
}

// The options and the counts follow the grid, whatever changed it, and the view shows it.
// The route drawn was found for the grid before: it goes at once, until the next answer.
void MainWindow::gridChanged() {
  level_->setRoute({});
  palette_->syncToGrid(grid());
  status_bar_->showCounts(grid());
  RedrawPicture();
  tools_->followGrid(grid(), !document_.strokeOpen());
  // A grid given back as it was answered (an Open of the same track) keeps its answer.
  if (tools_->liveCheck().phase() == LiveCheck::Phase::kAnswered) showLiveCheck();
  updateTitle();
}

// The title is the editor's own, then the track the grid belongs to ("Без имени" for none,
// once the grid has been changed or started with New); Qt puts a "*" for the placeholder
// while there are unsaved changes.
void MainWindow::updateTitle() {
  QString name = document_.name();
  name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));  // Qt's literal "[*]"
  if (name.isEmpty() && (hasUnsavedChanges() || document_.canUndo() || document_.canRedo()))
    name = untitledText();
  setWindowTitle(name.isEmpty() ? kTitle + QStringLiteral("[*]")
                                : kTitle + QStringLiteral(" — ") + name + QStringLiteral("[*]"));
  setWindowModified(hasUnsavedChanges());
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (files_->mayClose()) {
    event->accept();
  } else {
    event->ignore();
  }
}

void MainWindow::RedrawPicture() {
  picture_.redraw(grid());
  level_->setPicture(picture_.shown());
}

void MainWindow::fl_Change() {
  files_->nameEdited();
}

void MainWindow::opn_Click() {
  files_->open();
}

void MainWindow::save_Click() {
  files_->save();
}

void MainWindow::new_Click() {
  files_->startNew();
}

}  // namespace dv
