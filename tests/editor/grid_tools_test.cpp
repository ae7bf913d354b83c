// The grid tools of the window, driven by mouse and keys as a designer uses them: the
// rectangle (Shift and a drag), the flood fill (Ctrl and a click), the picker (the middle
// button, Alt and a click, or I over a cell), a key for each brush, and the counts in the
// status bar.
#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTest>

#include "editor_fixture.hpp"
#include "tile_tools.hpp"

namespace dv::test {

namespace {

constexpr int at(int column, int row) {
  return row * 16 + column;
}

void moveHeld(QWidget* view, QPoint where, Qt::MouseButton button) {
  QMouseEvent move(QEvent::MouseMove, where, view->mapToGlobal(where), Qt::NoButton, button,
                   Qt::ShiftModifier);
  QApplication::sendEvent(view, &move);
}

QImage shown(LevelView* view) {
  return view->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A ring of stone around the edge with gold in one corner of its 14x14 inside.
TrackGrid room() {
  TrackGrid grid;
  for (int k = 0; k < 16; ++k) {
    grid.cells_tex[at(k, 0)] = grid.cells_tex[at(k, 15)] = kTexStone;
    grid.cells_tex[at(0, k)] = grid.cells_tex[at(15, k)] = kTexStone;
  }
  grid.cells_obj[at(1, 1)] = kObjGold;
  return grid;
}

QLabel* counts(Editor& editor) {
  return editor.window().findChild<QLabel*>(QStringLiteral("counts"));
}

}  // namespace

class GridToolsTest : public QObject {
  Q_OBJECT

