// The editor window headless: its controls, the brushes and painting rules, and the track
// files it lists, opens and saves. Messages go to a recording sink.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QButtonGroup>
#include <QFontInfo>
#include <QGroupBox>
#include <QMessageBox>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "editor_fixture.hpp"
#include "message_box_sink.hpp"

namespace dv::test {

namespace {

// One control's object name and the geometry it must have, in the window's own coordinates.
struct Place {
  const char* name;
  QRect rect;
};

}  // namespace

// Each test slot builds its own Editor, so no slot relies on state left by an earlier one.
class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void windowIsTheFixedCentredEditorWindow();
  void controlsStandWhereTheyBelong();
  void controlsStartAsTheyShould();
  void optionsFormOneExclusiveGroup();

  void paintingRules_data();
  void paintingRules();
  void noBrushOnlyRedraws();
  void placingThePlayerGreysItAndSelectsRemove();
  void clearingOrOverwritingThePlayerFreesIt();
  void guardsAndHuntersStopAtSixty();
  void theStripBetweenRowsDoesNothing();
  void redrawShowsTheGridStretchedAndKeepsIt();

  void listsTheFoldersTracksInNaturalOrder();
  void newListsEachTrackOnceAndEmptiesTheGrid();
  void typedNewNameEnablesSaveOnly();
  void saveWritesTheTrackByteForByte();
  void opnOnlyAfterTheTextChangesAgain();
  void emptyTextDisablesBoth();
  void pickingFromTheListEnablesOpen();
  void namesOutsideTheFolderAreRefused();
  void namesMatchTracksInAnyCase();
  void linksOutOfTheFolderAreNeitherListedOpenedNorSaved();

  void openingTogglesThePlayerOption();
  void openingIgnoresTheFirstTwoLines();
  void openingWithThePlayerBrushSwitchesToRemove();
  void failedOpenChangesNothing_data();
  void failedOpenChangesNothing();
  void failedOpenThenGoodOpenWorks();
  void saveThenOpenGivesTheSameGrid();
  void saveReplacesAWholeTrack();
  void saveIntoAReadOnlyFolderKeepsTheOldFile();
  void saveOverAFolderFails();
  void saveOnAFullDiskKeepsTheOldFileAndSaysSo();
  void theNameBoxNeverCompletes();
  void doubleClickPaintsOnce();
  void crowdedTracksOpenWithTheirOptionsClosed();
  void namesWithForeignFileNameCharactersAreRefused();

  void unsearchableFolderShowsTheLoadMessage();
  void undecodablePicturesShowTheLoadMessage();
  void shortcutsWorkOnlyWhileTheirButtonIs();
  void messageBoxHasTheErrorIconOneOkAndTheTitle();
};

void MainWindowTest::windowIsTheFixedCentredEditorWindow() {
  Editor editor;
  MainWindow& window = editor.window();
  QCOMPARE(window.windowTitle(), QStringLiteral("DEEP VEIN - EDITOR V.1.1[*]"));
  // The client area of 811x563 and the status bar below it.
  const QSize size(811, 563 + MainWindow::kStatusBarHeight);
  // Size, minimum and maximum are all the same, which is what keeps the window from being resized.
  QCOMPARE(window.size(), size);
  QCOMPARE(window.minimumSize(), size);
  QCOMPARE(window.maximumSize(), size);
  const QWidget* status = window.findChild<QWidget*>(QStringLiteral("status"));
  QVERIFY(status != nullptr);
  // The status bar sits directly under the 563-pixel client area and spans its full width of 811.
  QCOMPARE(status->geometry(), QRect(0, 563, 811, MainWindow::kStatusBarHeight));
  const Qt::WindowFlags flags = window.windowFlags();
  // Only the close button is offered: the minimize and maximize hints are both absent.
  QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
  QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
  QVERIFY(flags & Qt::WindowCloseButtonHint);
  QVERIFY(!window.windowIcon().isNull());
  // The centre is compared within one pixel, because halving an odd width or height cannot land
  // exactly.
  window.centreOnScreen();
  const QRect screen = window.screen()->availableGeometry();
  QVERIFY(qAbs(window.geometry().center().x() - screen.center().x()) <= 1);
  QVERIFY(qAbs(window.geometry().center().y() - screen.center().y()) <= 1);
}

void MainWindowTest::controlsStandWhereTheyBelong() {
  Editor editor;
  const Place places[] = {
      {"fl", {8, 8, 641, 26}},          {"opn", {664, 8, 41, 25}},
      {"save", {712, 8, 41, 25}},       {"new", {760, 8, 41, 25}},
      {"level", {8, 40, 640, 510}},     {"frm1", {656, 40, 145, 97}},
      {"frm", {656, 152, 145, 193}},    {"frm3", {656, 352, 145, 121}},
      {"tex(0)", {664, 56, 129, 25}},   {"tex(2)", {664, 104, 129, 25}},
      {"obj(0)", {664, 168, 129, 25}},  {"obj(4)", {664, 264, 129, 25}},
      {"obj(5)", {664, 288, 113, 25}},  {"obj(6)", {664, 312, 113, 25}},
      {"chrr(0)", {664, 368, 121, 25}}, {"chrr(1)", {664, 392, 129, 25}},
      {"chrr(3)", {664, 440, 129, 25}},
  };
  for (const Place& place : places) {
    QWidget* control = editor.window().findChild<QWidget*>(QString::fromLatin1(place.name));
    // The control's name goes into each failure message, so the report says which control is
    // missing.
    QVERIFY2(control != nullptr, place.name);
    // Every control must be a direct child of the window, not of a group box, because the
    // rectangles are given in window coordinates.
    QVERIFY2(control->parentWidget() == &editor.window(), place.name);
    QCOMPARE(control->geometry(), place.rect);
  }
  // The number in each option's name is its brush code: optionsFormOneExclusiveGroup shows chrr(2)
  // giving brushCode 2.
  const std::pair<const char*, const char*> captions[] = {
      {"tex(0)", "Пустота"},     {"tex(1)", "Каменный блок"}, {"tex(2)", "Лестница"},
      {"obj(0)", "Нет объекта"}, {"obj(1)", "Бонус"},         {"obj(2)", "Уголёк"},
      {"obj(3)", "Золото"},      {"obj(4)", "Железная руда"}, {"obj(5)", "Выход"},
      {"obj(6)", "Бомбочка"},    {"chrr(0)", "Убрать героя"}, {"chrr(1)", "Игрок"},
      {"chrr(2)", "Страж"},      {"chrr(3)", "Охотник"}};
  for (const auto& [name, caption] : captions) {
    QCOMPARE(editor.option(name)->text(), QString::fromUtf8(caption));
  }
  const std::pair<const char*, const char*> frames[] = {
      {"frm1", "Текстурки"}, {"frm", "Объекты"}, {"frm3", "Герои"}};
  for (const auto& [name, caption] : frames) {
    auto* frame = editor.window().findChild<QGroupBox*>(QString::fromLatin1(name));
    QCOMPARE(frame->title(), QString::fromUtf8(caption));
  }
  QCOMPARE(editor.opn()->toolTip(), QStringLiteral("Открыть (Ctrl+O)"));
  QCOMPARE(editor.save()->toolTip(), QStringLiteral("Сохранить (Ctrl+S)"));
  QCOMPARE(editor.newButton()->toolTip(), QStringLiteral("Новый уровень (Ctrl+N)"));
  // Open, Save and New each show a 16x16 icon.
  for (QPushButton* button : {editor.opn(), editor.save(), editor.newButton()}) {
    QCOMPARE(button->iconSize(), QSize(16, 16));
    QVERIFY(!button->icon().isNull());
  }
}

