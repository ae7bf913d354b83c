// What keeps a designer's work: the question before Open or New replaces a grid with unsaved
// changes, the keyboard back on the grid after each file command (so that the brush keys
// choose brushes and never type into the name), and the status bar saying what a save did.
// Driven by mouse clicks and keys sent where the keyboard focus is, as a user's go.
#include <QAbstractItemView>
#include <QApplication>
#include <QStatusBar>
#include <QTest>

#include "editor_fixture.hpp"

namespace dv::test {

namespace {

TrackGrid gridWith(int cell, std::uint8_t terrain) {
  TrackGrid grid;
  grid.cells_tex[cell] = terrain;
  return grid;
}

// A key as the user presses it: to whatever has the keyboard now.
void press(Editor& editor, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QWidget* target = QApplication::focusWidget();
  QTest::keyClick(target != nullptr ? target : &editor.window(), key, mods);
}

// Clicks into the name box and types `text` over what it holds.
void typeName(Editor& editor, const QString& text) {
  QTest::mouseClick(editor.fl()->lineEdit(), Qt::LeftButton);
  editor.fl()->lineEdit()->selectAll();
  QTest::keyClicks(QApplication::focusWidget(), text);
}

QString title(Editor& editor) {
  return editor.window().windowHandle()->title();
}

}  // namespace

class KeepWorkTest : public QObject {
  Q_OBJECT

 private slots:
  void replacingAnEditedGridAsksFirst_data();
  void replacingAnEditedGridAsksFirst();
  void anUnnamedGridIsSavedThroughTheNameBox();
  void nothingIsAskedWithoutChanges();
  void newNamesNoOldTrack();
  void brushKeysChooseBrushesAfterEachCommand_data();
  void brushKeysChooseBrushesAfterEachCommand();
  void theNameBoxTakesKeysOnlyWhenTypedInto();
  void theStatusBarSaysWhatASaveDid();
};

// Open "a", paint, then Open "b" or New, by button or key: the question names "a"; Cancel
// changes nothing, Don't save replaces the grid, Save writes "a" first.
void KeepWorkTest::replacingAnEditedGridAsksFirst_data() {
  QTest::addColumn<QString>("command");  // open, open key, new, new key
  QTest::addColumn<int>("answer");
  for (const char* command : {"open", "open key", "new", "new key"}) {
    QTest::addRow("%s, cancel", command)
        << QString::fromLatin1(command) << int(SaveAnswer::kCancel);
    QTest::addRow("%s, don't save", command)
        << QString::fromLatin1(command) << int(SaveAnswer::kDiscard);
    QTest::addRow("%s, save", command) << QString::fromLatin1(command) << int(SaveAnswer::kSave);
  }
}

void KeepWorkTest::replacingAnEditedGridAsksFirst() {
  QFETCH(QString, command);
  QFETCH(int, answer);
  Editor editor;
  const TrackGrid a = gridWith(1, kTexLadder);
  const TrackGrid b = gridWith(2, kTexStone);
  QVERIFY(writeFile(editor.path("a.trk"), trackBytes(a)));
  QVERIFY(writeFile(editor.path("b.trk"), trackBytes(b)));
  QVERIFY(editor.show());
  editor.openTrack(QStringLiteral("a"));
  editor.choose("tex(1)");
  editor.paint(40);
  const TrackGrid edited = editor.grid();

  editor.sink().answer = static_cast<SaveAnswer>(answer);
  if (command.startsWith(QStringLiteral("open"))) {
    typeName(editor, QStringLiteral("b"));
    if (command == QStringLiteral("open key")) {
      press(editor, Qt::Key_O, Qt::ControlModifier);
    } else {
      editor.click(editor.opn());
    }
  } else if (command == QStringLiteral("new key")) {
    press(editor, Qt::Key_N, Qt::ControlModifier);
  } else {
    editor.click(editor.newButton());
  }
  QCOMPARE(editor.sink().asked, QStringList{QStringLiteral("Сохранить изменения в «a»?")});

  const TrackGrid replaced = command.startsWith(QStringLiteral("open")) ? b : TrackGrid{};
  switch (static_cast<SaveAnswer>(answer)) {
    case SaveAnswer::kCancel:
      QCOMPARE(editor.grid(), edited);
      QCOMPARE(editor.window().document().name(), QStringLiteral("a"));
      QVERIFY(editor.window().hasUnsavedChanges());
      QCOMPARE(readAll(editor.path("a.trk")), trackBytes(a));
      break;
    case SaveAnswer::kDiscard:
      QCOMPARE(editor.grid(), replaced);
      QCOMPARE(readAll(editor.path("a.trk")), trackBytes(a));
      break;
    case SaveAnswer::kSave:
      QCOMPARE(editor.grid(), replaced);
      QCOMPARE(readAll(editor.path("a.trk")), trackBytes(edited));
      break;
  }
  QCOMPARE(readAll(editor.path("b.trk")), trackBytes(b));
  QVERIFY(editor.messages().isEmpty());
}

// A grid that never had a name: the question calls it "Без имени", and its Save gives up the
// Open and leaves the keyboard in the name box, for the name to save it under.
void KeepWorkTest::anUnnamedGridIsSavedThroughTheNameBox() {
  Editor editor;
  const TrackGrid b = gridWith(2, kTexStone);
  QVERIFY(writeFile(editor.path("b.trk"), trackBytes(b)));
  QVERIFY(editor.show());
  editor.choose("obj(3)");
  editor.paint(9);
  const TrackGrid painted = editor.grid();
  typeName(editor, QStringLiteral("b"));
  editor.sink().answer = SaveAnswer::kSave;
  editor.click(editor.opn());
  QCOMPARE(editor.sink().asked, QStringList{QStringLiteral("Сохранить изменения в «Без имени»?")});
  QCOMPARE(editor.grid(), painted);
  QVERIFY(editor.fl()->hasFocus());
  QVERIFY(!editor.window().statusBar()->currentMessage().isEmpty());

  // The name typed there, Ctrl+S, and the grid is a track; Open then asks nothing.
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("mine"));
  press(editor, Qt::Key_S, Qt::ControlModifier);
  QCOMPARE(readAll(editor.path("mine.trk")), trackBytes(painted));
  typeName(editor, QStringLiteral("b"));
  editor.click(editor.opn());
  QCOMPARE(editor.sink().asked.size(), 1);
  QCOMPARE(editor.grid(), b);
}

