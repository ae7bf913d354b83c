// What keeps a track from being replaced by the wrong grid, and what the editor says when it
// cannot do what was asked: the name that undo brings back, the question before replacing a
// track the grid did not come from, strokes that keep their brush, the leftovers of killed
// saves, and the reasons below the failure messages. Driven through widgets, mouse and keys.
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <ctime>

#include "editor_fixture.hpp"
#include "message_box_sink.hpp"

namespace dv::test {

namespace {

TrackGrid gridWith(int cell, std::uint8_t terrain) {
  TrackGrid grid;
  grid.cells_tex[cell] = terrain;
  return grid;
}

void ctrl(Editor& editor, Qt::Key key) {
  QTest::keyClick(&editor.window(), key, Qt::ControlModifier);
}

}  // namespace

class TrackSafetyTest : public QObject {
  Q_OBJECT

 private slots:
  void undoingAnOpenBringsBackTheNameTheGridHad();
  void savingOverATrackTheGridDidNotComeFromAsksFirst();
  void answeringCancelToReplaceKeepsTheWindowOpen();
  void replaceQuestionBoxSpeaksRussian();
  void aPlayerStrokeKeepsItsBrush();
  void aStrokeAtTheLimitPaintsNothingMore();
  void leftoversOfKilledSavesGoAtStart();
  void failuresSayWhy_data();
  void failuresSayWhy();
  void closingAnUnnamedGridOffersNoSave();
};

// Paint, type level1, Open, Ctrl+Z: the painted grid comes back without the name level1, so
// that Ctrl+S cannot put it into level1.trk.
void TrackSafetyTest::undoingAnOpenBringsBackTheNameTheGridHad() {
  Editor editor;
  const TrackGrid level1 = gridWith(100, kTexLadder);
  QVERIFY(writeFile(editor.path("level1.trk"), trackBytes(level1)));
  QVERIFY(editor.show());
  editor.choose("tex(1)");
  editor.paint(7);
  const TrackGrid painted = editor.grid();
  editor.sink().answer = SaveAnswer::kDiscard;  // dropped, and undo brings it back
  editor.openTrack(QStringLiteral("level1"));
  QCOMPARE(editor.grid(), level1);

  editor.undo();
  QCOMPARE(editor.grid(), painted);
  QCOMPARE(editor.fl()->currentText(), QString());
  QVERIFY(!editor.save()->isEnabled());
  ctrl(editor, Qt::Key_S);
  QCOMPARE(readAll(editor.path("level1.trk")), trackBytes(level1));

  editor.redo();
  QCOMPARE(editor.grid(), level1);
  QCOMPARE(editor.fl()->currentText(), QStringLiteral("level1"));
  QVERIFY(editor.opn()->isEnabled() && editor.save()->isEnabled());

  // A grid that came from a track goes back to that track's name.
  const TrackGrid level2 = gridWith(3, kTexStone);
  QVERIFY(writeFile(editor.path("level2.trk"), trackBytes(level2)));
  editor.paint(50);
  const TrackGrid edited = editor.grid();
  editor.openTrack(QStringLiteral("level2"));
  editor.undo();
  QCOMPARE(editor.grid(), edited);
  QCOMPARE(editor.fl()->currentText(), QStringLiteral("level1"));
  ctrl(editor, Qt::Key_S);  // its own track: no question
  QVERIFY(editor.sink().replace_asked.isEmpty());
  QCOMPARE(readAll(editor.path("level1.trk")), trackBytes(edited));
  QCOMPARE(readAll(editor.path("level2.trk")), trackBytes(level2));
  // Undoing a stroke leaves the name alone.
  editor.type(QStringLiteral("elsewhere"));
  editor.undo();
  QCOMPARE(editor.fl()->currentText(), QStringLiteral("elsewhere"));
}

void TrackSafetyTest::savingOverATrackTheGridDidNotComeFromAsksFirst() {
  Editor editor;
  const TrackGrid level7 = gridWith(70, kTexLadder);
  const TrackGrid other = gridWith(71, kTexStone);
  QVERIFY(writeFile(editor.path("level7.trk"), trackBytes(level7)));
  QVERIFY(writeFile(editor.path("other.trk"), trackBytes(other)));
  QVERIFY(editor.show());
  const QString question = QStringLiteral("Трек «level7» уже есть. Заменить его?");

  // Open, New (the grid belongs to no track), paint, Save as level7: asked, and Отмена
  // keeps the track.
  editor.openTrack(QStringLiteral("level7"));
  editor.click(editor.newButton());
  QCOMPARE(editor.fl()->currentText(), QString());
  editor.choose("obj(3)");
  editor.paint(5);
  editor.saveTrack(QStringLiteral("level7"));
  QCOMPARE(editor.sink().replace_asked, QStringList{question});
  QCOMPARE(readAll(editor.path("level7.trk")), trackBytes(level7));
  QVERIFY(editor.window().hasUnsavedChanges());
  QVERIFY(editor.messages().isEmpty());
  // Заменить replaces it; from then on the grid belongs to level7 and no more is asked.
  editor.sink().replace = true;
  editor.click(editor.save());
  QCOMPARE(editor.sink().replace_asked.size(), 2);
  QCOMPARE(readAll(editor.path("level7.trk")), trackBytes(editor.grid()));
  editor.paint(6);
  editor.click(editor.save());
  QCOMPARE(editor.sink().replace_asked.size(), 2);
  QCOMPARE(readAll(editor.path("level7.trk")), trackBytes(editor.grid()));

  // A name picked from the list and saved instead of opened.
  editor.sink().replace = false;
  editor.fl()->setFocus();
  editor.type(QString());
  QTest::keyClick(editor.fl(), Qt::Key_Down);  // the first listed name
  QTest::keyClick(editor.fl(), Qt::Key_Down);
  QCOMPARE(editor.fl()->currentText(), QStringLiteral("other"));
  editor.click(editor.save());
  QCOMPARE(editor.sink().replace_asked.last(),
           QStringLiteral("Трек «other» уже есть. Заменить его?"));
  QCOMPARE(readAll(editor.path("other.trk")), trackBytes(other));

  // Opened and saved back, and a name no track has: nothing asked.
  const qsizetype asked = editor.sink().replace_asked.size();
  editor.openTrack(QStringLiteral("other"));
  editor.paint(9);
  editor.click(editor.save());
  QCOMPARE(readAll(editor.path("other.trk")), trackBytes(editor.grid()));
  editor.saveTrack(QStringLiteral("brand new"));
  QCOMPARE(readAll(editor.path("brand new.trk")), trackBytes(editor.grid()));
  QCOMPARE(editor.sink().replace_asked.size(), asked);
  QVERIFY(editor.messages().isEmpty());
}

void TrackSafetyTest::answeringCancelToReplaceKeepsTheWindowOpen() {
  Editor editor;
  const TrackGrid kept = gridWith(1, kTexStone);
  QVERIFY(writeFile(editor.path("kept.trk"), trackBytes(kept)));
  QVERIFY(editor.show());
  editor.choose("tex(2)");
  editor.paint(2);
  editor.type(QStringLiteral("kept"));
  editor.sink().answer = SaveAnswer::kSave;
  QVERIFY(!editor.window().close());
  QCOMPARE(editor.sink().replace_asked, QStringList{"Трек «kept» уже есть. Заменить его?"});
  QCOMPARE(readAll(editor.path("kept.trk")), trackBytes(kept));
  editor.sink().replace = true;
  QVERIFY(editor.window().close());
  QCOMPARE(readAll(editor.path("kept.trk")), trackBytes(editor.grid()));
}

void TrackSafetyTest::replaceQuestionBoxSpeaksRussian() {
  MessageBoxSink sink;
  QString title;
  QString text;
  QStringList captions;
  QString default_caption;
  QTimer answerer;
  connect(&answerer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    title = box->windowTitle();
    text = box->text();
    for (QAbstractButton* button : box->buttons()) captions.append(button->text());
    default_caption = box->defaultButton()->text();
    QTest::keyClick(box, Qt::Key_Return);  // the default
  });
  answerer.start(10);
  QVERIFY(!sink.askToReplace(replaceTrackText(QStringLiteral("level7"))));
  QCOMPARE(title, QStringLiteral("DEEP VEIN - EDITOR"));
  QCOMPARE(text, QStringLiteral("Трек «level7» уже есть. Заменить его?"));
  captions.sort();
  QCOMPARE(captions, QStringList({"Заменить", "Отмена"}));
  QCOMPARE(default_caption, QStringLiteral("Отмена"));
  disconnect(&answerer, nullptr, nullptr, nullptr);
  connect(&answerer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    for (QAbstractButton* button : box->buttons()) {
      if (button->text() == QStringLiteral("Заменить")) button->click();
    }
  });
  QVERIFY(sink.askToReplace(replaceTrackText(QStringLiteral("x"))));

  // With no name, the question on closing has no Save, and Enter cancels.
  QMessageBox::StandardButtons buttons;
  disconnect(&answerer, nullptr, nullptr, nullptr);
  connect(&answerer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    text = box->text();
    buttons = box->standardButtons();
    QTest::keyClick(box, Qt::Key_Return);
  });
  QCOMPARE(sink.askToSave(discardUnnamedText(), false), SaveAnswer::kCancel);
  QCOMPARE(text, discardUnnamedText());
  QCOMPARE(buttons, QMessageBox::Discard | QMessageBox::Cancel);
}