void MainWindowTest::controlsStartAsTheyShould() {
  Editor editor;
  QVERIFY(editor.fl()->isEditable());
  QCOMPARE(editor.fl()->insertPolicy(), QComboBox::NoInsert);
  QCOMPARE(editor.fl()->currentText(), QString());
  const QString family = QFontInfo(editor.fl()->font()).family();
  // Which monospaced family is found depends on the fonts installed, so any of three is accepted;
  // the family is printed if none matches.
  QVERIFY2(QStringList({"Courier New", "DejaVu Sans Mono", "PT Mono"}).contains(family),
           qPrintable(family));
  QCOMPARE(editor.fl()->font().pointSize(), 12);
  // With an empty name, Open and Save start disabled, while New is enabled.
  QVERIFY(!editor.opn()->isEnabled());
  QVERIFY(!editor.save()->isEnabled());
  QVERIFY(editor.newButton()->isEnabled());
  QCOMPARE(editor.checkedOption(), QString());
  QVERIFY(editor.option("chrr(1)")->isEnabled());
  QCOMPARE(editor.window().brushKind(), BrushKind::kNone);
  // No picture is kept before the first redraw, and the view then paints black at its centre.
  QVERIFY(editor.level()->picture().isNull());
  QCOMPARE(editor.level()->grab().toImage().pixel(320, 255), qRgb(0, 0, 0));
  QCOMPARE(editor.grid(), TrackGrid{});
  QVERIFY(editor.messages().isEmpty());
}

void MainWindowTest::optionsFormOneExclusiveGroup() {
  Editor editor;
  const auto options = editor.window().findChildren<QRadioButton*>();
  // There are 3 terrain, 7 object and 4 character options, as the captions table lists: 14 in all.
  QCOMPARE(options.size(), 14);
  QButtonGroup* group = options.front()->group();
  QVERIFY(group != nullptr && group->exclusive());
  for (QRadioButton* option : options) {
    QCOMPARE(option->group(), group);
    QCOMPARE(option->parentWidget(), &editor.window());
  }
  // Choosing obj(3) unchecks tex(1), because the group is exclusive.
  editor.choose("tex(1)");
  editor.choose("obj(3)");
  QCOMPARE(editor.checkedOption(), QStringLiteral("obj(3)"));
  editor.choose("chrr(2)");
  QCOMPARE(editor.checkedOption(), QStringLiteral("chrr(2)"));
  // A character option sets the brush kind to kChr and the code to its number.
  QCOMPARE(editor.window().brushKind(), BrushKind::kChr);
  QCOMPARE(editor.window().brushCode(), 2);
}

// One click on cell 37 that already holds terrain 1, object 3 and a guard (and, where
// `player_at_cell` says so, the player instead of the guard).
void MainWindowTest::paintingRules_data() {
  QTest::addColumn<QString>("brush");
  QTest::addColumn<int>("button");
  QTest::addColumn<bool>("player_at_cell");
  QTest::addColumn<QList<int>>("cell");  // terrain, object, character after the click
  QTest::addColumn<bool>("player_option");
  QTest::addColumn<QString>("checked");
  const int left = Qt::LeftButton;
  const int right = Qt::RightButton;
  const int back = Qt::BackButton;  // any button but the right (and the picker's middle)
  // A left click writes the brush's terrain code: tex(2) turns terrain 1 into 2, and the object
  // and the guard stay.
  QTest::newRow("terrain left") << QStringLiteral("tex(2)") << left << false << QList{2, 3, 2}
                                << true << QStringLiteral("tex(2)");
  // A right click clears the brush's layer to 0 whatever the code: tex(2) leaves terrain 0, not 2.
  QTest::newRow("terrain right") << QStringLiteral("tex(2)") << right << false << QList{0, 3, 2}
                                 << true << QStringLiteral("tex(2)");
  // The back button paints as a left click would, so tex(0) writes terrain 0.
  QTest::newRow("terrain back") << QStringLiteral("tex(0)") << back << false << QList{0, 3, 2}
                                << true << QStringLiteral("tex(0)");
  QTest::newRow("object left") << QStringLiteral("obj(6)") << left << false << QList{1, 6, 2}
                               << true << QStringLiteral("obj(6)");
  // A right click with obj(5) clears the object to 0 instead of writing 5.
  QTest::newRow("object right") << QStringLiteral("obj(5)") << right << false << QList{1, 0, 2}
                                << true << QStringLiteral("obj(5)");
  QTest::newRow("guard over guard") << QStringLiteral("chrr(2)") << left << false << QList{1, 3, 2}
                                    << true << QStringLiteral("chrr(2)");
  QTest::newRow("hunter over guard") << QStringLiteral("chrr(3)") << left << false << QList{1, 3, 3}
                                     << true << QStringLiteral("chrr(3)");
  QTest::newRow("remove a guard") << QStringLiteral("chrr(0)") << left << false << QList{1, 3, 0}
                                  << true << QStringLiteral("chrr(0)");
  // A right click with any character brush removes the character, here a hunter brush on a guard.
  QTest::newRow("right on a guard") << QStringLiteral("chrr(3)") << right << false << QList{1, 3, 0}
                                    << true << QStringLiteral("chrr(3)");
  // Placing the player replaces the guard, greys the player option and moves the checked option to
  // chrr(0).
  QTest::newRow("player over guard") << QStringLiteral("chrr(1)") << left << false << QList{1, 3, 1}
                                     << false << QStringLiteral("chrr(0)");
  // A right click on the player's cell removes it and frees the player option, while chrr(2) stays
  // checked.
  QTest::newRow("right on the player") << QStringLiteral("chrr(2)") << right << true
                                       << QList{1, 3, 0} << true << QStringLiteral("chrr(2)");
  QTest::newRow("guard over the player") << QStringLiteral("chrr(2)") << left << true
                                         << QList{1, 3, 2} << true << QStringLiteral("chrr(2)");
  // A right click with a terrain brush clears only the terrain. The player stays, and so does its
  // greyed option.
  QTest::newRow("terrain right keeps the player")
      << QStringLiteral("tex(1)") << right << true << QList{0, 3, 1} << false
      << QStringLiteral("tex(1)");
}

void MainWindowTest::paintingRules() {
  QFETCH(QString, brush);
  QFETCH(int, button);
  QFETCH(bool, player_at_cell);
  QFETCH(QList<int>, cell);
  QFETCH(bool, player_option);
  QFETCH(QString, checked);
  // Cell 37 is row 2, column 5 in the 16-wide grid.
  constexpr int kCell = 37;
  Editor editor;
  editor.choose("tex(1)");
  editor.paint(kCell);
  editor.choose("obj(3)");
  editor.paint(kCell);
  // The third layer gets either the player or a guard, so the same rows test clicks on both.
  editor.choose(player_at_cell ? "chrr(1)" : "chrr(2)");
  editor.paint(kCell);
  // This snapshot is the grid just before the click under test.
  const TrackGrid before = editor.grid();

  editor.choose(brush.toLatin1().constData());
  // The button column holds an int, so it is cast back to a Qt::MouseButton here.
  editor.paint(kCell, static_cast<Qt::MouseButton>(button));

  const TrackGrid& after = editor.grid();
  QCOMPARE(int(after.cells_tex[kCell]), cell[0]);
  QCOMPARE(int(after.cells_obj[kCell]), cell[1]);
  QCOMPARE(int(after.cells_chr[kCell]), cell[2]);
  // Cell 37 is reset to its earlier values, so any change to another cell makes the comparison
  // with before fail.
  TrackGrid elsewhere = after;  // every other cell is untouched
  elsewhere.cells_tex[kCell] = before.cells_tex[kCell];
  elsewhere.cells_obj[kCell] = before.cells_obj[kCell];
  elsewhere.cells_chr[kCell] = before.cells_chr[kCell];
  QCOMPARE(elsewhere, before);
  QCOMPARE(editor.option("chrr(1)")->isEnabled(), player_option);
  QCOMPARE(editor.checkedOption(), checked);
}