void KeepWorkTest::nothingIsAskedWithoutChanges() {
  Editor editor;
  QVERIFY(writeFile(editor.path("a.trk"), trackBytes(gridWith(1, kTexLadder))));
  QVERIFY(editor.show());
  editor.openTrack(QStringLiteral("a"));
  editor.click(editor.newButton());
  editor.choose("tex(1)");
  editor.paint(3);
  editor.undo();  // back to the grid New started: nothing to lose
  editor.openTrack(QStringLiteral("a"));
  QVERIFY(editor.sink().asked.isEmpty());
  QCOMPARE(editor.grid(), gridWith(1, kTexLadder));
}

// After New the grid belongs to no track: the box is empty, the title says "Без имени" with
// its "*" once painted, and the question on closing names no old track.
void KeepWorkTest::newNamesNoOldTrack() {
  Editor editor;
  QVERIFY(writeFile(editor.path("a.trk"), trackBytes(gridWith(1, kTexLadder))));
  QVERIFY(editor.show());
  const QString base = QStringLiteral("DEEP VEIN - EDITOR V.1.1");
  QCOMPARE(title(editor), base);
  editor.openTrack(QStringLiteral("a"));
  editor.click(editor.newButton());
  QCOMPARE(title(editor), base + QStringLiteral(" — Без имени"));
  QCOMPARE(editor.fl()->currentText(), QString());
  QVERIFY(!editor.save()->isEnabled());
  editor.choose("tex(1)");
  editor.paint(3);
  QCOMPARE(title(editor), base + QStringLiteral(" — Без имени*"));
  editor.sink().answer = SaveAnswer::kCancel;
  QVERIFY(!editor.window().close());
  QCOMPARE(editor.sink().asked, QStringList{discardUnnamedText()});
}

// A name typed, then the command by its key, then `3`: the brush is "Лестница" and the name
// is as typed, whatever the command.
void KeepWorkTest::brushKeysChooseBrushesAfterEachCommand_data() {
  QTest::addColumn<QString>("command");
  QTest::newRow("Ctrl+S") << QStringLiteral("save");
  QTest::newRow("Ctrl+O") << QStringLiteral("open");
  QTest::newRow("Ctrl+N") << QStringLiteral("new");
  QTest::newRow("pick from the list") << QStringLiteral("pick");
}