// On a row of guards, a drag with "Игрок" places the player in the first cell and leaves the
// other fifteen guards where they stand.
void TrackSafetyTest::aPlayerStrokeKeepsItsBrush() {
  Editor editor;
  QVERIFY(editor.show());
  editor.choose("chrr(2)");
  drag(editor.level(), {cellCentre(5 * 16), cellCentre(5 * 16 + 15)});
  QCOMPARE(countCode(editor.grid().cells_chr, kChrGuard), 16);
  editor.choose("chrr(1)");
  drag(editor.level(), {cellCentre(5 * 16), cellCentre(5 * 16 + 15)});
  QCOMPARE(int(editor.grid().cells_chr[5 * 16]), int(kChrPlayer));
  QCOMPARE(countCode(editor.grid().cells_chr, kChrGuard), 15);
  QCOMPARE(editor.checkedOption(), QStringLiteral("chrr(0)"));
  QVERIFY(!editor.option("chrr(1)")->isEnabled());
  // The remove brush is chosen now: the next stroke removes.
  drag(editor.level(), {cellCentre(5 * 16 + 14), cellCentre(5 * 16 + 15)});
  QCOMPARE(countCode(editor.grid().cells_chr, kChrGuard), 13);
}

// A guard stroke across a row of hunters with 58 guards on the grid: two more guards, and
// the other hunters stay.
void TrackSafetyTest::aStrokeAtTheLimitPaintsNothingMore() {
  Editor editor;
  TrackGrid crowd;
  for (int i = 0; i < 58; ++i) crowd.cells_chr[i] = kChrGuard;
  for (int column = 0; column < 16; ++column) crowd.cells_chr[10 * 16 + column] = kChrHunter;
  QVERIFY(writeFile(editor.path("crowd.trk"), trackBytes(crowd)));
  QVERIFY(editor.show());
  editor.openTrack(QStringLiteral("crowd"));
  editor.choose("chrr(2)");
  drag(editor.level(), {cellCentre(10 * 16), cellCentre(10 * 16 + 15)});
  QCOMPARE(countCode(editor.grid().cells_chr, kChrGuard), 60);
  QCOMPARE(countCode(editor.grid().cells_chr, kChrHunter), 14);
  QCOMPARE(int(editor.grid().cells_chr[10 * 16 + 2]), int(kChrHunter));
  QCOMPARE(editor.checkedOption(), QStringLiteral("chrr(0)"));
  editor.undo();
  QCOMPARE(editor.grid(), crowd);
}