void MainWindowTest::noBrushOnlyRedraws() {
  Editor editor;
  // With no brush chosen, both buttons leave the grid empty.
  editor.paint(0);
  editor.paint(255, Qt::RightButton);
  QCOMPARE(editor.grid(), TrackGrid{});
  // The first click shows the empty grid: terrain 0 everywhere.
  QCOMPARE(editor.level()->picture().pixel(5, 5), texColour(0));
  // The far corner of the 640x510 picture also shows terrain 0.
  QCOMPARE(editor.level()->picture().pixel(635, 505), texColour(0));
}

void MainWindowTest::placingThePlayerGreysItAndSelectsRemove() {
  Editor editor;
  QVERIFY(editor.show());
  // Text is typed first, so there is something in the name box that a wrong focus change could
  // select.
  editor.type(QStringLiteral("name"));
  editor.choose("chrr(2)");
  editor.paint(9);
  editor.choose("chrr(1)");
  // The player option holds the keyboard at the moment of the click.
  editor.option("chrr(1)")->setFocus();
  editor.paint(5);
  // The click gives the keyboard to the grid, never to the name box.
  QCOMPARE(QApplication::focusWidget(), editor.level());
  QVERIFY(!editor.fl()->lineEdit()->hasSelectedText());
  // Placed again by a redo while its option has the keyboard: the focus stays with the
  // options; it does not jump to the name box and select its text.
  editor.undo();
  // Undo took the player away and re-enabled its option, so it can be chosen and focused again
  // before the redo puts the player back.
  editor.choose("chrr(1)");
  editor.option("chrr(1)")->setFocus();
  editor.redo();
  // The focus follows the check to the remove option, which the redo selects after placing the
  // player.
  QCOMPARE(QApplication::focusWidget(), editor.option("chrr(0)"));
  QVERIFY(!editor.fl()->lineEdit()->hasSelectedText());
  QCOMPARE(int(editor.grid().cells_chr[5]), 1);
  QVERIFY(!editor.option("chrr(1)")->isEnabled());
  QCOMPARE(editor.checkedOption(), QStringLiteral("chrr(0)"));
  QCOMPARE(editor.window().brushKind(), BrushKind::kChr);
  QCOMPARE(editor.window().brushCode(), 0);
  // The next click with the remove brush clears that cell's character.
  editor.paint(9);
  QCOMPARE(int(editor.grid().cells_chr[9]), 0);
  // The remove click at 9 leaves the player at 5 in place.
  QCOMPARE(int(editor.grid().cells_chr[5]), 1);
  QVERIFY(!editor.option("chrr(1)")->isEnabled());
  // Terrain and objects have no such limit.
  editor.choose("obj(5)");
  // Two exits in a row are accepted: the object layer has no one-of limit like the player's.
  editor.paint(1);
  editor.paint(2);
  QCOMPARE(int(editor.grid().cells_obj[1]), 5);
  QCOMPARE(int(editor.grid().cells_obj[2]), 5);
}

void MainWindowTest::clearingOrOverwritingThePlayerFreesIt() {
  Editor editor;
  editor.choose("chrr(1)");
  editor.paint(100);
  editor.choose("chrr(3)");
  editor.paint(101);
  editor.paint(101, Qt::RightButton);  // a hunter's cell: "Игрок" stays greyed
  QVERIFY(!editor.option("chrr(1)")->isEnabled());
  editor.paint(100, Qt::RightButton);  // the player's cell
  QVERIFY(editor.option("chrr(1)")->isEnabled());
  QCOMPARE(int(editor.grid().cells_chr[100]), 0);

  editor.choose("chrr(1)");
  editor.paint(200);
  QVERIFY(!editor.option("chrr(1)")->isEnabled());
  editor.choose("chrr(2)");
  editor.paint(200);  // a guard over the player
  QCOMPARE(int(editor.grid().cells_chr[200]), 2);
  QVERIFY(editor.option("chrr(1)")->isEnabled());
  editor.choose("chrr(1)");
  QCOMPARE(editor.checkedOption(), QStringLiteral("chrr(1)"));
}

void MainWindowTest::guardsAndHuntersStopAtSixty() {
  Editor editor;
  editor.choose("chrr(2)");
  // The 59 guards at cells 0 to 58 leave the option enabled.
  for (int i = 0; i < 59; ++i) editor.paint(i);
  QVERIFY(editor.option("chrr(2)")->isEnabled());
  // The 60th guard reaches the limit. The option greys, and the brush switches to remove, as it
  // does for the player.
  editor.paint(59);
  QCOMPARE(countCode(editor.grid().cells_chr, 2), 60);
  QVERIFY(!editor.option("chrr(2)")->isEnabled());
  QCOMPARE(editor.checkedOption(), QStringLiteral("chrr(0)"));
  editor.paint(60);  // the remove brush now
  QCOMPARE(countCode(editor.grid().cells_chr, 2), 60);
  editor.choose("chrr(3)");
  // The count drops to 59, which reopens the guard option.
  editor.paint(3);  // a hunter over a guard frees one guard
  QVERIFY(editor.option("chrr(2)")->isEnabled());
  // There is one hunter now, far below the limit.
  QVERIFY(editor.option("chrr(3)")->isEnabled());
  // New empties the grid, and the guard count goes back to zero.
  editor.click(editor.newButton());
  QVERIFY(editor.option("chrr(2)")->isEnabled());
}

// Targets are 30 high at the top of their tiles, which stand 31 or 32 apart in the stretched
// picture (row 4 at 127, row 15 at 478): the strips below them are two rows high or one.
void MainWindowTest::theStripBetweenRowsDoesNothing() {
  // Columns are 40 wide, so x 40 starts column 1. Row 0's target covers y 0 to 29 and row 1's
  // covers 32 to 61, while (5, 127) is row 4, column 0, cell 64. (300, 475) is row 14, column 7,
  // cell 231, and (300, 477) falls in the strip above row 15. Points left of, right of or below
  // the 640x510 view give -1.
  const std::pair<QPoint, int> hits[] = {
      {{0, 0}, 0},       {{39, 29}, 0},    {{40, 0}, 1},      {{0, 30}, -1},    {{639, 31}, -1},
      {{0, 32}, 16},     {{20, 61}, 16},   {{20, 62}, -1},    {{5, 126}, -1},   {{5, 127}, 64},
      {{5, 156}, 64},    {{5, 157}, -1},   {{639, 507}, 255}, {{639, 508}, -1}, {{639, 509}, -1},
      {{300, 478}, 247}, {{300, 477}, -1}, {{300, 475}, 231}, {{-1, 5}, -1},    {{640, 5}, -1},
      {{5, 510}, -1}};
  for (const auto& [point, index] : hits) {
    QCOMPARE(LevelView::palIndexAt(point), index);
  }
  Editor editor;
  editor.choose("tex(1)");
  // y 30 and y 63 lie in the strips under rows 0 and 1, and y 509 lies under row 15, so none of
  // these clicks hit a cell.
  editor.clickView(QPoint(100, 30));
  editor.clickView(QPoint(100, 63), Qt::RightButton);
  editor.clickView(QPoint(600, 509));
  QCOMPARE(editor.grid(), TrackGrid{});
  // A click in a strip does not even trigger a redraw, so the picture stays null.
  QVERIFY(editor.level()->picture().isNull());  // not even redrawn
  // y 29 is the last line of row 0's target, and x 100 is column 2, so cell 2 gets terrain 1.
  editor.clickView(QPoint(100, 29));
  QCOMPARE(int(editor.grid().cells_tex[2]), 1);
}

