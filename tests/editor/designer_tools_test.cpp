// The editor's tools for designers on top of the painting rules: undo and redo, drag strokes,
// the outlined cell under the pointer, the question on closing with unsaved changes, and the
// tooltips. Driven through the window's widgets and keys; messages go to a recording sink.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <functional>
#include <vector>

#include "editor_fixture.hpp"
#include "grid_history.hpp"
#include "message_box_sink.hpp"

namespace dv::test {

namespace {

void undo(Editor& editor) {
  QTest::keyClick(&editor.window(), Qt::Key_Z, Qt::ControlModifier);
}
void redo(Editor& editor, bool with_y = false) {
  if (with_y) {
    QTest::keyClick(&editor.window(), Qt::Key_Y, Qt::ControlModifier);
  } else {
    QTest::keyClick(&editor.window(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  }
}

int countIn(const TrackGrid& grid, std::uint8_t code) {
  return countCode(grid.cells_chr, code);
}

}  // namespace

class DesignerToolsTest : public QObject {
  Q_OBJECT

 private slots:
  void historyKeepsStepsInOrderAndForgetsUndoneOnes();
  void undoAndRedoPaintingAndClearing();
  void undoAndRedoOpenAndNew();
  void undoGivesWayToTheRemoveBrushWhenThePlayerComesBack();
  void undoKeysWorkWhileTheNameBoxHasTheFocus();
  void dragAcrossARowIsOneStep();
  void dragPlacesThePlayerOnce();
  void dragKeepsTheLimitOfSixty();
  void fastDragMissesNoCellAndSkipsTheStrips();
  void rightDragClearsTheBrushLayer();
  void doubleClickIsOneStep();
  void cellUnderThePointerIsOutlined();
  void closingAsksOnlyWithUnsavedChanges();
  void closingAnswers();
  void titleNamesTheTrackAndMarksUnsavedChanges();
  void questionBoxSpeaksRussian();
  void tooltipsSayWhatAClickDoes();
  void gridTooltipWaitsForAStillPointerWithNoButton();
  void outlineAndHitTestFollowTheDrawnTiles();
};

void DesignerToolsTest::historyKeepsStepsInOrderAndForgetsUndoneOnes() {
  const EditState a;
  EditState b;
  b.grid.cells_tex[0] = 1;
  EditState c = b;
  c.grid.cells_obj[1] = 2;
  c.name = QStringLiteral("c");
  c.from_track = true;
  EditState c_named = b;
  c_named.name = QStringLiteral("c");
  c_named.from_track = true;
  GridHistory history;
  QVERIFY(!history.undo() && !history.redo());
  history.record(a, a);  // no change, no step
  EditState a_typed = a;
  a_typed.name = QStringLiteral("typed");  // a name that no track gave is no change either
  history.record(a, a_typed);
  QVERIFY(!history.canUndo());
  history.record(b, c_named);  // the track alone is a change
  QVERIFY(history.canUndo());
  QCOMPARE(history.undo()->after, c_named);
  history.record(a, b);
  history.record(b, c);
  QCOMPARE(history.undo()->before, b);
  QCOMPARE(history.undo()->before, a);
  QVERIFY(!history.undo());
  QCOMPARE(history.redo()->after, b);
  history.record(b, a);  // a new change forgets the undone step b -> c
  QVERIFY(!history.redo());
  QCOMPARE(history.undo()->before, b);
  QCOMPARE(history.undo()->before, a);
  QVERIFY(!history.canUndo());

  GridHistory long_history;
  EditState state;
  for (std::size_t k = 0; k < GridHistory::kMaxSteps + 5; ++k) {
    const EditState before = state;
    state.grid.cells_tex[k % 256] = static_cast<std::uint8_t>(state.grid.cells_tex[k % 256] + 1);
    long_history.record(before, state);
  }
  std::size_t undone = 0;
  while (long_history.undo()) ++undone;
  QCOMPARE(undone, GridHistory::kMaxSteps);
}

void DesignerToolsTest::undoAndRedoPaintingAndClearing() {
  Editor editor;
  QVERIFY(editor.show());
  editor.choose("tex(1)");
  editor.paint(7);
  const TrackGrid stone = editor.grid();
  editor.choose("chrr(1)");
  editor.paint(5);
  const TrackGrid with_player = editor.grid();
  QVERIFY(!editor.option("chrr(1)")->isEnabled());
  editor.paint(5, Qt::RightButton);  // clearing the player's cell frees "Игрок"
  QVERIFY(editor.option("chrr(1)")->isEnabled());
  const TrackGrid cleared = editor.grid();
  QCOMPARE(cleared, stone);

  undo(editor);
  QCOMPARE(editor.grid(), with_player);
  QVERIFY(!editor.option("chrr(1)")->isEnabled());
  undo(editor);
  QCOMPARE(editor.grid(), stone);
  QVERIFY(editor.option("chrr(1)")->isEnabled());
  undo(editor);
  QCOMPARE(editor.grid(), TrackGrid{});
  undo(editor);  // nothing left to undo
  QCOMPARE(editor.grid(), TrackGrid{});
  QCOMPARE(editor.level()->picture().pixel(40 * 7 + 5, 5), texColour(0));  // redrawn

  redo(editor);
  QCOMPARE(editor.grid(), stone);
  QCOMPARE(editor.level()->picture().pixel(40 * 7 + 5, 5), texColour(1));
  redo(editor, true);
  QCOMPARE(editor.grid(), with_player);
  QVERIFY(!editor.option("chrr(1)")->isEnabled());
  // A new change after an undo forgets what was undone.
  undo(editor);
  editor.choose("obj(3)");
  editor.paint(100);
  redo(editor);
  QCOMPARE(int(editor.grid().cells_obj[100]), 3);
  QCOMPARE(countIn(editor.grid(), 1), 0);
  QVERIFY(editor.messages().isEmpty());
}

void DesignerToolsTest::undoAndRedoOpenAndNew() {
  Editor editor;
  QVERIFY(editor.show());
  TrackGrid stored;
  stored.cells_tex.fill(2);
  stored.cells_chr[20] = 1;
  QVERIFY(writeFile(editor.path("stored.trk"), trackBytes(stored)));
  editor.choose("chrr(3)");
  editor.paint(9);
  const TrackGrid painted = editor.grid();

  editor.sink().answer = SaveAnswer::kDiscard;  // the painted grid is dropped, but undoable
  editor.openTrack(QStringLiteral("stored"));
  QCOMPARE(editor.grid(), stored);
  QVERIFY(!editor.option("chrr(1)")->isEnabled());
  undo(editor);  // the grid before the Open comes back
  QCOMPARE(editor.grid(), painted);
  QVERIFY(editor.option("chrr(1)")->isEnabled());
  redo(editor);
  QCOMPARE(editor.grid(), stored);
  QVERIFY(!editor.option("chrr(1)")->isEnabled());

  editor.click(editor.newButton());
  QCOMPARE(editor.grid(), TrackGrid{});
  QVERIFY(editor.option("chrr(1)")->isEnabled());
  undo(editor);
  QCOMPARE(editor.grid(), stored);
  QVERIFY(!editor.option("chrr(1)")->isEnabled());
  undo(editor);
  QCOMPARE(editor.grid(), painted);
  redo(editor);
  redo(editor);
  QCOMPARE(editor.grid(), TrackGrid{});
  QVERIFY(editor.option("chrr(1)")->isEnabled());

  // A failed Open and a New on an empty grid change nothing, so they are no steps.
  QVERIFY(writeFile(editor.path("bad.trk"), "[season1]\r\n"));
  editor.openTrack(QStringLiteral("bad"));
  editor.click(editor.newButton());
  undo(editor);
  QCOMPARE(editor.grid(), stored);
  QCOMPARE(editor.messages(), QStringList{openFailedText()});
}

// "Игрок" closes when the grid gets a player back, and a chosen "Игрок" gives way to the
// remove brush, as when the player is placed.
void DesignerToolsTest::undoGivesWayToTheRemoveBrushWhenThePlayerComesBack() {
  Editor editor;
  QVERIFY(editor.show());
  editor.choose("chrr(1)");
  editor.paint(40);
  editor.paint(40);  // the remove brush now takes the player off again
  QVERIFY(editor.option("chrr(1)")->isEnabled());
  editor.choose("chrr(1)");
  undo(editor);
  QCOMPARE(int(editor.grid().cells_chr[40]), 1);
  QVERIFY(!editor.option("chrr(1)")->isEnabled());
  QCOMPARE(editor.checkedOption(), QStringLiteral("chrr(0)"));
  // Guards and hunters follow the grid too: 60 of them close their option.
  TrackGrid guards;
  for (int i = 0; i < 60; ++i) guards.cells_chr[i] = 2;
  QVERIFY(writeFile(editor.path("guards.trk"), trackBytes(guards)));
  editor.sink().answer = SaveAnswer::kDiscard;
  editor.openTrack(QStringLiteral("guards"));
  QVERIFY(!editor.option("chrr(2)")->isEnabled());
  undo(editor);
  QVERIFY(editor.option("chrr(2)")->isEnabled());
  redo(editor);
  QVERIFY(!editor.option("chrr(2)")->isEnabled());
}

void DesignerToolsTest::undoKeysWorkWhileTheNameBoxHasTheFocus() {
  Editor editor;
  QVERIFY(editor.show());
  editor.choose("tex(2)");
  editor.paint(3);
  editor.fl()->lineEdit()->setFocus();
  editor.type(QStringLiteral("abc"));
  QTest::keyClick(editor.fl()->lineEdit(), Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(editor.grid(), TrackGrid{});
  QCOMPARE(editor.fl()->currentText(), QStringLiteral("abc"));
  QTest::keyClick(editor.fl()->lineEdit(), Qt::Key_Y, Qt::ControlModifier);
  QCOMPARE(int(editor.grid().cells_tex[3]), 2);
  QCOMPARE(editor.fl()->currentText(), QStringLiteral("abc"));
}

void DesignerToolsTest::dragAcrossARowIsOneStep() {
  Editor editor;
  QVERIFY(editor.show());
  editor.choose("tex(1)");
  editor.paint(0);
  const TrackGrid before = editor.grid();
  QList<QPoint> points;
  for (int x = 5; x < 640; x += 13) points.append(QPoint(x, 32 * 3 + 10));
  drag(editor.level(), points);
  TrackGrid expected = before;
  for (int column = 0; column < 16; ++column) expected.cells_tex[3 * 16 + column] = 1;
  QCOMPARE(editor.grid(), expected);
  undo(editor);
  QCOMPARE(editor.grid(), before);  // all sixteen cells in one step
  redo(editor);
  QCOMPARE(editor.grid(), expected);
  undo(editor);
  undo(editor);
  QCOMPARE(editor.grid(), TrackGrid{});
}

void DesignerToolsTest::dragPlacesThePlayerOnce() {
  Editor editor;
  QVERIFY(editor.show());
  editor.choose("chrr(2)");
  for (int column = 0; column < 16; ++column) editor.paint(5 * 16 + column);
  const TrackGrid guards = editor.grid();
  editor.choose("chrr(1)");
  drag(editor.level(), {cellCentre(5 * 16), cellCentre(5 * 16 + 15)});
  // The player lands on the first cell; the option is then "Убрать героя", but the stroke
  // keeps its own brush, which has nothing more to place.
  QCOMPARE(int(editor.grid().cells_chr[5 * 16]), 1);
  QCOMPARE(countIn(editor.grid(), 1), 1);
  QCOMPARE(countIn(editor.grid(), 2), 15);
  QCOMPARE(editor.checkedOption(), QStringLiteral("chrr(0)"));
  QVERIFY(!editor.option("chrr(1)")->isEnabled());
  undo(editor);
  QCOMPARE(editor.grid(), guards);
  QVERIFY(editor.option("chrr(1)")->isEnabled());
  // Coming back over the player's cell in the same stroke does not take it off again.
  editor.choose("chrr(1)");
  drag(editor.level(), {cellCentre(10), cellCentre(12), cellCentre(10)});
  QCOMPARE(int(editor.grid().cells_chr[10]), 1);
}

void DesignerToolsTest::dragKeepsTheLimitOfSixty() {
  Editor editor;
  QVERIFY(editor.show());
  editor.choose("chrr(3)");
  // Four rows, one stroke: 64 cells.
  drag(editor.level(), {cellCentre(0), cellCentre(15), cellCentre(16 + 15), cellCentre(16),
                        cellCentre(32), cellCentre(32 + 15), cellCentre(48 + 15), cellCentre(48)});
  QCOMPARE(countIn(editor.grid(), 3), 60);
  QVERIFY(!editor.option("chrr(3)")->isEnabled());
  QCOMPARE(editor.checkedOption(), QStringLiteral("chrr(0)"));
  undo(editor);
  QCOMPARE(editor.grid(), TrackGrid{});
  QVERIFY(editor.option("chrr(3)")->isEnabled());
}

void DesignerToolsTest::fastDragMissesNoCellAndSkipsTheStrips() {
  Editor editor;
  QVERIFY(editor.show());
  editor.choose("obj(2)");
  // One move event from the top-left cell to the bottom-right one: the diagonal.
  drag(editor.level(), {QPoint(1, 1), QPoint(639, 509)});
  int painted = 0;
  for (int i = 0; i < 256; ++i) painted += editor.grid().cells_obj[i] == 2 ? 1 : 0;
  QVERIFY2(painted >= 16, qPrintable(QString::number(painted)));
  for (int k = 0; k < 16; ++k) QCOMPARE(int(editor.grid().cells_obj[k * 17]), 2);
  undo(editor);
  QCOMPARE(editor.grid(), TrackGrid{});
  // A drag that only runs along the strip between two rows paints nothing.
  drag(editor.level(), {QPoint(2, 31), QPoint(630, 31)});
  QCOMPARE(editor.grid(), TrackGrid{});
}

void DesignerToolsTest::rightDragClearsTheBrushLayer() {
  Editor editor;
  QVERIFY(editor.show());
  editor.choose("tex(2)");
  drag(editor.level(), {cellCentre(32), cellCentre(47)});
  editor.choose("obj(3)");
  drag(editor.level(), {cellCentre(32), cellCentre(47)});
  editor.choose("tex(1)");
  drag(editor.level(), {cellCentre(36), cellCentre(39)}, Qt::RightButton);
  for (int column = 0; column < 16; ++column) {
    const int i = 32 + column;
    QCOMPARE(int(editor.grid().cells_tex[i]), column >= 4 && column <= 7 ? 0 : 2);
    QCOMPARE(int(editor.grid().cells_obj[i]), 3);
  }
  undo(editor);
  for (int column = 0; column < 16; ++column)
    QCOMPARE(int(editor.grid().cells_tex[32 + column]), 2);
}

void DesignerToolsTest::doubleClickIsOneStep() {
  Editor editor;
  QVERIFY(editor.show());
  editor.choose("chrr(1)");
  QTest::mouseClick(editor.level(), Qt::LeftButton, {}, cellCentre(8));
  QTest::mouseDClick(editor.level(), Qt::LeftButton, {}, cellCentre(8));
  QTest::mouseRelease(editor.level(), Qt::LeftButton, {}, cellCentre(8));
  QCOMPARE(int(editor.grid().cells_chr[8]), 1);
  undo(editor);
  QCOMPARE(editor.grid(), TrackGrid{});
  QVERIFY(editor.option("chrr(1)")->isEnabled());
}

void DesignerToolsTest::cellUnderThePointerIsOutlined() {
  Editor editor;
  QVERIFY(editor.show());
  editor.choose("tex(1)");
  editor.paint(0);  // the grid is shown
  const QImage plain = editor.level()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  hover(editor.level(), QPoint(40 * 3 + 7, 32 * 2 + 3));  // cell 35
  QCOMPARE(editor.level()->hoveredIndex(), 35);
  const QImage outlined = editor.level()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRgb yellow = LevelView::kOutlineColour;
  // The outline runs along the edges of the click target, 40x30 at (120, 64).
  QCOMPARE(outlined.pixel(120 + 20, 64 + 1), yellow);
  QCOMPARE(outlined.pixel(120 + 1, 64 + 15), yellow);
  QCOMPARE(outlined.pixel(120 + 38, 64 + 15), yellow);
  QCOMPARE(outlined.pixel(120 + 20, 64 + 28), yellow);
  QCOMPARE(outlined.pixel(120 + 20, 64 + 15), plain.pixel(120 + 20, 64 + 15));  // inside
  // Everything outside the target is as before.
  QImage outside = outlined;
  for (int y = 64; y < 94; ++y) {
    for (int x = 120; x < 160; ++x) outside.setPixel(x, y, plain.pixel(x, y));
  }
  QCOMPARE(outside, plain);
  QCOMPARE(editor.level()->picture().pixel(120 + 20, 64 + 1), texColour(0));  // not painted in
  // On the strip between rows nothing is outlined: a click there does nothing.
  hover(editor.level(), QPoint(100, 31));
  QCOMPARE(editor.level()->hoveredIndex(), -1);
  QCOMPARE(editor.level()->grab().toImage().convertToFormat(QImage::Format_RGB32), plain);
  hover(editor.level(), cellCentre(255));
  QCOMPARE(editor.level()->hoveredIndex(), 255);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(editor.level(), &leave);
  QCOMPARE(editor.level()->hoveredIndex(), -1);
  QCOMPARE(editor.grid().cells_tex[255], 0);  // hovering paints nothing
}

void DesignerToolsTest::closingAsksOnlyWithUnsavedChanges() {
  Editor editor;
  QVERIFY(editor.show());
  QVERIFY(editor.window().close());  // nothing changed: no question
  QVERIFY(editor.sink().asked.isEmpty());

  Editor painted;
  QVERIFY(painted.show());
  painted.choose("tex(1)");
  painted.paint(4);
  undo(painted);  // back to what it was: nothing to save
  QVERIFY(!painted.window().hasUnsavedChanges());
  QVERIFY(painted.window().close());
  QVERIFY(painted.sink().asked.isEmpty());

  Editor saved;
  QVERIFY(saved.show());
  saved.choose("tex(1)");
  saved.paint(4);
  saved.saveTrack(QStringLiteral("kept"));
  QVERIFY(saved.window().close());
  QVERIFY(saved.sink().asked.isEmpty());

  Editor opened;
  QVERIFY(writeFile(opened.path("t.trk"), trackBytes(saved.grid())));
  QVERIFY(opened.show());
  opened.openTrack(QStringLiteral("t"));
  QVERIFY(opened.window().close());
  QVERIFY(opened.sink().asked.isEmpty());
}

void DesignerToolsTest::closingAnswers() {
  Editor editor;
  QVERIFY(editor.show());
  editor.choose("obj(5)");
  editor.paint(17);
  editor.fl()->setEditText(QStringLiteral("шахта"));

  editor.sink().answer = SaveAnswer::kCancel;
  QVERIFY(!editor.window().close());
  QVERIFY(editor.window().isVisible());
  QCOMPARE(editor.sink().asked, QStringList{QStringLiteral("Сохранить изменения в «шахта»?")});
  QVERIFY(!QFile::exists(editor.path("шахта.trk")));

  // Save that fails: the save message, and the window stays.
  editor.sink().answer = SaveAnswer::kSave;
  QVERIFY(QDir(editor.folder()).mkdir(QStringLiteral("dir.trk")));
  editor.type(QStringLiteral("dir"));
  QVERIFY(!editor.window().close());
  QVERIFY(editor.window().isVisible());
  QCOMPARE(editor.messages(), QStringList{saveFailedText()});

  // Save that works: written, then closed.
  editor.fl()->setEditText(QStringLiteral("шахта"));
  QVERIFY(editor.window().close());
  QCOMPARE(readAll(editor.path("шахта.trk")), trackBytes(editor.grid()));

  Editor discarding;
  QVERIFY(discarding.show());
  discarding.choose("obj(5)");
  discarding.paint(17);
  discarding.sink().answer = SaveAnswer::kDiscard;
  QVERIFY(discarding.window().close());
  QCOMPARE(discarding.sink().asked, QStringList{discardUnnamedText()});
  QCOMPARE(QDir(discarding.folder()).entryList(QDir::Files), QStringList());
}

// The title the window system shows, step by step: the editor's own, the track the grid
// belongs to, and "*" exactly while closing would ask to save.
void DesignerToolsTest::titleNamesTheTrackAndMarksUnsavedChanges() {
  Editor editor;
  QVERIFY(writeFile(editor.path("mine.trk"), trackBytes(TrackGrid{})));
  QVERIFY(editor.show());
  const QString base = QStringLiteral("DEEP VEIN - EDITOR V.1.1");
  struct Step {
    const char* what;
    std::function<void()> act;
    QString title;
  };
  const QString untitled = base + QStringLiteral(" — Без имени");
  const std::vector<Step> steps = {
      {"start", [] {}, base},
      {"paint", [&] { editor.paint(4); }, untitled + u'*'},
      {"typing a name is no save", [&] { editor.type(QStringLiteral("mine")); }, untitled + u'*'},
      {"undo to the start", [&] { undo(editor); }, untitled},
      {"redo", [&] { redo(editor); }, untitled + u'*'},
      {"open, not saving the changes", [&] { editor.click(editor.opn()); },
       base + QStringLiteral(" — mine")},
      {"paint the opened track", [&] { editor.paint(5); }, base + QStringLiteral(" — mine*")},
      {"save to another name", [&] { editor.saveTrack(QStringLiteral("shaft")); },
       base + QStringLiteral(" — shaft")},
      {"undo the paint", [&] { undo(editor); }, base + QStringLiteral(" — shaft*")},
      {"undo the open", [&] { undo(editor); }, untitled + u'*'},
      {"new names no track",
       [&] {
         editor.type(QStringLiteral("a[*]b"));
         editor.click(editor.newButton());
       },
       untitled},
  };
  editor.sink().answer = SaveAnswer::kDiscard;
  editor.choose("tex(1)");
  for (const Step& step : steps) {
    step.act();
    QVERIFY(editor.window().windowHandle() != nullptr);
    QVERIFY2(editor.window().windowHandle()->title() == step.title,
             qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(step.what),
                                                     editor.window().windowHandle()->title())));
    QCOMPARE(editor.window().isWindowModified(), editor.window().hasUnsavedChanges());
  }
}

void DesignerToolsTest::questionBoxSpeaksRussian() {
  MessageBoxSink sink;
  QString title;
  QString text;
  QMessageBox::StandardButtons buttons;
  QStringList captions;
  QTimer answerer;
  connect(&answerer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    title = box->windowTitle();
    text = box->text();
    buttons = box->standardButtons();
    for (auto button : {QMessageBox::Save, QMessageBox::Discard, QMessageBox::Cancel}) {
      captions.append(box->button(button)->text());
    }
    box->button(QMessageBox::Discard)->click();
  });
  answerer.start(10);
  QCOMPARE(sink.askToSave(saveChangesText(QStringLiteral("level1"))), SaveAnswer::kDiscard);
  QCOMPARE(title, QStringLiteral("DEEP VEIN - EDITOR"));
  QCOMPARE(text, QStringLiteral("Сохранить изменения в «level1»?"));
  QCOMPARE(buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
  QCOMPARE(captions, QStringList({"Сохранить", "Не сохранять", "Отмена"}));
  // Escape is Cancel.
  disconnect(&answerer, nullptr, nullptr, nullptr);
  connect(&answerer, &QTimer::timeout, [&] {
    if (QWidget* box = QApplication::activeModalWidget()) QTest::keyClick(box, Qt::Key_Escape);
  });
  QCOMPARE(sink.askToSave(saveChangesText(QStringLiteral("x"))), SaveAnswer::kCancel);
}

void DesignerToolsTest::tooltipsSayWhatAClickDoes() {
  Editor editor;
  const auto options = editor.window().findChildren<QRadioButton*>();
  QSet<QString> tips;
  // The options that empty their layer say it once, for either button.
  const QStringList either = {QStringLiteral("tex(0)"), QStringLiteral("obj(0)"),
                              QStringLiteral("chrr(0)")};
  for (QRadioButton* option : options) {
    const bool empties = either.contains(option->objectName());
    QVERIFY2(option->toolTip().startsWith(empties ? QStringLiteral("Любая кнопка ")
                                                  : QStringLiteral("Левая кнопка ")),
             qPrintable(option->objectName()));
    QCOMPARE(option->toolTip().contains(QStringLiteral("правая кнопка")), !empties);
    tips.insert(option->toolTip());
  }
  QCOMPARE(tips.size(), 14);  // each says its own
  QVERIFY(editor.option("tex(1)")->toolTip().contains(QStringLiteral("каменный блок")));
  QVERIFY(editor.option("chrr(2)")->toolTip().contains(QStringLiteral("не больше 60")));
  const QString keys = QStringLiteral("Ctrl+Z — отменить, Ctrl+Shift+Z или Ctrl+Y — повторить.");
  QVERIFY(editor.level()->toolTip().contains(keys));
  QVERIFY(editor.level()->toolTip().contains(QStringLiteral("Выберите кисть")));
  editor.choose("obj(6)");
  QVERIFY(editor.level()->toolTip().startsWith(editor.option("obj(6)")->toolTip()));
  QVERIFY(editor.level()->toolTip().contains(keys));
  // Placing the player switches the brush, and the grid's tooltip follows.
  editor.choose("chrr(1)");
  editor.paint(0);
  QVERIFY(editor.level()->toolTip().startsWith(editor.option("chrr(0)")->toolTip()));
}

// The tooltip covers cells: it comes only after the pointer has rested, never while a button
// is held, and goes at the next move or press.
void DesignerToolsTest::gridTooltipWaitsForAStillPointerWithNoButton() {
  Editor editor;
  QVERIFY(editor.show());
  LevelView* view = editor.level();
  QToolTip::hideText();
  hover(view, cellCentre(40));
  QTest::qWait(LevelView::kTooltipPauseMs / 2);
  QVERIFY(!QToolTip::isVisible());
  // Qt's own tooltip request after its shorter wake-up delay shows nothing before the pause.
  QHelpEvent early(QEvent::ToolTip, cellCentre(40), view->mapToGlobal(cellCentre(40)));
  QApplication::sendEvent(view, &early);
  QVERIFY(!QToolTip::isVisible());
  QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), kWaitMs);
  QCOMPARE(QToolTip::text(), view->toolTip());
  // A press hides it, and none comes while the button is held, however long.
  QTest::mousePress(view, Qt::LeftButton, {}, cellCentre(40));
  QVERIFY(!QToolTip::isVisible());
  QTest::qWait(LevelView::kTooltipPauseMs * 2);
  QVERIFY(!QToolTip::isVisible());
  QApplication::sendEvent(view, &early);
  QVERIFY(!QToolTip::isVisible());
  QTest::mouseRelease(view, Qt::LeftButton, {}, cellCentre(40));
  // A move after the release starts the wait again.
  hover(view, cellCentre(41));
  QVERIFY(!QToolTip::isVisible());
  QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), kWaitMs);
  hover(view, cellCentre(42));  // Qt lets a tooltip fade for a moment
  QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), kWaitMs);
}