 private slots:
  void shiftDragFillsTheRectangleShownWhileDragging();
  void rectangleKeepsTheRules();
  void ctrlClickFillsTheRegionOfTheBrushLayer();
  void floodStopsAtSixty();
  void pickerChoosesTheBrushUnderThePointer_data();
  void pickerChoosesTheBrushUnderThePointer();
  void eachOptionHasItsKey();
  void keysChooseBrushesOnceTheGridIsClicked();
  void countsFollowEveryChangeAndOutliveMessages();
};

void GridToolsTest::shiftDragFillsTheRectangleShownWhileDragging() {
  Editor editor;
  QVERIFY(editor.show());
  editor.choose("tex(1)");
  editor.paint(255);  // the grid is shown; one step
  LevelView* view = editor.level();
  const QImage plain = shown(view);
  const TrackGrid before = editor.grid();

  QTest::mousePress(view, Qt::LeftButton, Qt::ShiftModifier, cellCentre(at(5, 6)));
  moveHeld(view, cellCentre(at(3, 7)), Qt::LeftButton);
  moveHeld(view, cellCentre(at(2, 3)), Qt::LeftButton);
  // Nothing is painted yet; the cells from the press to the pointer are tinted, others not.
  QCOMPARE(editor.grid(), before);
  QCOMPARE(view->rectangleFrom(), at(5, 6));
  QCOMPARE(view->rectangleTo(), at(2, 3));
  const QImage preview = shown(view);
  for (int cell : {at(5, 6), at(2, 3), at(3, 4), at(5, 3), at(2, 6)}) {
    const QPoint inside = cellCentre(cell);
    QVERIFY2(preview.pixel(inside) != plain.pixel(inside), qPrintable(QString::number(cell)));
  }
  for (int cell : {at(1, 3), at(6, 6), at(3, 7), at(3, 2)}) {
    const QPoint outside = cellCentre(cell);
    QCOMPARE(preview.pixel(outside), plain.pixel(outside));
  }
  QTest::mouseRelease(view, Qt::LeftButton, Qt::ShiftModifier, cellCentre(at(2, 3)));
  QCOMPARE(view->rectangleFrom(), -1);
  QCOMPARE(shown(view).pixel(cellCentre(at(1, 3))), plain.pixel(cellCentre(at(1, 3))));

  TrackGrid expected = before;
  for (int row = 3; row <= 6; ++row) {
    for (int column = 2; column <= 5; ++column) expected.cells_tex[at(column, row)] = kTexStone;
  }
  QCOMPARE(editor.grid(), expected);
  QCOMPARE(view->picture().pixel(cellCentre(at(4, 4))), texColour(kTexStone));
  editor.undo();  // one step for the whole rectangle
  QCOMPARE(editor.grid(), before);
  editor.redo();
  QCOMPARE(editor.grid(), expected);

  // The right button clears; a press on the strip below a row takes that row, and a release
  // outside the view the nearest edge cell.
  const QPoint strip(40 * 3 + 5, LevelView::palRect(at(3, 5)).top() - 1);
  QCOMPARE(LevelView::palIndexAt(strip), -1);
  QTest::mousePress(view, Qt::RightButton, Qt::ShiftModifier, strip);
  moveHeld(view, QPoint(-30, 900), Qt::RightButton);
  QTest::mouseRelease(view, Qt::RightButton, Qt::ShiftModifier, QPoint(-30, 900));
  for (int cell : rectangleCells(at(3, 4), at(0, 15))) expected.cells_tex[cell] = kTexEmpty;
  QCOMPARE(editor.grid(), expected);
  QCOMPARE(editor.grid().cells_tex[at(4, 4)], kTexStone);
  editor.undo();
  editor.undo();
  QCOMPARE(editor.grid(), before);

  // Esc while dragging drops the rectangle: the release paints nothing and is no step.
  QTest::mousePress(view, Qt::LeftButton, Qt::ShiftModifier, cellCentre(at(8, 8)));
  moveHeld(view, cellCentre(at(10, 10)), Qt::LeftButton);
  QCOMPARE(QApplication::focusWidget(), view);
  QTest::keyClick(view, Qt::Key_Escape);
  QCOMPARE(view->rectangleFrom(), -1);
  QCOMPARE(shown(view).pixel(cellCentre(at(9, 9))), plain.pixel(cellCentre(at(9, 9))));
  moveHeld(view, cellCentre(at(11, 11)), Qt::LeftButton);
  QTest::mouseRelease(view, Qt::LeftButton, Qt::ShiftModifier, cellCentre(at(11, 11)));
  QCOMPARE(editor.grid(), before);
  editor.undo();  // the step before is the single stone of the start
  QCOMPARE(editor.grid(), TrackGrid{});
}

void GridToolsTest::rectangleKeepsTheRules() {
  Editor editor;
  QVERIFY(editor.show());
  LevelView* view = editor.level();
  editor.choose("chrr(1)");
  drag(view, {cellCentre(at(8, 8)), cellCentre(at(12, 10))}, Qt::LeftButton, Qt::ShiftModifier);
  QCOMPARE(countCode(editor.grid().cells_chr, kChrPlayer), 1);
  QCOMPARE(editor.grid().cells_chr[at(8, 8)], kChrPlayer);
  QCOMPARE(editor.checkedOption(), QStringLiteral("chrr(0)"));  // as a click on one cell does
  QVERIFY(!editor.option("chrr(1)")->isEnabled());

  // 8 x 8 hunters would be 64: the first 60 of the rectangle's order take them.
  editor.choose("chrr(3)");
  drag(view, {cellCentre(at(0, 0)), cellCentre(at(7, 7))}, Qt::LeftButton, Qt::ShiftModifier);
  QCOMPARE(countCode(editor.grid().cells_chr, kChrHunter), 60);
  QCOMPARE(editor.grid().cells_chr[at(3, 7)], kChrHunter);
  QCOMPARE(editor.grid().cells_chr[at(4, 7)], kChrNone);
  QVERIFY(!editor.option("chrr(3)")->isEnabled());
  editor.undo();
  QCOMPARE(countCode(editor.grid().cells_chr, kChrHunter), 0);
  QVERIFY(editor.option("chrr(3)")->isEnabled());
}

void GridToolsTest::ctrlClickFillsTheRegionOfTheBrushLayer() {
  Editor editor;
  QVERIFY(writeFile(editor.path("room.trk"), trackBytes(room())));
  QVERIFY(editor.show());
  editor.openTrack(QStringLiteral("room"));
  QCOMPARE(editor.grid(), room());
  LevelView* view = editor.level();

  // The 14x14 inside in one click: terrain stops at the stone ring.
  editor.choose("tex(2)");
  QTest::mouseClick(view, Qt::LeftButton, Qt::ControlModifier, cellCentre(at(7, 9)));
  TrackGrid ladders = room();
  for (int cell : rectangleCells(at(1, 1), at(14, 14))) ladders.cells_tex[cell] = kTexLadder;
  QCOMPARE(editor.grid(), ladders);
  QCOMPARE(view->picture().pixel(cellCentre(at(14, 14))), texColour(kTexLadder));

  // Objects: the region of cells with no object around the click; the gold stays.
  editor.choose("obj(2)");
  QTest::mouseClick(view, Qt::LeftButton, Qt::ControlModifier, cellCentre(at(0, 0)));
  QCOMPARE(countCode(editor.grid().cells_obj, kObjCoal), 255);
  QCOMPARE(editor.grid().cells_obj[at(1, 1)], kObjGold);
  // The right button clears the region the clicked cell belongs to.
  QTest::mouseClick(view, Qt::RightButton, Qt::ControlModifier, cellCentre(at(9, 2)));
  QCOMPARE(countCode(editor.grid().cells_obj, kObjCoal), 0);
  QCOMPARE(editor.grid().cells_obj[at(1, 1)], kObjGold);
  // A click on a cell that already holds the brush's code changes nothing and is no step.
  editor.choose("obj(3)");
  QTest::mouseClick(view, Qt::LeftButton, Qt::ControlModifier, cellCentre(at(1, 1)));
  QCOMPARE(countCode(editor.grid().cells_obj, kObjGold), 1);

  editor.undo();
  QCOMPARE(countCode(editor.grid().cells_obj, kObjCoal), 255);
  editor.undo();
  QCOMPARE(editor.grid(), ladders);
  editor.undo();
  QCOMPARE(editor.grid(), room());
  // Without a brush nothing is filled.
  Editor fresh;
  QVERIFY(fresh.show());
  QTest::mouseClick(fresh.level(), Qt::LeftButton, Qt::ControlModifier, cellCentre(0));
  QCOMPARE(fresh.grid(), TrackGrid{});
  QVERIFY(!fresh.window().document().canUndo());
}

void GridToolsTest::floodStopsAtSixty() {
  Editor editor;
  QVERIFY(editor.show());
  editor.choose("chrr(2)");
  editor.paint(at(15, 15));
  QTest::mouseClick(editor.level(), Qt::LeftButton, Qt::ControlModifier, cellCentre(at(0, 0)));
  QCOMPARE(countCode(editor.grid().cells_chr, kChrGuard), 60);
  QCOMPARE(editor.grid().cells_chr[at(0, 0)], kChrGuard);
  QCOMPARE(editor.grid().cells_chr[at(14, 15)], kChrNone);  // the far end of the region
  QVERIFY(!editor.option("chrr(2)")->isEnabled());
  QCOMPARE(editor.checkedOption(), QStringLiteral("chrr(0)"));
  editor.undo();
  QCOMPARE(countCode(editor.grid().cells_chr, kChrGuard), 1);
}

// Cell 20 holds a ladder, gold and a guard; cell 21 stone only; the player stands on cell 22;
// cell 23 holds coal on a ladder. The picker takes what lies on top, whatever brush was
// chosen: by the middle button, Alt and a click, or I with the pointer over the cell (button
// NoButton). The player's own option is closed while the grid holds one, so picking the
// player gives "Убрать героя".
void GridToolsTest::pickerChoosesTheBrushUnderThePointer_data() {
  QTest::addColumn<QString>("chosen");  // empty for none
  QTest::addColumn<int>("button");
  QTest::addColumn<int>("keys");
  QTest::addColumn<int>("cell");
  QTest::addColumn<QString>("picked");
  const int left = Qt::LeftButton;
  const int middle = Qt::MiddleButton;
  const int key_i = Qt::NoButton;
  const int none = Qt::NoModifier;
  const int alt = Qt::AltModifier;
  QTest::newRow("terrain brush, middle: the guard")
      << "tex(0)" << middle << none << 20 << "chrr(2)";
  QTest::newRow("object brush, alt: the guard") << "obj(6)" << left << alt << 20 << "chrr(2)";
  QTest::newRow("character brush, middle: the guard")
      << "chrr(3)" << middle << none << 20 << "chrr(2)";
  QTest::newRow("character brush, bare stone") << "chrr(3)" << middle << none << 21 << "tex(1)";
  QTest::newRow("object brush, bare stone") << "obj(6)" << left << alt << 21 << "tex(1)";
  QTest::newRow("terrain brush, coal on a ladder") << "tex(1)" << middle << none << 23 << "obj(2)";
  QTest::newRow("the player's option is closed") << "tex(1)" << left << alt << 22 << "chrr(0)";
  QTest::newRow("the player, guard brush") << "chrr(2)" << middle << none << 22 << "chrr(0)";
  QTest::newRow("no brush: the character") << "" << middle << none << 20 << "chrr(2)";
  QTest::newRow("no brush: the terrain") << "" << left << alt << 21 << "tex(1)";
  QTest::newRow("key I: the guard") << "tex(2)" << key_i << none << 20 << "chrr(2)";
  QTest::newRow("key I: the coal") << "chrr(3)" << key_i << none << 23 << "obj(2)";
  QTest::newRow("key I: the stone") << "obj(3)" << key_i << none << 21 << "tex(1)";
}

void GridToolsTest::pickerChoosesTheBrushUnderThePointer() {
  QFETCH(QString, chosen);
  QFETCH(int, button);
  QFETCH(int, keys);
  QFETCH(int, cell);
  QFETCH(QString, picked);
  TrackGrid grid;
  grid.cells_tex[20] = kTexLadder;
  grid.cells_obj[20] = kObjGold;
  grid.cells_chr[20] = kChrGuard;
  grid.cells_tex[21] = kTexStone;
  grid.cells_chr[22] = kChrPlayer;
  grid.cells_tex[23] = kTexLadder;
  grid.cells_obj[23] = kObjCoal;
  Editor editor;
  QVERIFY(writeFile(editor.path("picks.trk"), trackBytes(grid)));
  QVERIFY(editor.show());
  editor.openTrack(QStringLiteral("picks"));
  if (!chosen.isEmpty()) editor.choose(chosen.toLatin1().constData());
  if (button == Qt::NoButton) {
    hover(editor.level(), cellCentre(cell));
    QCOMPARE(editor.level()->hoveredIndex(), cell);
    QTest::keyClick(&editor.window(), Qt::Key_I);
  } else {
    QTest::mouseClick(editor.level(), static_cast<Qt::MouseButton>(button),
                      static_cast<Qt::KeyboardModifiers>(keys), cellCentre(cell));
  }
  QCOMPARE(editor.checkedOption(), picked);
  QCOMPARE(editor.grid(), grid);  // the picker paints nothing
  editor.undo();                  // and is no step: the undo takes back the Open
  QCOMPARE(editor.grid(), TrackGrid{});

  // With the pointer off the grid, I picks nothing.
  const QString before = editor.checkedOption();
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(editor.level(), &leave);
  QTest::keyClick(&editor.window(), Qt::Key_I);
  QCOMPARE(editor.checkedOption(), before);
}

void GridToolsTest::eachOptionHasItsKey() {
  Editor editor;
  QVERIFY(editor.show());
  const std::pair<const char*, Qt::Key> keys[] = {
      {"tex(0)", Qt::Key_1},  {"tex(1)", Qt::Key_2}, {"tex(2)", Qt::Key_3},  {"obj(0)", Qt::Key_4},
      {"obj(1)", Qt::Key_5},  {"obj(2)", Qt::Key_6}, {"obj(3)", Qt::Key_7},  {"obj(4)", Qt::Key_8},
      {"obj(5)", Qt::Key_9},  {"obj(6)", Qt::Key_0}, {"chrr(0)", Qt::Key_Q}, {"chrr(1)", Qt::Key_W},
      {"chrr(2)", Qt::Key_E}, {"chrr(3)", Qt::Key_R}};
  for (const auto& [name, key] : keys) {
    QTest::keyClick(&editor.window(), key);
    QCOMPARE(editor.checkedOption(), QString::fromLatin1(name));
    const QString key_name = QKeySequence(key).toString(QKeySequence::NativeText);
    QVERIFY2(editor.option(name)->toolTip().endsWith(QStringLiteral("Клавиша %1.").arg(key_name)),
             qPrintable(editor.option(name)->toolTip()));
  }
  // A key chooses the brush the grid then paints with.
  QTest::keyClick(&editor.window(), Qt::Key_7);
  editor.paint(40);
  QCOMPARE(editor.grid().cells_obj[40], kObjGold);
  // The player's key does nothing while the player is on the grid.
  QTest::keyClick(&editor.window(), Qt::Key_W);
  editor.paint(41);
  QCOMPARE(editor.checkedOption(), QStringLiteral("chrr(0)"));
  QTest::keyClick(&editor.window(), Qt::Key_W);
  QCOMPARE(editor.checkedOption(), QStringLiteral("chrr(0)"));
  // In the name box the same keys are its text.
  editor.type(QStringLiteral("level27"));
  QCOMPARE(editor.fl()->currentText(), QStringLiteral("level27"));
  QCOMPARE(editor.checkedOption(), QStringLiteral("chrr(0)"));
  // The window's own keys still work beside them.
  editor.undo();
  QCOMPARE(editor.grid().cells_chr[41], kChrNone);
}

// Keys go where the keyboard is: typed into the name box they are its text; after a click on
// the grid they choose brushes.
void GridToolsTest::keysChooseBrushesOnceTheGridIsClicked() {
  Editor editor;
  QVERIFY(editor.show());
  editor.fl()->lineEdit()->setFocus();
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("mine2"));
  QCOMPARE(editor.fl()->currentText(), QStringLiteral("mine2"));
  QCOMPARE(editor.checkedOption(), QString());
  editor.paint(0);  // no brush yet: nothing is painted
  QCOMPARE(QApplication::focusWidget(), editor.level());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_3);
  QCOMPARE(editor.checkedOption(), QStringLiteral("tex(2)"));
  QCOMPARE(editor.fl()->currentText(), QStringLiteral("mine2"));
  editor.paint(1);
  QCOMPARE(editor.grid().cells_tex[1], kTexLadder);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(editor.grid(), TrackGrid{});
}