void KeepWorkTest::brushKeysChooseBrushesAfterEachCommand() {
  QFETCH(QString, command);
  Editor editor;
  QVERIFY(writeFile(editor.path("h2mine.trk"), trackBytes(gridWith(5, kTexStone))));
  QVERIFY(editor.show());
  editor.choose("obj(3)");
  const QString name = command == QStringLiteral("new")    ? QString()
                       : command == QStringLiteral("save") ? QStringLiteral("h2mine2")
                                                           : QStringLiteral("h2mine");
  if (command == QStringLiteral("pick")) {
    editor.click(editor.newButton());  // lists h2mine
    QTest::mouseClick(editor.fl()->lineEdit(), Qt::LeftButton);
    editor.fl()->showPopup();
    QAbstractItemView* list = editor.fl()->view();
    QTRY_VERIFY(list->isVisible());
    const QModelIndex first = list->model()->index(0, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(first).center());
    QTRY_VERIFY(!list->isVisible());
  } else {
    typeName(editor, command == QStringLiteral("save") ? name : QStringLiteral("h2mine"));
    const Qt::Key key = command == QStringLiteral("save")   ? Qt::Key_S
                        : command == QStringLiteral("open") ? Qt::Key_O
                                                            : Qt::Key_N;
    press(editor, key, Qt::ControlModifier);
  }
  QCOMPARE(editor.fl()->currentText(), name);
  press(editor, Qt::Key_3);
  QCOMPARE(editor.checkedOption(), QStringLiteral("tex(2)"));
  QCOMPARE(editor.fl()->currentText(), name);
  // The next click paints a ladder, and the next Ctrl+S writes no new track.
  editor.paint(0);
  QCOMPARE(editor.grid().cells_tex[0], kTexLadder);
  press(editor, Qt::Key_S, Qt::ControlModifier);
  QStringList tracks{QStringLiteral("h2mine.trk")};
  if (command == QStringLiteral("save")) tracks.append(QStringLiteral("h2mine2.trk"));
  QCOMPARE(QDir(editor.folder()).entryList({QStringLiteral("*.trk")}, QDir::Files), tracks);
  QVERIFY(editor.messages().isEmpty());
}

// At start the keys choose brushes; a click or F2 gives the name box the keyboard, Esc gives
// it back; Tab never walks into it.
void KeepWorkTest::theNameBoxTakesKeysOnlyWhenTypedInto() {
  Editor editor;
  QVERIFY(editor.show());
  press(editor, Qt::Key_2);
  QCOMPARE(editor.checkedOption(), QStringLiteral("tex(1)"));
  QCOMPARE(editor.fl()->currentText(), QString());

  press(editor, Qt::Key_F2);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x3"));
  QCOMPARE(editor.fl()->currentText(), QStringLiteral("x3"));
  QCOMPARE(editor.checkedOption(), QStringLiteral("tex(1)"));
  QVERIFY(editor.fl()->toolTip().contains(QStringLiteral("F2")));

  press(editor, Qt::Key_Escape);
  press(editor, Qt::Key_3);
  QCOMPARE(editor.checkedOption(), QStringLiteral("tex(2)"));
  QCOMPARE(editor.fl()->currentText(), QStringLiteral("x3"));

  for (int tab = 0; tab < 30; ++tab) {
    press(editor, Qt::Key_Tab);
    QVERIFY(!editor.fl()->hasFocus());
  }
}

// Ctrl+S with no name says why nothing was saved; a save says where it went.
void KeepWorkTest::theStatusBarSaysWhatASaveDid() {
  Editor editor;
  QVERIFY(editor.show());
  editor.choose("tex(1)");
  editor.paint(0);
  press(editor, Qt::Key_S, Qt::ControlModifier);
  QVERIFY(editor.window().statusBar()->currentMessage().contains(QStringLiteral("нет имени")));
  QCOMPARE(QDir(editor.folder()).entryList(QDir::Files), QStringList());

  typeName(editor, QStringLiteral("shaft"));
  press(editor, Qt::Key_S, Qt::ControlModifier);
  QCOMPARE(editor.window().statusBar()->currentMessage(), QStringLiteral("Сохранено: shaft"));
  QCOMPARE(readAll(editor.path("shaft.trk")), trackBytes(editor.grid()));
}

}  // namespace dv::test

QTEST_MAIN(dv::test::KeepWorkTest)
#include "keep_work_test.moc"