// Only regular files named "<track>.trk." and six letters or digits, of this user, older
// than a minute; nothing else of the folder.
void TrackSafetyTest::leftoversOfKilledSavesGoAtStart() {
  QTemporaryDir dir;
  const auto file = [&](const char* name) { return QDir(dir.path()).filePath(name); };
  struct Entry {
    const char* name;
    bool old;
    bool removed;
  };
  const Entry entries[] = {
      {"level1.trk.AbCdEf", true, true},   {"Шахта 2.trk.q1W2e3", true, true},
      {"level2.trk.AbCdEf", false, false}, {"level1.trk", true, false},
      {"level1.trk.AbCdE", true, false},   {"level1.trk.AbCdEfG", true, false},
      {"level1.trk.Ab-dEf", true, false},  {"notes.txt.AbCdEf", true, false},
      {".trk.AbCdEf", true, false},        {"Level1.TRK.AbCdEf", true, true},
      {" x.trk.AbCdEf", true, false},
  };
  const std::time_t two_minutes_ago = std::time(nullptr) - 120;
  for (const Entry& entry : entries) {
    QVERIFY(writeFile(file(entry.name), "x"));
    if (entry.old) {
      const utimbuf times{two_minutes_ago, two_minutes_ago};
      QVERIFY(utime(QFile::encodeName(file(entry.name)).constData(), &times) == 0);
    }
  }
  // A folder and a link of the pattern stay, and the link's target too.
  QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("dir.trk.AbCdEf")));
  QTemporaryDir outside;
  const QString target = QDir(outside.path()).filePath(QStringLiteral("precious"));
  QVERIFY(writeFile(target, "keep"));
  QVERIFY(QFile::link(target, file("link.trk.AbCdEf")));
  // Another user's file stays (possible to set up only as root).
  const bool as_root = geteuid() == 0;
  if (as_root) {
    QVERIFY(writeFile(file("theirs.trk.AbCdEf"), "x"));
    const utimbuf times{two_minutes_ago, two_minutes_ago};
    QVERIFY(utime(QFile::encodeName(file("theirs.trk.AbCdEf")).constData(), &times) == 0);
    QVERIFY(chown(QFile::encodeName(file("theirs.trk.AbCdEf")).constData(), 65534, 65534) == 0);
  }

  Editor editor(dir.path());
  for (const Entry& entry : entries) {
    QVERIFY2(QFileInfo::exists(file(entry.name)) != entry.removed, entry.name);
  }
  QVERIFY(QFileInfo(file("dir.trk.AbCdEf")).isDir());
  QVERIFY(QFileInfo(file("link.trk.AbCdEf")).isSymLink());
  QCOMPARE(readAll(target), QByteArray("keep"));
  if (as_root) QVERIFY(QFileInfo::exists(file("theirs.trk.AbCdEf")));
  QVERIFY(editor.messages().isEmpty());
}