void GridToolsTest::countsFollowEveryChangeAndOutliveMessages() {
  Editor editor;
  QVERIFY(writeFile(editor.path("room.trk"), trackBytes(room())));
  QVERIFY(editor.show());
  QStatusBar* bar = editor.window().statusBar();
  QVERIFY(bar != nullptr);
  QCOMPARE(bar->geometry(), QRect(0, MainWindow::kClientHeight, MainWindow::kClientWidth,
                                  MainWindow::kStatusBarHeight));
  QLabel* label = counts(editor);
  QVERIFY(label != nullptr && label->isVisible());
  const QString empty =
      QStringLiteral("Золото 0 · Уголёк 0 · Стражи 0/60 · Охотники 0/60 · Выходы 0 · Игрок 0");
  QCOMPARE(label->text(), empty);

  editor.choose("obj(3)");
  editor.paint(3);
  editor.choose("chrr(3)");
  drag(editor.level(), {cellCentre(16), cellCentre(18)});
  editor.choose("chrr(1)");
  editor.paint(40);
  QCOMPARE(label->text(), QStringLiteral("Золото 1 · Уголёк 0 · Стражи 0/60 · Охотники 3/60 · "
                                         "Выходы 0 · Игрок 1"));
  editor.undo();
  QCOMPARE(label->text(), QStringLiteral("Золото 1 · Уголёк 0 · Стражи 0/60 · Охотники 3/60 · "
                                         "Выходы 0 · Игрок 0"));
  editor.sink().answer = SaveAnswer::kDiscard;  // Open and New drop the edits
  editor.openTrack(QStringLiteral("room"));
  QCOMPARE(label->text(), QStringLiteral("Золото 1 · Уголёк 0 · Стражи 0/60 · Охотники 0/60 · "
                                         "Выходы 0 · Игрок 0"));
  // A message on the status bar leaves the counts in place.
  bar->showMessage(QStringLiteral("сообщение"));
  editor.choose("obj(5)");
  QTest::mouseClick(editor.level(), Qt::LeftButton, Qt::ShiftModifier, cellCentre(at(4, 4)));
  QVERIFY(label->isVisible());
  QCOMPARE(label->text(), QStringLiteral("Золото 1 · Уголёк 0 · Стражи 0/60 · Охотники 0/60 · "
                                         "Выходы 1 · Игрок 0"));
  editor.click(editor.newButton());
  QCOMPARE(label->text(), empty);
}

}  // namespace dv::test

QTEST_MAIN(dv::test::GridToolsTest)
#include "grid_tools_test.moc"
