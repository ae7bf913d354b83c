// Track names: validity, the natural order, the folder search pattern, and which file a name
// stands for.
#include "track_names.hpp"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace dv::test {

class TrackNamesTest : public QObject {
  Q_OBJECT

 private slots:
  void validNames_data();
  void validNames();
  void naturalOrder();
  void wildcards_data();
  void wildcards();
  void listingTakesRegularTrackFilesOnly();
  void listingAnUnreadableFolderFails();
  void existenceIsAFolderSearch();
  void pathPrefersTheExactNameThenAnyCase();

 private:
  static void touch(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
  }
};

void TrackNamesTest::validNames_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("valid");
  QTest::newRow("plain") << QStringLiteral("level1") << true;
  QTest::newRow("Cyrillic and blanks") << QStringLiteral("Шахта 2") << true;
  QTest::newRow("starts with a dot") << QStringLiteral(".hidden") << true;
  QTest::newRow("three dots") << QStringLiteral("...") << true;
  QTest::newRow("wildcards") << QStringLiteral("a*?") << true;
  QTest::newRow("empty") << QString() << false;
  QTest::newRow("dot") << QStringLiteral(".") << false;
  QTest::newRow("dot dot") << QStringLiteral("..") << false;
  QTest::newRow("slash") << QStringLiteral("../x") << false;
  QTest::newRow("backslash") << QStringLiteral("a\\b") << false;
  QTest::newRow("NUL") << (QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b")) << false;
}

void TrackNamesTest::validNames() {
  QFETCH(QString, name);
  QFETCH(bool, valid);
  QCOMPARE(isValidTrackName(name), valid);
}

void TrackNamesTest::naturalOrder() {
  QStringList names = {"level10", "Level2", "level1", "b",  "a10b", "a9b", "A",
                       "a01",     "a1",     "x",      "10", "9",    "z0"};
  std::sort(names.begin(), names.end(), naturalLess);
  const QStringList expected = {"9", "10",     "A",      "a01",     "a1", "a9b", "a10b",
                                "b", "level1", "Level2", "level10", "x",  "z0"};
  QCOMPARE(names, expected);
  // A strict weak order: never both ways, never a name before itself.
  for (const QString& a : names) {
    QVERIFY(!naturalLess(a, a));
    for (const QString& b : names) QVERIFY(!(naturalLess(a, b) && naturalLess(b, a)));
  }
  QVERIFY(naturalLess(QStringLiteral("a"), QStringLiteral("a0")));
  QVERIFY(naturalLess(QStringLiteral("a00"), QStringLiteral("a000")));
  // Only ASCII letters ignore case; other characters go by their UTF-8 bytes.
  QVERIFY(naturalLess(QStringLiteral("Шахта"), QStringLiteral("шахта")));
  QVERIFY(naturalLess(QStringLiteral("zz"), QStringLiteral("Ё")));
  QVERIFY(naturalLess(QStringLiteral("A"), QStringLiteral("a")) !=
          naturalLess(QStringLiteral("a"), QStringLiteral("A")));
}

void TrackNamesTest::wildcards_data() {
  QTest::addColumn<QString>("pattern");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("match");
  const auto row = [](const char* p, const char* t, bool m) {
    QTest::addRow("%s ~ %s", p, t) << QString::fromUtf8(p) << QString::fromUtf8(t) << m;
  };
  row("a.trk", "a.trk", true);
  row("a.trk", "A.TRK", true);
  row("шахта.trk", "ШАХТА.trk", true);
  row("a.trk", "ab.trk", false);
  row("*.trk", "x.trk", true);
  row("*.trk", ".trk", true);
  row("*.trk", "x.trk.bak", false);
  row("l?vel.trk", "level.trk", true);
  row("l?vel.trk", "lvel.trk", false);
  row("*e*e*.trk", "level.trk", true);
  row("*e*e*e*.trk", "level.trk", false);
  row("**", "", true);
  row("?", "", false);
  row("a*", "a", true);
}