// Every row's click target and outline start at the first picture row of that row's tile
// (rows of the picture are repeated, so tiles stand 31 or 32 apart, 478 on row 15).
void DesignerToolsTest::outlineAndHitTestFollowTheDrawnTiles() {
  Editor editor;
  QVERIFY(editor.show());
  editor.choose("tex(1)");
  for (int row = 0; row < 16; row += 2) {
    for (int column = 0; column < 16; ++column) editor.paint(row * 16 + column);
  }
  // Painting by the targets found every row: the tiles alternate stone and empty.
  const QImage picture = editor.level()->picture();
  int tile_top = 0;
  for (int row = 0; row < 16; ++row) {
    const QRgb colour = texColour(row % 2 == 0 ? 1 : 0);
    QCOMPARE(picture.pixel(5, tile_top), colour);
    if (tile_top > 0) QVERIFY(picture.pixel(5, tile_top - 1) != colour);
    const int index = row * 16 + 3;
    QCOMPARE(LevelView::palIndexAt(QPoint(125, tile_top)), index);
    QCOMPARE(LevelView::palIndexAt(QPoint(125, tile_top + 29)), index);
    QVERIFY(LevelView::palIndexAt(QPoint(125, tile_top - 1)) != index);
    hover(editor.level(), QPoint(125, tile_top + 10));
    QCOMPARE(editor.level()->hoveredIndex(), index);
    const QImage shown = editor.level()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.pixel(140, tile_top + 1), LevelView::kOutlineColour);
    QCOMPARE(shown.pixel(140, tile_top + 28), LevelView::kOutlineColour);
    if (tile_top > 0) QVERIFY(shown.pixel(140, tile_top - 1) != LevelView::kOutlineColour);
    int next = tile_top + 1;
    while (next < 510 && picture.pixel(5, next) == colour) ++next;
    QVERIFY2(next - tile_top == 31 || next - tile_top == 32, qPrintable(QString::number(row)));
    tile_top = next;
  }
  QCOMPARE(tile_top, 510);
}

}  // namespace dv::test

QTEST_MAIN(dv::test::DesignerToolsTest)
#include "designer_tools_test.moc"