void MainWindowTest::redrawShowsTheGridStretchedAndKeepsIt() {
  Editor editor;
  QVERIFY(editor.show());
  editor.choose("tex(1)");
  editor.paint(17);  // column 1, row 1
  editor.choose("obj(4)");
  editor.paint(17);
  editor.choose("chrr(3)");
  editor.paint(17);
  const QImage shown = editor.level()->picture();
  // The 16 columns of 40 pixels make the width 640; the rows are stretched to fill 510 lines.
  QCOMPARE(shown.size(), QSize(640, 510));
  // Cell (1, 1) spans rows 30..59 of scr, rows 32..63 of the view. Top-left quarter: terrain;
  // top-right: object; bottom half: character over both.
  QCOMPARE(shown.pixel(45, 33), texColour(1));
  QCOMPARE(shown.pixel(75, 33), objColour(4));
  QCOMPARE(shown.pixel(45, 60), chrColour(3));
  QCOMPARE(shown.pixel(75, 60), chrColour(3));
  // x 85 lies in column 2, which was never painted.
  QCOMPARE(shown.pixel(85, 33), texColour(0));
  // The view paints exactly the picture it keeps.
  editor.level()->hide();
  editor.level()->show();
  // The grab is converted to 32-bit RGB so that the comparison looks at pixels, not at image
  // formats.
  QCOMPARE(editor.level()->grab().toImage().convertToFormat(QImage::Format_RGB32), shown);
}

void MainWindowTest::listsTheFoldersTracksInNaturalOrder() {
  QTemporaryDir dir;
  // A.TRK counts despite its upper-case extension. notes.txt and c.trkx do not count, and neither
  // does the folder named folder.trk below.
  for (const char* name : {"level10.trk", "b.trk", "level2.trk", "A.TRK", "notes.txt", "c.trkx"}) {
    QVERIFY(writeFile(QDir(dir.path()).filePath(QString::fromLatin1(name)), "x"));
  }
  QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.trk")));
  Editor editor(dir.path());
  // Extensions are stripped, case does not set the order, and numbers sort by value, so level2
  // comes before level10.
  QCOMPARE(editor.listed(), QStringList({"A", "b", "level2", "level10"}));
  QCOMPARE(editor.fl()->currentText(), QString());
  QVERIFY(editor.messages().isEmpty());
}

void MainWindowTest::newListsEachTrackOnceAndEmptiesTheGrid() {
  Editor editor;
  // These files are written after the Editor was built, so they show up only once New lists the
  // folder again.
  QVERIFY(writeFile(editor.path("a.trk"), trackBytes(TrackGrid{})));
  QVERIFY(writeFile(editor.path("b.trk"), trackBytes(TrackGrid{})));
  editor.click(editor.newButton());
  QCOMPARE(editor.listed(), QStringList({"a", "b"}));
  editor.choose("tex(1)");
  editor.paint(3);
  editor.saveTrack(QStringLiteral("c"));
  QCOMPARE(editor.listed(), QStringList({"a", "b"}));  // not updated by the save
  editor.click(editor.newButton());
  // New reads the folder again, so the track saved as c appears only now.
  QCOMPARE(editor.listed(), QStringList({"a", "b", "c"}));
  QCOMPARE(editor.fl()->currentText(), QString());  // the new level has no name yet
  QCOMPARE(editor.grid(), TrackGrid{});
  QCOMPARE(editor.level()->picture().pixel(125, 5), texColour(0));  // redrawn empty
  QCOMPARE(editor.checkedOption(), QStringLiteral("tex(1)"));       // the brush stays
  // Save is disabled again, because the new level's name box is empty.
  QVERIFY(!editor.save()->isEnabled());
}

void MainWindowTest::typedNewNameEnablesSaveOnly() {
  Editor editor;
  QVERIFY(writeFile(editor.path("old.trk"), trackBytes(TrackGrid{})));
  editor.click(editor.newButton());
  // No brand new.trk exists, so only Save is enabled.
  editor.type(QStringLiteral("brand new"));
  QVERIFY(editor.save()->isEnabled());
  QVERIFY(!editor.opn()->isEnabled());
  // old.trk exists, so Open is enabled as well.
  editor.type(QStringLiteral("old"));
  QVERIFY(editor.save()->isEnabled());
  QVERIFY(editor.opn()->isEnabled());
}

void MainWindowTest::saveWritesTheTrackByteForByte() {
  Editor editor;
  editor.choose("tex(1)");
  editor.paint(0);
  editor.paint(15);
  editor.choose("tex(2)");
  // A cell index is row times 16 plus column, so this is row 15, column 7.
  editor.paint(16 * 15 + 7);
  editor.choose("obj(3)");
  editor.paint(16 * 4 + 9);
  editor.choose("chrr(1)");
  editor.paint(16 * 14 + 2);
  editor.choose("chrr(2)");
  editor.paint(255);
  editor.saveTrack(QStringLiteral("mine"));
  QVERIFY(editor.messages().isEmpty());

  // Two header lines come first, then three layers of 16 lines each: terrain, objects, characters.
  // Each line has one digit per cell and ends in CR LF.
  QByteArray expected = "[season1]\r\n[level1]\r\n";
  const QByteArray zeros = "0000000000000000\r\n";
  for (int row = 0; row < 16; ++row) {
    // Terrain 1 sits at columns 0 and 15 of row 0, and terrain 2 at column 7 of row 15.
    expected += row == 0 ? "1000000000000001\r\n" : row == 15 ? "0000000200000000\r\n" : zeros;
  }
  // The only object is gold (3) at row 4, column 9.
  for (int row = 0; row < 16; ++row) expected += row == 4 ? "0000000003000000\r\n" : zeros;
  for (int row = 0; row < 16; ++row) {
    // The player (1) is at row 14, column 2, and a guard (2) at row 15, column 15.
    expected += row == 14 ? "0010000000000000\r\n" : row == 15 ? "0000000000000002\r\n" : zeros;
  }
  const QByteArray written = readAll(editor.path("mine.trk"));
  // The 21 header bytes plus 48 lines of 18 bytes each make 885.
  QCOMPARE(written.size(), 885);
  QCOMPARE(written, expected);
  // Only mine.trk is in the folder, so no scratch file is left behind.
  QCOMPARE(QDir(editor.folder()).entryList(QDir::Files), QStringList{"mine.trk"});  // no leftovers
}