// The message stays the system's; the reason comes below it. For Open, the name is typed
// while name.trk is a good track, which is then replaced by `what` before the click.
void TrackSafetyTest::failuresSayWhy_data() {
  QTest::addColumn<QString>("command");  // "open" or "save"
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("what");      // "bytes", "folder", "link" or "" (nothing)
  QTest::addColumn<QByteArray>("bytes");  // for "bytes"
  QTest::addColumn<QString>("reason");    // a part of the informative text
  const QByteArray good = trackBytes(TrackGrid{});
  QByteArray letter = good;
  letter[885 - 3] = 'P';
  QByteArray short_line = good;
  short_line.remove(885 - 18 * 5, 1);
  const QByteArray none;
  QTest::newRow("ends early") << "open"
                              << "t"
                              << "bytes" << good.left(21 + 18 * 12)
                              << "файл кончается раньше времени: в треке 50 строк, а здесь 14";
  QTest::newRow("not a digit") << "open"
                               << "t"
                               << "bytes" << letter << "в строке 50 не цифра";
  QTest::newRow("short line") << "open"
                              << "t"
                              << "bytes" << short_line << "строка 46 короче 16 знаков";
  QTest::newRow("a folder") << "open"
                            << "t"
                            << "folder" << none << "это папка, а не файл";
  QTest::newRow("a link out of the folder")
      << "open"
      << "t"
      << "link" << none << "ссылка ведёт за пределы папки программы";
  QTest::newRow("gone") << "open"
                        << "t"
                        << "" << none << "файла больше нет";
  QTest::newRow("forbidden character") << "save"
                                       << "a|b"
                                       << "" << none << "«|»";
  QTest::newRow("leading space") << "save"
                                 << " level"
                                 << "" << none << "пробел";
  QTest::newRow("save over a folder") << "save"
                                      << "t"
                                      << "folder" << none << "Is a directory";
}

