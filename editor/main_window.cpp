#include "main_window.hpp"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "level_check.hpp"
#include "level_view.hpp"
#include "play_session.hpp"
#include "scratch_track.hpp"
#include "track_io.hpp"
#include "track_names.hpp"

namespace dv {

namespace {

// Option ids in the one exclusive group: tex(0..2), then obj(0..6), then chrr(0..3).
constexpr int kTexFirst = 0;
constexpr int kObjFirst = 3;
constexpr int kChrFirst = 10;
constexpr int kOptionCount = 14;

// What a left click with each option's brush does to a cell, by option id.
const char* const kLeftClickDoes[kOptionCount] = {
    "делает клетку пустой",
    "ставит каменный блок",
    "ставит лестницу",
    "убирает объект",
    "кладёт бонус",
    "кладёт уголёк",
    "кладёт золото",
    "кладёт железную руду",
    "ставит выход",
    "кладёт бомбочку",
    "убирает героя",
    "ставит игрока (он один; затем кисть становится «Убрать героя»)",
    "ставит стража (не больше 60)",
    "ставит охотника (не больше 60)",
};

// What a right click does with a brush of each layer.
QString rightClickDoes(int id) {
  if (id >= kChrFirst) return QStringLiteral("правая кнопка убирает героя");
  if (id >= kObjFirst) return QStringLiteral("правая кнопка убирает объект");
  return QStringLiteral("правая кнопка делает клетку пустой");
}

QString clickDoes(int id) {
  return QStringLiteral("Левая кнопка %1, %2.")
      .arg(QString::fromUtf8(kLeftClickDoes[id]), rightClickDoes(id));
}

const QString kUndoRedoKeys =
    QStringLiteral("Ctrl+Z — отменить, Ctrl+Shift+Z или Ctrl+Y — повторить.");
const QString kPlayCheckKeys =
    QStringLiteral("F5 — сыграть уровень, F6 — проверить, можно ли его пройти.");

// Where the game and the solver are, relative to the editor's folder: beside it in the build
// and in a portable copy; under their installed names, or in the package's private helper
// folder, in an installed copy.
const char* const kGameProgram[] = {"DEEP_VEIN", "deep-vein"};
const char* const kSolverProgram[] = {"dv_solve", "../lib/deep-vein/dv_solve"};

// The first of `names` that is an executable file in `folder`; the first name when none is
// (starting it then fails with the usual message).
template <std::size_t N>
QString findProgram(const QString& folder, const char* const (&names)[N]) {
  const QDir dir(folder);
  for (const char* name : names) {
    const QFileInfo candidate(dir.filePath(QString::fromLatin1(name)));
    if (candidate.isFile() && candidate.isExecutable()) return candidate.absoluteFilePath();
  }
  return dir.filePath(QString::fromLatin1(names[0]));
}

// Shown in the question on closing when the name box is empty.
const QString kNoName = QStringLiteral("без имени");

// "Courier New" 12 pt where installed, else a monospace font that has Cyrillic.
QFont trackNameFont() {
  const QStringList families = QFontDatabase::families();
  for (const char* family : {"Courier New", "DejaVu Sans Mono", "PT Mono"}) {
    if (families.contains(QString::fromLatin1(family), Qt::CaseInsensitive)) {
      return QFont(QString::fromLatin1(family), 12);
    }
  }
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSize(12);
  return font;
}

QPushButton* pictureButton(QWidget* parent, const char* name, const QIcon& picture,
                           const QString& tooltip, int x) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(x, 8, 41, 25);
  button->setIcon(picture);
  button->setIconSize(QSize(16, 16));
  button->setToolTip(tooltip);
  return button;
}

void frame(QWidget* parent, const char* name, const QString& caption, QRect place) {
  auto* box = new QGroupBox(caption, parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(place);
}

}  // namespace

MainWindow::MainWindow(QString program_folder, MessageSink& messages,
                       const EditorPictures& pictures, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      folder_(std::move(program_folder)),
      programs_(QCoreApplication::applicationDirPath()),
      messages_(messages),
      picture_(pictures.sheets),
      sheets_ok_(!pictures.sheets.isNull()) {
  setObjectName(QStringLiteral("main"));
  setWindowTitle(QStringLiteral("DEEP VEIN - EDITOR V.1.1"));
  setWindowIcon(pictures.program);
  setFixedSize(kClientWidth, kClientHeight);
  buildControls(pictures);
  buildActions();
  updateTooltips();
  loadWork();
}

// The controls outlive this part of the window while it is torn down, and the name box still
// reports a pick when it loses the focus then; nothing of it may reach the handlers here.
MainWindow::~MainWindow() {
  for (QObject* control : findChildren<QObject*>()) disconnect(control, nullptr, this, nullptr);
}

void MainWindow::buildControls(const EditorPictures& pictures) {
  fl_ = new QComboBox(this);
  fl_->setObjectName(QStringLiteral("fl"));
  fl_->setGeometry(8, 8, 641, 26);
  fl_->setEditable(true);
  fl_->setInsertPolicy(QComboBox::NoInsert);
  fl_->setCompleter(nullptr);  // what the user typed is the name, never a longer one
  fl_->setFont(trackNameFont());
  connect(fl_->lineEdit(), &QLineEdit::textEdited, this, &MainWindow::fl_Change);
  connect(fl_, &QComboBox::textActivated, this, &MainWindow::fl_Change);

  opn_ = pictureButton(this, "opn", pictures.open, QStringLiteral("Открыть (Ctrl+O)"), 664);
  save_ = pictureButton(this, "save", pictures.save, QStringLiteral("Сохранить (Ctrl+S)"), 712);
  new_ =
      pictureButton(this, "new", pictures.new_level, QStringLiteral("Новый уровень (Ctrl+N)"), 760);
  opn_->setEnabled(false);
  save_->setEnabled(false);
  connect(opn_, &QPushButton::clicked, this, &MainWindow::opn_Click);
  connect(save_, &QPushButton::clicked, this, &MainWindow::save_Click);
  connect(new_, &QPushButton::clicked, this, &MainWindow::new_Click);
  // The shortcuts do what their buttons do, and only while the button is enabled.
  const std::pair<QKeyCombination, QPushButton*> shortcuts[] = {
      {Qt::CTRL | Qt::Key_O, opn_}, {Qt::CTRL | Qt::Key_S, save_}, {Qt::CTRL | Qt::Key_N, new_}};
  for (const auto& [keys, button] : shortcuts) {
    auto* shortcut = new QShortcut(QKeySequence(keys), this);
    connect(shortcut, &QShortcut::activated, button, [button] {
      if (button->isEnabled()) button->click();
    });
  }

  level_ = new LevelView(this);
  level_->setObjectName(QStringLiteral("level"));
  level_->move(8, 40);
  connect(level_, &LevelView::palMouseDown, this, &MainWindow::pal_MouseDown);
  connect(level_, &LevelView::strokeStarted, this, &MainWindow::strokeStarted);
  connect(level_, &LevelView::strokeEnded, this, &MainWindow::strokeEnded);

  frame(this, "frm1", QStringLiteral("Текстурки"), QRect(656, 40, 145, 97));
  frame(this, "frm", QStringLiteral("Объекты"), QRect(656, 152, 145, 193));
  frame(this, "frm3", QStringLiteral("Герои"), QRect(656, 352, 145, 121));

  // The options lie over the frames but belong to the window: one group for all fourteen.
  options_ = new QButtonGroup(this);
  options_->setExclusive(true);
  const QString tex_captions[] = {QStringLiteral("Пустота"), QStringLiteral("Каменный блок"),
                                  QStringLiteral("Лестница")};
  for (int i = 0; i < 3; ++i) addOption(kTexFirst + i, tex_captions[i], 664, 56 + 24 * i, 129);
  const QString obj_captions[] = {QStringLiteral("Нет объекта"),   QStringLiteral("Бонус"),
                                  QStringLiteral("Уголёк"),        QStringLiteral("Золото"),
                                  QStringLiteral("Железная руда"), QStringLiteral("Выход"),
                                  QStringLiteral("Бомбочка")};
  for (int i = 0; i < 7; ++i) {
    addOption(kObjFirst + i, obj_captions[i], 664, 168 + 24 * i, i >= 5 ? 113 : 129);
  }
  const QString chr_captions[] = {QStringLiteral("Убрать героя"), QStringLiteral("Игрок"),
                                  QStringLiteral("Страж"), QStringLiteral("Охотник")};
  for (int i = 0; i < 4; ++i) {
    chrr_[i] = addOption(kChrFirst + i, chr_captions[i], 664, 368 + 24 * i, i == 0 ? 121 : 129);
  }
  connect(options_, &QButtonGroup::idClicked, this, &MainWindow::optionClick);
}

void MainWindow::buildActions() {
  undo_ = addWindowAction({QKeySequence(Qt::CTRL | Qt::Key_Z)}, &MainWindow::undo);
  redo_ = addWindowAction(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
      &MainWindow::redo);
  addWindowAction({QKeySequence(Qt::Key_F5)}, &MainWindow::playLevel);
  addWindowAction({QKeySequence(Qt::Key_F6)}, &MainWindow::checkLevel);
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
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  const bool key = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
  if (key && fl_ != nullptr && (watched == fl_ || watched == fl_->lineEdit())) {
    const QKeySequence keys(static_cast<QKeyEvent*>(event)->keyCombination());
    for (QAction* action : actions()) {
      if (!action->shortcuts().contains(keys)) continue;
      event->accept();
      if (event->type() == QEvent::KeyPress) action->trigger();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// The grid's tooltip says what a click does with the brush chosen now.
void MainWindow::updateTooltips() {
  for (int id = 0; id < kOptionCount; ++id) options_->button(id)->setToolTip(clickDoes(id));
  const int id = options_->checkedId();
  const QString click = brush_kind_ == BrushKind::kNone || id < 0
                            ? QStringLiteral(
                                  "Выберите кисть справа: пока её нет, щелчок "
                                  "ничего не меняет.")
                            : clickDoes(id) + QStringLiteral(
                                                  " Ведите мышью с нажатой кнопкой, чтобы "
                                                  "рисовать по нескольким клеткам.");
  level_->setToolTip(click + u'\n' + kUndoRedoKeys + u'\n' + kPlayCheckKeys);
}

QRadioButton* MainWindow::addOption(int id, const QString& caption, int x, int y, int width) {
  static const char* const kGroups[] = {"tex", "obj", "chrr"};
  const int group = id >= kChrFirst ? 2 : id >= kObjFirst ? 1 : 0;
  const int index = id - (group == 2 ? kChrFirst : group == 1 ? kObjFirst : kTexFirst);
  auto* option = new QRadioButton(caption, this);
  option->setObjectName(
      QStringLiteral("%1(%2)").arg(QString::fromLatin1(kGroups[group])).arg(index));
  option->setGeometry(x, y, width, 25);
  options_->addButton(option, id);
  return option;
}

void MainWindow::centreOnScreen() {
  const QScreen* where = screen();
  if (where == nullptr) return;
  setGeometry(
      QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), where->availableGeometry()));
}

// `tex_Click`, `obj_Click`, `chrr_Click`: the option's index is the code its brush paints.
void MainWindow::optionClick(int id) {
  if (id >= kChrFirst) {
    brush_kind_ = BrushKind::kChr;
    brush_code_ = id - kChrFirst;
  } else if (id >= kObjFirst) {
    brush_kind_ = BrushKind::kObj;
    brush_code_ = id - kObjFirst;
  } else {
    brush_kind_ = BrushKind::kTex;
    brush_code_ = id - kTexFirst;
  }
  updateTooltips();
}

void MainWindow::chooseOption(int id) {
  options_->button(id)->setChecked(true);
  optionClick(id);
}

void MainWindow::pal_MouseDown(int index, Qt::MouseButton button) {
  const bool right = button == Qt::RightButton;
  const auto code = static_cast<std::uint8_t>(brush_code_);
  switch (brush_kind_) {
    case BrushKind::kTex:
      grid_.cells_tex[index] = right ? 0 : code;
      break;
    case BrushKind::kObj:
      grid_.cells_obj[index] = right ? 0 : code;
      break;
    case BrushKind::kChr: {
      std::uint8_t& cell = grid_.cells_chr[index];
      if (right) {
        if (cell == kChrPlayer) chrr_[kChrPlayer]->setEnabled(true);
        cell = 0;
      } else if (code == kChrPlayer) {
        disableOption(chrr_[kChrPlayer]);
        chooseOption(kChrFirst);
        cell = kChrPlayer;
      } else {
        if (cell == kChrPlayer) chrr_[kChrPlayer]->setEnabled(true);
        cell = code;
      }
      updateEnemyOptions();
      break;
    }
    case BrushKind::kNone:
      break;
  }
  RedrawPicture();
}

// The game reads at most 60 guards and 60 hunters, so their options close at 60, as the
// player's closes at one, and the brush falls back to the remove brush.
void MainWindow::updateEnemyOptions() {
  for (std::uint8_t code : {kChrGuard, kChrHunter}) {
    QRadioButton* option = chrr_[code];
    if (countCode(grid_.cells_chr, code) < kMaxEnemiesPerKind) {
      option->setEnabled(true);
    } else {
      disableOption(option);
      if (option->isChecked()) chooseOption(kChrFirst);
    }
  }
}

// Keeps the keyboard focus among the character options rather than letting it jump to the
// next control (the name box, which would select its text).
void MainWindow::disableOption(QRadioButton* option) {
  if (option->hasFocus()) chrr_[0]->setFocus();
  option->setEnabled(false);
}

void MainWindow::undo() {
  splitStroke();
  if (const std::optional<TrackGrid> grid = history_.undo()) applyGrid(*grid);
  if (stroke_open_) stroke_before_ = grid_;
}

void MainWindow::redo() {
  splitStroke();
  if (const std::optional<TrackGrid> grid = history_.redo()) applyGrid(*grid);
  if (stroke_open_) stroke_before_ = grid_;
}

void MainWindow::applyGrid(const TrackGrid& grid) {
  grid_ = grid;
  syncCharacterOptions();
  RedrawPicture();
}

// "Игрок" is open exactly while the grid holds no player, as painting leaves it; a closed
// option that was chosen gives way to the remove brush.
void MainWindow::syncCharacterOptions() {
  if (countCode(grid_.cells_chr, kChrPlayer) > 0) {
    disableOption(chrr_[kChrPlayer]);
    if (chrr_[kChrPlayer]->isChecked()) chooseOption(kChrFirst);
  } else {
    chrr_[kChrPlayer]->setEnabled(true);
  }
  updateEnemyOptions();
}

void MainWindow::strokeStarted() {
  stroke_open_ = true;
  stroke_before_ = grid_;
}

void MainWindow::strokeEnded() {
  splitStroke();
  stroke_open_ = false;
}

void MainWindow::splitStroke() {
  if (!stroke_open_) return;
  history_.record(stroke_before_, grid_);
  stroke_before_ = grid_;
}

void MainWindow::recordChange(const TrackGrid& before) {
  history_.record(before, grid_);
  if (stroke_open_) stroke_before_ = grid_;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!hasUnsavedChanges()) {
    event->accept();
    return;
  }
  const QString name = fl_->currentText();
  switch (messages_.askToSave(saveChangesText(name.isEmpty() ? kNoName : name))) {
    case SaveAnswer::kSave:
      if (saveNamedTrack()) {
        event->accept();
      } else {
        event->ignore();
      }
      break;
    case SaveAnswer::kDiscard:
      event->accept();
      break;
    case SaveAnswer::kCancel:
      event->ignore();
      break;
  }
}

void MainWindow::RedrawPicture() {
  picture_.redraw(grid_);
  level_->setPicture(picture_.shown());
}

void MainWindow::loadWork() {
  grid_ = TrackGrid{};
  const QString text = fl_->currentText();
  fl_->clear();
  const TrackList tracks = listTracks(folder_);
  fl_->addItems(tracks.names);
  fl_->setCurrentIndex(-1);
  fl_->setEditText(text);
  if (!tracks.searched || !sheets_ok_) messages_.showError(loadFailedText());
}

// Runs on `fl` Change (the text is edited) and Click (an item is picked from the list).
void MainWindow::fl_Change() {
  save_->setEnabled(true);
  opn_->setEnabled(false);
  const QString name = fl_->currentText();
  if (name.isEmpty()) {
    save_->setEnabled(false);
    return;
  }
  if (trackExists(folder_, name)) opn_->setEnabled(true);
}

// All or nothing: a track that cannot be read whole leaves the grid and the options as they were.
void MainWindow::opn_Click() {
  const QString path = trackPath(folder_, fl_->currentText());
  const std::optional<TrackGrid> read = path.isEmpty() ? std::nullopt : readTrackFile(path);
  if (!read) {
    messages_.showError(openFailedText());
    return;
  }
  splitStroke();
  const TrackGrid before = grid_;
  grid_ = *read;
  baseline_ = grid_;
  recordChange(before);
  chrr_[kChrPlayer]->setEnabled(true);
  if (countCode(grid_.cells_chr, kChrPlayer) > 0) disableOption(chrr_[kChrPlayer]);
  if (chrr_[kChrPlayer]->isChecked()) chooseOption(kChrFirst);
  updateEnemyOptions();
  RedrawPicture();
}

void MainWindow::save_Click() {
  saveNamedTrack();
}

bool MainWindow::saveNamedTrack() {
  const QString path = trackPath(folder_, fl_->currentText());
  if (path.isEmpty() || !writeTrackFile(path, grid_)) {
    messages_.showError(saveFailedText());
    return false;
  }
  baseline_ = grid_;
  return true;
}

void MainWindow::new_Click() {
  splitStroke();
  const TrackGrid before = grid_;
  // A failed folder search has still emptied the grid, so the picture follows it regardless.
  loadWork();
  baseline_ = grid_;
  recordChange(before);
  RedrawPicture();
  chrr_[kChrPlayer]->setEnabled(true);
  if (chrr_[kChrPlayer]->isChecked()) chooseOption(kChrFirst);
  updateEnemyOptions();
}

void MainWindow::playLevel() {
  if (play_ != nullptr || check_) return;
  auto scratch = std::make_unique<ScratchTrack>(grid_);
  if (!scratch->ok()) {
    messages_.showError(
        QStringLiteral("Пробная игра не удалась: не удалось записать уровень во временную папку."));
    return;
  }
  startPlay(std::move(scratch), {});
}

void MainWindow::startPlay(std::unique_ptr<ScratchTrack> scratch, const QString& recording) {
  if (play_ != nullptr) return;
  play_ =
      new PlaySession(findProgram(programs_, kGameProgram), std::move(scratch), recording, this);
  connect(play_, &PlaySession::ended, this, [this](const QString& problem) {
    play_->deleteLater();
    play_ = nullptr;
    if (!problem.isEmpty())
      messages_.showError(QStringLiteral("Пробная игра не удалась: ") + problem);
  });
  play_->start();
}

void MainWindow::checkLevel() {
  if (check_ || play_ != nullptr) return;
  check_ =
      std::make_unique<LevelCheck>(findProgram(programs_, kSolverProgram), grid_, check_seconds_);
  connect(check_.get(), &LevelCheck::finished, this, &MainWindow::checkFinished);

  const int limit_ms = check_seconds_ * 1000;
  check_dialog_ = new QProgressDialog(
      QStringLiteral("Ищу прохождение уровня (не дольше %1 с)…").arg(check_seconds_),
      QStringLiteral("Отмена"), 0, limit_ms, this);
  check_dialog_->setObjectName(QStringLiteral("check"));
  check_dialog_->setWindowTitle(QStringLiteral("DEEP VEIN - EDITOR"));
  check_dialog_->setWindowModality(Qt::WindowModal);
  check_dialog_->setAutoClose(false);
  check_dialog_->setAutoReset(false);
  check_dialog_->setMinimumDuration(0);
  check_dialog_->setValue(0);
  connect(check_dialog_, &QProgressDialog::canceled, this, &MainWindow::cancelCheck);
  check_ticks_ = new QTimer(this);
  connect(check_ticks_, &QTimer::timeout, this, [this, limit_ms] {
    if (check_ && check_dialog_ != nullptr)
      check_dialog_->setValue(static_cast<int>(std::min<qint64>(check_->elapsedMs(), limit_ms)));
  });
  check_ticks_->start(100);
  check_->start();
  check_dialog_->show();
}

void MainWindow::closeCheckDialog() {
  if (check_ticks_ != nullptr) {
    check_ticks_->stop();
    check_ticks_->deleteLater();
    check_ticks_ = nullptr;
  }
  if (check_dialog_ != nullptr) {
    disconnect(check_dialog_, nullptr, this, nullptr);
    check_dialog_->hide();
    check_dialog_->deleteLater();
    check_dialog_ = nullptr;
  }
}

void MainWindow::cancelCheck() {
  closeCheckDialog();
  if (!check_) return;
  check_->cancel();
  check_.reset();
}

// Runs inside the check's own signal: the check object goes only once control is back in the
// event loop.
void MainWindow::checkFinished(const CheckAnswer& answer) {
  closeCheckDialog();
  LevelCheck* check = check_.release();
  check->deleteLater();
  const QString text = checkAnswerText(answer, check->seconds());
  switch (answer.outcome) {
    case CheckOutcome::kWinnable:
      if (messages_.showCheckAnswer(text, true)) {
        std::unique_ptr<ScratchTrack> scratch = check->takeScratch();
        const QString recording = scratch->write(QStringLiteral("level.win"), answer.recording);
        if (recording.isEmpty()) {
          messages_.showError(QStringLiteral(
              "Пробная игра не удалась: не удалось записать прохождение во временную папку."));
          return;
        }
        startPlay(std::move(scratch), recording);
      }
      break;
    case CheckOutcome::kUnwinnable:
    case CheckOutcome::kUndecided:
    case CheckOutcome::kNotALevel:
      messages_.showCheckAnswer(text, false);
      break;
    case CheckOutcome::kFailed:
      messages_.showError(text);
      break;
  }
}

}  // namespace dv