void MainWindowTest::opnOnlyAfterTheTextChangesAgain() {
  Editor editor;
  // The grid is saved under a name typed by the fixture; Open is still disabled afterwards,
  // because enabling it waits for a change of the text.
  editor.saveTrack(QStringLiteral("fresh"));
  QVERIFY(QFile::exists(editor.path("fresh.trk")));
  QVERIFY(!editor.opn()->isEnabled());
  QTest::keyClick(editor.fl()->lineEdit(), Qt::Key_X);
  QVERIFY(!editor.opn()->isEnabled());  // "freshx" does not exist
  QTest::keyClick(editor.fl()->lineEdit(), Qt::Key_Backspace);
  // Deleting the x brings the text back to "fresh", which now exists, so Open is enabled.
  QVERIFY(editor.opn()->isEnabled());
}

void MainWindowTest::emptyTextDisablesBoth() {
  Editor editor;
  QVERIFY(writeFile(editor.path("a.trk"), trackBytes(TrackGrid{})));
  editor.type(QStringLiteral("a"));
  QVERIFY(editor.opn()->isEnabled() && editor.save()->isEnabled());
  // Typing an empty name leaves the box truly empty.
  editor.type(QString());
  QCOMPARE(editor.fl()->currentText(), QString());
  QVERIFY(!editor.opn()->isEnabled());
  QVERIFY(!editor.save()->isEnabled());
}

void MainWindowTest::pickingFromTheListEnablesOpen() {
  Editor editor;
  QVERIFY(writeFile(editor.path("a.trk"), trackBytes(TrackGrid{})));
  QVERIFY(writeFile(editor.path("b.trk"), trackBytes(TrackGrid{})));
  editor.click(editor.newButton());
  // The spy counts activations of the combo box.
  QSignalSpy picked(editor.fl(), &QComboBox::textActivated);
  // The Down key activates the next list entry, which counts as a pick from the list.
  QTest::keyClick(editor.fl(), Qt::Key_Down);
  QCOMPARE(picked.count(), 1);
  QVERIFY(editor.opn()->isEnabled());
  QVERIFY(editor.save()->isEnabled());
  // Enter on a typed name adds nothing to the list.
  editor.type(QStringLiteral("zzz"));
  QTest::keyClick(editor.fl()->lineEdit(), Qt::Key_Return);
  // The list still shows only the two files read by New.
  QCOMPARE(editor.listed(), QStringList({"a", "b"}));
}

void MainWindowTest::namesOutsideTheFolderAreRefused() {
  QTemporaryDir outer;
  const QString folder = QDir(outer.path()).filePath(QStringLiteral("bin"));
  QVERIFY(QDir().mkpath(folder));
  QVERIFY(QDir().mkpath(QDir(folder).filePath(QStringLiteral("sub"))));
  QVERIFY(writeFile(QDir(outer.path()).filePath(QStringLiteral("up.trk")), trackBytes({})));
  QVERIFY(writeFile(QDir(folder).filePath(QStringLiteral("sub/in.trk")), trackBytes({})));
  // A file literally named ..trk is planted, so a name of ".." would have a real file to reach.
  QVERIFY(writeFile(QDir(folder).filePath(QStringLiteral("..trk")), trackBytes({})));
  Editor editor(folder);
  // The names cover a parent folder, a subfolder with either slash, and the folder itself.
  const QString names[] = {"../up", "sub/in", "sub\\in", "..", "."};
  for (const QString& name : names) {
    editor.messages().clear();
    editor.type(name);
    QVERIFY2(!editor.opn()->isEnabled(), qPrintable(name));
    // Save stays enabled for these names; refusal happens only when the save is tried, and it
    // shows the save message.
    QVERIFY2(editor.save()->isEnabled(), qPrintable(name));
    editor.click(editor.save());
    QCOMPARE(editor.messages(), QStringList{saveFailedText()});
  }
  // Nothing was written anywhere: the planted files are as they were, no new file exists.
  QCOMPARE(readAll(QDir(outer.path()).filePath(QStringLiteral("up.trk"))), trackBytes({}));
  QCOMPARE(QDir(outer.path()).entryList(QDir::Files), QStringList{"up.trk"});
  // The folder holds only the planted ..trk, which is why hidden files are listed too.
  QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"..trk"});
  QCOMPARE(readAll(QDir(folder).filePath(QStringLiteral("sub/in.trk"))), trackBytes({}));
}

void MainWindowTest::namesMatchTracksInAnyCase() {
  Editor editor;
  TrackGrid grid;
  grid.cells_tex[0] = 2;
  // The file is stored as Deep.TRK, while the name typed is "deep".
  QVERIFY(writeFile(editor.path("Deep.TRK"), trackBytes(grid)));
  editor.openTrack(QStringLiteral("deep"));
  QVERIFY(editor.messages().isEmpty());
  QCOMPARE(editor.grid(), grid);
  editor.choose("tex(1)");
  editor.paint(1);
  editor.click(editor.save());
  // Saved over the track that is there, not beside it.
  QCOMPARE(QDir(editor.folder()).entryList(QDir::Files), QStringList{"Deep.TRK"});
  // Byte 22 is the terrain digit of cell 1: 21 header bytes come first, and row 0 starts with cell
  // 0 at byte 21.
  QCOMPARE(int(readAll(editor.path("Deep.TRK")).at(22)), int('1'));
}

void MainWindowTest::linksOutOfTheFolderAreNeitherListedOpenedNorSaved() {
  QTemporaryDir outer;
  const QDir root(outer.path());
  QVERIFY(root.mkdir(QStringLiteral("bin")));
  const QString folder = root.filePath(QStringLiteral("bin"));
  TrackGrid outside_grid;
  outside_grid.cells_obj.fill(4);
  const QString outside = root.filePath(QStringLiteral("elsewhere.trk"));
  QVERIFY(writeFile(outside, trackBytes(outside_grid)));
  TrackGrid inside_grid;
  inside_grid.cells_tex[5] = 2;
  QVERIFY(writeFile(QDir(folder).filePath(QStringLiteral("real.trk")), trackBytes(inside_grid)));
  // out.trk points outside the folder, and dead.trk points to an outside file that does not exist.
  QVERIFY(QFile::link(outside, QDir(folder).filePath(QStringLiteral("out.trk"))));
  QVERIFY(QFile::link(root.filePath(QStringLiteral("made.trk")),
                      QDir(folder).filePath(QStringLiteral("dead.trk"))));
  // in.trk is a relative link to real.trk in the same folder.
  QVERIFY(QFile::link(QStringLiteral("real.trk"), QDir(folder).filePath(QStringLiteral("in.trk"))));
  Editor editor(folder);
  // Only in and real are listed; out and dead are left out.
  QCOMPARE(editor.listed(), QStringList({"in", "real"}));

  editor.choose("tex(1)");
  editor.paint(0);
  const TrackGrid painted = editor.grid();
  for (const char* name : {"out", "dead"}) {
    editor.messages().clear();
    editor.type(QString::fromLatin1(name));
    QVERIFY2(!editor.opn()->isEnabled(), name);
    editor.click(editor.save());
    QCOMPARE(editor.messages(), QStringList{saveFailedText()});
    // A refused save leaves the painted grid as it was.
    QCOMPARE(editor.grid(), painted);
  }
  QCOMPARE(readAll(outside), trackBytes(outside_grid));
  // Saving through dead.trk created no file at the link's target.
  QVERIFY(!QFileInfo::exists(root.filePath(QStringLiteral("made.trk"))));
  QCOMPARE(root.entryList(QDir::Files), QStringList{"elsewhere.trk"});
  QVERIFY(QFileInfo(QDir(folder).filePath(QStringLiteral("out.trk"))).isSymLink());

  // A link inside the folder reads its target, and a save through it writes the target.
  editor.messages().clear();
  // The grid was edited, so the open asks what to do with it; the sink answers with discard.
  editor.sink().answer = SaveAnswer::kDiscard;
  editor.openTrack(QStringLiteral("in"));
  QVERIFY(editor.messages().isEmpty());
  QCOMPARE(editor.grid(), inside_grid);
  editor.paint(1);
  editor.click(editor.save());
  QVERIFY(editor.messages().isEmpty());
  // Saving through in.trk rewrote real.trk and left the link in place.
  QCOMPARE(readAll(QDir(folder).filePath(QStringLiteral("real.trk"))), trackBytes(editor.grid()));
  QVERIFY(QFileInfo(QDir(folder).filePath(QStringLiteral("in.trk"))).isSymLink());
}