void TrackNamesTest::wildcards() {
  QFETCH(QString, pattern);
  QFETCH(QString, text);
  QFETCH(bool, match);
  QCOMPARE(wildcardMatch(pattern, text), match);
}

void TrackNamesTest::listingTakesRegularTrackFilesOnly() {
  QTemporaryDir dir;
  const QDir folder(dir.path());
  for (const char* name :
       {"b.trk", "a.TrK", "level12.trk", "level3.trk", ".trk", "x.txt", "b-2.trk"}) {
    touch(folder.filePath(QString::fromLatin1(name)));
  }
  QVERIFY(folder.mkdir(QStringLiteral("sub.trk")));
  QVERIFY(QFile::link(folder.filePath(QStringLiteral("b.trk")), folder.filePath("link.trk")));
  QVERIFY(QFile::link(folder.filePath(QStringLiteral("none")), folder.filePath("dead.trk")));
  const TrackList list = listTracks(dir.path());
  QVERIFY(list.searched);
  // Whole file names are ordered: "b-2.trk" comes before "b.trk" as '-' comes before '.'.
  QCOMPARE(list.names, QStringList({"a", "b-2", "b", "level3", "level12", "link"}));
}

void TrackNamesTest::listingAnUnreadableFolderFails() {
  QTemporaryDir dir;
  const TrackList missing = listTracks(QDir(dir.path()).filePath(QStringLiteral("nope")));
  QVERIFY(!missing.searched);
  QVERIFY(missing.names.isEmpty());
  const QString file = QDir(dir.path()).filePath(QStringLiteral("plain"));
  touch(file);
  QVERIFY(!listTracks(file).searched);
}

void TrackNamesTest::existenceIsAFolderSearch() {
  QTemporaryDir dir;
  const QDir folder(dir.path());
  touch(folder.filePath(QStringLiteral("Mine.trk")));
  QVERIFY(folder.mkdir(QStringLiteral("cave.trk")));
  QVERIFY(trackExists(dir.path(), QStringLiteral("Mine")));
  QVERIFY(trackExists(dir.path(), QStringLiteral("mINE")));
  QVERIFY(trackExists(dir.path(), QStringLiteral("M*")));
  QVERIFY(trackExists(dir.path(), QStringLiteral("?ine")));
  QVERIFY(!trackExists(dir.path(), QStringLiteral("cave")));  // a folder is no track
  QVERIFY(!trackExists(dir.path(), QStringLiteral("Min")));
  QVERIFY(!trackExists(dir.path(), QStringLiteral("Mine.trk")));
  QVERIFY(!trackExists(dir.path(), QString()));
}

void TrackNamesTest::pathPrefersTheExactNameThenAnyCase() {
  QTemporaryDir dir;
  const QDir folder(dir.path());
  touch(folder.filePath(QStringLiteral("deep.trk")));
  touch(folder.filePath(QStringLiteral("DEEP.TRK")));
  touch(folder.filePath(QStringLiteral("Only.Trk")));
  QCOMPARE(trackPath(dir.path(), QStringLiteral("deep")), folder.filePath("deep.trk"));
  QCOMPARE(trackPath(dir.path(), QStringLiteral("DEEP")), folder.filePath("DEEP.TRK"));
  QCOMPARE(trackPath(dir.path(), QStringLiteral("Deep")), folder.filePath("DEEP.TRK"));
  QCOMPARE(trackPath(dir.path(), QStringLiteral("only")), folder.filePath("Only.Trk"));
  QCOMPARE(trackPath(dir.path(), QStringLiteral("new")), folder.filePath("new.trk"));
  QCOMPARE(trackPath(dir.path(), QStringLiteral("o*")), folder.filePath("o*.trk"));
  QCOMPARE(trackPath(dir.path(), QStringLiteral("../deep")), QString());
}

}  // namespace dv::test

QTEST_GUILESS_MAIN(dv::test::TrackNamesTest)
#include "track_names_test.moc"