void TrackSafetyTest::failuresSayWhy() {
  QFETCH(QString, command);
  QFETCH(QString, name);
  QFETCH(QString, what);
  QFETCH(QByteArray, bytes);
  QFETCH(QString, reason);
  Editor editor;
  const QString path = editor.path(name + ".trk");
  if (command == "open") {
    QVERIFY(writeFile(path, trackBytes(TrackGrid{})));
    editor.type(name);
    QVERIFY(editor.opn()->isEnabled());
    QVERIFY(QFile::remove(path));
  } else {
    editor.type(name);
  }
  QTemporaryDir outside;
  const QString target = QDir(outside.path()).filePath(QStringLiteral("t.trk"));
  if (what == "bytes") QVERIFY(writeFile(path, bytes));
  if (what == "folder") QVERIFY(QDir(editor.folder()).mkdir(name + ".trk"));
  if (what == "link") {
    QVERIFY(writeFile(target, trackBytes(TrackGrid{})));
    QVERIFY(QFile::link(target, path));
  }
  editor.click(command == "open" ? editor.opn() : editor.save());
  QCOMPARE(editor.messages(), QStringList{command == "open" ? openFailedText() : saveFailedText()});
  QVERIFY2(editor.sink().reasons.value(0).contains(reason, Qt::CaseInsensitive),
           qPrintable(editor.sink().reasons.value(0)));
}

void TrackSafetyTest::closingAnUnnamedGridOffersNoSave() {
  Editor editor;
  QVERIFY(editor.show());
  editor.choose("tex(1)");
  editor.paint(0);
  editor.sink().answer = SaveAnswer::kCancel;
  QVERIFY(!editor.window().close());
  QCOMPARE(editor.sink().offered_save, QList<bool>{false});
  editor.type(QStringLiteral("a|b"));  // a name no track can have is no name either
  QVERIFY(!editor.window().close());
  QCOMPARE(editor.sink().offered_save, QList<bool>({false, false}));
  editor.type(QStringLiteral("ok"));
  QVERIFY(!editor.window().close());
  QCOMPARE(editor.sink().offered_save, QList<bool>({false, false, true}));
  editor.sink().answer = SaveAnswer::kDiscard;
  editor.type(QString());
  QVERIFY(editor.window().close());
  QVERIFY(editor.messages().isEmpty());
  QCOMPARE(QDir(editor.folder()).entryList(QDir::Files), QStringList());
}

}  // namespace dv::test

QTEST_MAIN(dv::test::TrackSafetyTest)
#include "track_safety_test.moc"