void MainWindowTest::openingTogglesThePlayerOption() {
  Editor editor;
  TrackGrid with_player;
  with_player.cells_chr[77] = 1;
  with_player.cells_chr[78] = 2;
  TrackGrid without_player;
  without_player.cells_chr[77] = 3;
  QVERIFY(writeFile(editor.path("with.trk"), trackBytes(with_player)));
  QVERIFY(writeFile(editor.path("without.trk"), trackBytes(without_player)));
  editor.openTrack(QStringLiteral("with"));
  QCOMPARE(editor.grid(), with_player);
  QVERIFY(!editor.option("chrr(1)")->isEnabled());
  editor.openTrack(QStringLiteral("without"));
  QCOMPARE(editor.grid(), without_player);
  QVERIFY(editor.option("chrr(1)")->isEnabled());
  // x 525 is column 13, and y 148 is in the lower half of row 4, where characters are drawn. That
  // is cell 77, which holds the hunter.
  QCOMPARE(editor.level()->picture().pixel(40 * 13 + 5, 32 * 4 + 20), chrColour(3));
  QVERIFY(editor.messages().isEmpty());
}

void MainWindowTest::openingIgnoresTheFirstTwoLines() {
  Editor editor;
  TrackGrid grid;
  grid.cells_obj[16] = 3;
  // The first 21 bytes are the two header lines, so they are replaced here.
  std::string bytes = writeTrack(grid).substr(21);
  // Two different lines take their place: a line of text and an empty one. The open skips both
  // whatever they hold.
  bytes = "0123456789abcdef garbage\r\n\r\n" + bytes;
  QVERIFY(writeFile(editor.path("odd.trk"), QByteArray::fromStdString(bytes)));
  editor.openTrack(QStringLiteral("odd"));
  QVERIFY(editor.messages().isEmpty());
  QCOMPARE(editor.grid(), grid);
  // Extra lines before the markers shift the layers: read wrongly or refused, never half.
  QVERIFY(writeFile(editor.path("shifted.trk"), "\r\n" + trackBytes(grid)));
  editor.openTrack(QStringLiteral("shifted"));
  QCOMPARE(editor.messages(), QStringList{openFailedText()});
  // Only the message changes; the grid stays as the odd track left it.
  QCOMPARE(editor.grid(), grid);
}

void MainWindowTest::openingWithThePlayerBrushSwitchesToRemove() {
  Editor editor;
  QVERIFY(writeFile(editor.path("empty.trk"), trackBytes(TrackGrid{})));
  editor.choose("chrr(1)");
  editor.openTrack(QStringLiteral("empty"));
  // The player brush was chosen when the file was opened, so the check moves to remove, even
  // though this track holds no player.
  QCOMPARE(editor.checkedOption(), QStringLiteral("chrr(0)"));
  QCOMPARE(editor.window().brushCode(), 0);
  // 60 guards in the file close their option too.
  TrackGrid guards;
  // There are 60 guards in cells 0 to 59.
  for (int i = 0; i < 60; ++i) guards.cells_chr[i] = 2;
  QVERIFY(writeFile(editor.path("guards.trk"), trackBytes(guards)));
  editor.choose("chrr(2)");
  editor.openTrack(QStringLiteral("guards"));
  QVERIFY(!editor.option("chrr(2)")->isEnabled());
  QCOMPARE(editor.checkedOption(), QStringLiteral("chrr(0)"));
}

void MainWindowTest::failedOpenChangesNothing_data() {
  QTest::addColumn<QString>("kind");
  QTest::newRow("truncated") << QStringLiteral("truncated");
  QTest::newRow("non-digit in the character layer") << QStringLiteral("letter");
  QTest::newRow("short character line") << QStringLiteral("short");
  QTest::newRow("a folder named x.trk") << QStringLiteral("folder");
  QTest::newRow("removed after typing") << QStringLiteral("removed");
}

void MainWindowTest::failedOpenChangesNothing() {
  QFETCH(QString, kind);
  Editor editor;
  QVERIFY(editor.show());
  // The state to keep: a level with the player, the remove brush chosen, a picture shown.
  editor.choose("tex(2)");
  editor.paint(40);
  editor.choose("chrr(1)");
  editor.paint(41);
  const TrackGrid before = editor.grid();
  const QImage picture_before = editor.level()->picture();

  TrackGrid other;
  // The file starts as a full, valid track with terrain 1 everywhere, so that Open is enabled for
  // it.
  other.cells_tex.fill(1);
  std::string bytes = writeTrack(other);
  const QString path = editor.path("x.trk");
  QVERIFY(writeFile(path, trackBytes(other)));
  editor.type(QStringLiteral("x"));
  QVERIFY(editor.opn()->isEnabled());
  if (kind == "truncated") {
    // Only the first 600 of 885 bytes are kept.
    QVERIFY(writeFile(path, QByteArray::fromStdString(bytes.substr(0, 600))));
  } else if (kind == "letter") {
    // The last line ends in CR LF, so 3 bytes from the end is cell 255's character digit.
    bytes[885 - 3] = 'P';
    QVERIFY(writeFile(path, QByteArray::fromStdString(bytes)));
  } else if (kind == "short") {
    bytes.erase(885 - 18 * 5, 1);
    QVERIFY(writeFile(path, QByteArray::fromStdString(bytes)));
  } else if (kind == "folder" || kind == "removed") {
    QVERIFY(QFile::remove(path));
    // For "folder", a directory with the file's name takes its place.
    if (kind == "folder") QVERIFY(QDir(editor.folder()).mkdir(QStringLiteral("x.trk")));
  }
  QVERIFY(editor.opn()->isEnabled());  // the buttons are not looked at again
  editor.click(editor.opn());

  QCOMPARE(editor.messages(), QStringList{openFailedText()});
  QCOMPARE(editor.grid(), before);
  QVERIFY(!editor.option("chrr(1)")->isEnabled());
  QCOMPARE(editor.checkedOption(), QStringLiteral("chrr(0)"));
  // The picture is unchanged, so a failed open does not even redraw.
  QCOMPARE(editor.level()->picture(), picture_before);
}

void MainWindowTest::failedOpenThenGoodOpenWorks() {
  Editor editor;
  // The bad file has the two header lines and then one short line.
  QVERIFY(writeFile(editor.path("bad.trk"), "[season1]\r\n[level1]\r\n0000\r\n"));
  TrackGrid good;
  good.cells_tex[200] = 1;
  good.cells_chr[201] = 1;
  QVERIFY(writeFile(editor.path("good.trk"), trackBytes(good)));
  editor.openTrack(QStringLiteral("bad"));
  QCOMPARE(editor.messages().size(), 1);
  editor.openTrack(QStringLiteral("good"));
  // The count stays at one, so the good open added no message.
  QCOMPARE(editor.messages().size(), 1);
  QCOMPARE(editor.grid(), good);
  QVERIFY(!editor.option("chrr(1)")->isEnabled());
}

void MainWindowTest::saveThenOpenGivesTheSameGrid() {
  Editor editor;
  const char* brushes[] = {"tex(1)", "tex(2)", "obj(1)",  "obj(2)",  "obj(3)", "obj(4)",
                           "obj(5)", "obj(6)", "chrr(2)", "chrr(3)", "chrr(1)"};
  int cell = 0;
  for (const char* brush : brushes) {
    editor.choose(brush);
    // 37 and 256 share no factor, so the 55 clicks land on 55 different cells. The player brush
    // goes last; after its first click it switches to remove, so the remaining four clicks clear
    // characters from cells nobody painted.
    for (int k = 0; k < 5; ++k) editor.paint((cell += 37) % 256);
  }
  const TrackGrid painted = editor.grid();
  QVERIFY(painted != TrackGrid{});
  editor.saveTrack(QStringLiteral("round"));
  editor.click(editor.newButton());
  QCOMPARE(editor.grid(), TrackGrid{});
  editor.openTrack(QStringLiteral("round"));
  QCOMPARE(editor.grid(), painted);
  QVERIFY(editor.messages().isEmpty());
}

void MainWindowTest::saveReplacesAWholeTrack() {
  Editor editor;
  // At 5000 bytes, the old file is longer than a track, so a save that wrote only over its start
  // would leave a tail.
  QVERIFY(writeFile(editor.path("long.trk"), QByteArray(5000, '7')));
  editor.sink().replace = true;  // the grid did not come from it: asked, and replaced
  editor.saveTrack(QStringLiteral("long"));
  // Replacing the file was asked about exactly once.
  QCOMPARE(editor.sink().replace_asked.size(), 1);
  QCOMPARE(readAll(editor.path("long.trk")), trackBytes(TrackGrid{}));
}

void MainWindowTest::saveIntoAReadOnlyFolderKeepsTheOldFile() {
  QTemporaryDir dir;
  const QByteArray old_bytes = "not touched\r\n";
  const QString old_file = QDir(dir.path()).filePath(QStringLiteral("ro.trk"));
  QVERIFY(writeFile(old_file, old_bytes));
  // The file itself stays writable: only a write in place could change it, and that would
  // not be atomic.
  QVERIFY(QFile::setPermissions(old_file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                              QFile::WriteGroup | QFile::ReadOther |
                                              QFile::WriteOther));
  Editor editor(dir.path());
  editor.sink().replace = true;
  editor.choose("tex(1)");
  editor.paint(0);
  editor.type(QStringLiteral("ro"));
  {
    // ReadOnlyFolder keeps the folder read-only until the end of this block; inForce confirms the
    // change took effect.
    ReadOnlyFolder read_only(dir.path());
    QVERIFY(read_only.inForce());
    editor.click(editor.save());
  }
  QCOMPARE(editor.messages(), QStringList{saveFailedText()});
  QCOMPARE(readAll(QDir(dir.path()).filePath(QStringLiteral("ro.trk"))), old_bytes);
  // Hidden files are listed too, and only ro.trk is there, so no scratch file is left.
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"ro.trk"});
  editor.click(editor.save());  // writable again: the same save now succeeds
  // The count stays at one, so the second save added no message.
  QCOMPARE(editor.messages().size(), 1);
  QCOMPARE(readAll(QDir(dir.path()).filePath(QStringLiteral("ro.trk"))).size(), 885);
}

void MainWindowTest::saveOverAFolderFails() {
  Editor editor;
  QVERIFY(QDir(editor.folder()).mkdir(QStringLiteral("dir.trk")));
  editor.saveTrack(QStringLiteral("dir"));
  QCOMPARE(editor.messages(), QStringList{saveFailedText()});
  // The folder is still a folder after the failed save.
  QVERIFY(QFileInfo(editor.path("dir.trk")).isDir());
}

// The file size limit makes every write past 100 bytes fail as a full disk does; it is set in
// a child process so that nothing else of the test runs under it.
void MainWindowTest::saveOnAFullDiskKeepsTheOldFileAndSaysSo() {
  Editor editor;
  TrackGrid old_grid;
  old_grid.cells_tex.fill(2);
  const QByteArray old_bytes = trackBytes(old_grid);
  QVERIFY(writeFile(editor.path("full.trk"), old_bytes));
  editor.sink().replace = true;
  editor.choose("tex(1)");
  editor.paint(0);
  editor.type(QStringLiteral("full"));
  // The child is a copy of this process, Editor included, so only the copy runs under the limit.
  const pid_t child = fork();
  QVERIFY(child >= 0);
  if (child == 0) {
    // SIGXFSZ would end the child by default; ignoring it makes an oversized write fail instead.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{100, 100};
    // Exit code 2 is for a limit that could not be set, so the parent's check for 0 fails.
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
    editor.click(editor.save());
    // The child reports through its exit code, because a QCOMPARE in the copy could not fail the
    // parent's test.
    _exit(editor.messages() == QStringList{saveFailedText()} ? 0 : 1);
  }
  int status = 0;
  QCOMPARE(waitpid(child, &status, 0), child);
  QVERIFY(WIFEXITED(status));
  QCOMPARE(WEXITSTATUS(status), 0);  // the save message was shown
  QCOMPARE(readAll(editor.path("full.trk")), old_bytes);
  // The parent finds the old bytes and no scratch file, since the child's failed save left nothing
  // behind.
  QCOMPARE(QDir(editor.folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"full.trk"});
}

// What the user typed is the name: "lev" never grows into "level1" behind their back.
void MainWindowTest::theNameBoxNeverCompletes() {
  Editor editor;
  TrackGrid other;
  other.cells_obj[3] = 3;
  QVERIFY(writeFile(editor.path("level1.trk"), trackBytes(other)));
  editor.click(editor.newButton());
  QVERIFY(editor.show());
  // The line edit holds the keyboard, so the typing goes in as key presses.
  editor.fl()->lineEdit()->setFocus();
  editor.type(QStringLiteral("lev"));
  QCOMPARE(editor.fl()->currentText(), QStringLiteral("lev"));
  QVERIFY(!editor.opn()->isEnabled());
  editor.choose("tex(1)");
  editor.paint(0);
  editor.click(editor.save());
  QVERIFY(editor.messages().isEmpty());
  // level1.trk keeps its own bytes, and the save went to lev.trk.
  QCOMPARE(readAll(editor.path("level1.trk")), trackBytes(other));
  QCOMPARE(readAll(editor.path("lev.trk")), trackBytes(editor.grid()));
}

// A double-click arrives as a press, a release, a double-click event and a release.
void MainWindowTest::doubleClickPaintsOnce() {
  Editor editor;
  editor.choose("chrr(1)");
  // x 220 is column 5, and y 15 is inside row 0's target, so this point is cell 5.
  const QPoint cell_5(40 * 5 + 20, 15);
  QTest::mouseClick(editor.level(), Qt::LeftButton, {}, cell_5);
  QTest::mouseDClick(editor.level(), Qt::LeftButton, {}, cell_5);
  QTest::mouseRelease(editor.level(), Qt::LeftButton, {}, cell_5);
  // The press of the double-click finds the brush already on remove, yet the player stays.
  QCOMPARE(int(editor.grid().cells_chr[5]), 1);
  QVERIFY(!editor.option("chrr(1)")->isEnabled());
  QCOMPARE(editor.checkedOption(), QStringLiteral("chrr(0)"));
  // The next single click is a click of its own again.
  QTest::mouseClick(editor.level(), Qt::LeftButton, {}, cell_5, 600);
  QCOMPARE(int(editor.grid().cells_chr[5]), 0);
  QVERIFY(editor.option("chrr(1)")->isEnabled());
}

// A designer must be able to load such a track to repair it.
void MainWindowTest::crowdedTracksOpenWithTheirOptionsClosed() {
  Editor editor;
  TrackGrid crowded;
  // 70 guards and 100 hunters both exceed the limit of 60.
  for (int i = 0; i < 70; ++i) crowded.cells_chr[i] = 2;
  for (int i = 100; i < 200; ++i) crowded.cells_chr[i] = 3;
  QVERIFY(writeFile(editor.path("crowded.trk"), trackBytes(crowded)));
  editor.choose("chrr(3)");
  editor.openTrack(QStringLiteral("crowded"));
  QVERIFY(editor.messages().isEmpty());
  QCOMPARE(editor.grid(), crowded);
  QVERIFY(!editor.option("chrr(2)")->isEnabled());
  QVERIFY(!editor.option("chrr(3)")->isEnabled());
  QCOMPARE(editor.checkedOption(), QStringLiteral("chrr(0)"));
  // Removing guards opens "Страж" only once fewer than 60 are left.
  for (int i = 0; i < 10; ++i) editor.paint(i);
  QVERIFY(!editor.option("chrr(2)")->isEnabled());
  // The eleventh removal brings the count to 59.
  editor.paint(10);
  QCOMPARE(countCode(editor.grid().cells_chr, 2), 59);
  QVERIFY(editor.option("chrr(2)")->isEnabled());
  // The hunters are still at 100, so their option stays closed.
  QVERIFY(!editor.option("chrr(3)")->isEnabled());
}

void MainWindowTest::namesWithForeignFileNameCharactersAreRefused() {
  Editor editor;
  QVERIFY(writeFile(editor.path("level7.trk"), trackBytes(TrackGrid{})));
  // These names contain wildcard or other reserved file-name characters.
  const QString names[] = {"lev*", "level?", "*", "a<b", "a>b", "c:d", "say\"hi\"", "a|b"};
  for (const QString& name : names) {
    editor.messages().clear();
    editor.type(name);
    QVERIFY2(!editor.opn()->isEnabled(), qPrintable(name));
    QVERIFY2(editor.save()->isEnabled(), qPrintable(name));
    editor.click(editor.save());
    QCOMPARE(editor.messages(), QStringList{saveFailedText()});
    editor.click(editor.opn());  // a disabled button does nothing
    QCOMPARE(editor.messages().size(), 1);
  }
  // Only level7.trk exists, so nothing was written under any of the names.
  QCOMPARE(QDir(editor.folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"level7.trk"});
}

void MainWindowTest::unsearchableFolderShowsTheLoadMessage() {
  QTemporaryDir dir;
  const QString missing = QDir(dir.path()).filePath(QStringLiteral("gone"));
  Editor editor(missing);
  // A folder that does not exist shows the load message when the window opens.
  QCOMPARE(editor.messages(), QStringList{loadFailedText()});
  editor.choose("tex(2)");
  editor.paint(3);
  editor.sink().answer = SaveAnswer::kDiscard;
  editor.click(editor.newButton());  // fails again, and still empties the grid
  QCOMPARE(editor.messages(), QStringList({loadFailedText(), loadFailedText()}));
  QCOMPARE(editor.grid(), TrackGrid{});
  QCOMPARE(editor.level()->picture().pixel(125, 5), texColour(0));
}

void MainWindowTest::undecodablePicturesShowTheLoadMessage() {
  EditorPictures pictures = testPictures();
  // The character sheet is replaced by a null image.
  pictures.sheets.img_chr = QImage();
  Editor editor({}, pictures);
  QCOMPARE(editor.messages(), QStringList{loadFailedText()});
  editor.choose("chrr(2)");
  editor.paint(0);  // paints and draws on without the character sheet
  // The character is still written to the grid despite the missing sheet.
  QCOMPARE(int(editor.grid().cells_chr[0]), 2);
}

void MainWindowTest::shortcutsWorkOnlyWhileTheirButtonIs() {
  Editor editor;
  QVERIFY(editor.show());
  TrackGrid grid;
  grid.cells_obj[9] = 6;
  QVERIFY(writeFile(editor.path("k.trk"), trackBytes(grid)));
  // With no name, both shortcuts do nothing: no message and no change to the grid.
  QTest::keyClick(&editor.window(), Qt::Key_S, Qt::ControlModifier);
  QTest::keyClick(&editor.window(), Qt::Key_O, Qt::ControlModifier);
  QVERIFY(editor.messages().isEmpty());
  QCOMPARE(editor.grid(), TrackGrid{});
  editor.type(QStringLiteral("k"));
  // Once the name is typed and Open is enabled, Ctrl+O opens k.
  QTest::keyClick(&editor.window(), Qt::Key_O, Qt::ControlModifier);
  QCOMPARE(editor.grid(), grid);
  editor.type(QStringLiteral("k2"));
  QTest::keyClick(&editor.window(), Qt::Key_S, Qt::ControlModifier);
  // Ctrl+S wrote the opened grid under the new name k2.
  QCOMPARE(readAll(editor.path("k2.trk")), trackBytes(grid));
  QTest::keyClick(&editor.window(), Qt::Key_N, Qt::ControlModifier);
  QCOMPARE(editor.grid(), TrackGrid{});
  // Ctrl+N empties the grid and lists the folder again, now with k2.
  QCOMPARE(editor.listed(), QStringList({"k", "k2"}));
  QVERIFY(editor.messages().isEmpty());
}

void MainWindowTest::messageBoxHasTheErrorIconOneOkAndTheTitle() {
  MessageBoxSink sink;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString title;
  QString text;
  QMessageBox::StandardButtons buttons;
  QTimer closer;
  // showError blocks until its box is closed. This timer, firing every 10 ms, records the box's
  // properties and accepts it.
  connect(&closer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // A tick that comes before the box appears finds no modal widget and waits for the next one.
    if (box == nullptr) return;
    icon = box->icon();
    title = box->windowTitle();
    text = box->text();
    buttons = box->standardButtons();
    box->accept();
  });
  closer.start(10);
  sink.showError(saveFailedText());
  QCOMPARE(icon, QMessageBox::Critical);
  QCOMPARE(title, QStringLiteral("DEEP VEIN - EDITOR"));
  QCOMPARE(text, QStringLiteral("Сохранение успешно провалено."));
  QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

}  // namespace dv::test

// QTEST_MAIN creates the QApplication that the widgets need, and runs the test slots in the order
// they are declared.
QTEST_MAIN(dv::test::MainWindowTest)
#include "main_window_test.moc"
