// Track names: validity, the natural order, the folder search pattern, and which file a name
// stands for.
#include "track_names.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "support/name_order_cases.hpp"

namespace dv::test {

class TrackNamesTest : public QObject {
  Q_OBJECT

 private slots:
  void validNames_data();
  void validNames();
  void naturalOrder();
  void listingTakesRegularTrackFilesOnly();
  void listingShowsEveryNameInTheGamesByteOrder();
  void linksCountOnlyWhileTheyStayInTheFolder();
  void listingAnUnreadableFolderFails();
  void existenceIsAFolderSearch();
  void pathPrefersTheExactNameThenAnyCase();

 private:
  // Creates an empty file, or truncates one already there, by opening it for writing; the QFile
  // closes it when it goes out of scope.
  static void touch(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
  }
};

// Each row pairs a name with whether isValidTrackName accepts it. Names may start with a dot, hold
// inner blanks, punctuation and non-ASCII letters. They may not be empty, start or end with
// whitespace of any kind (tab, no-break space), be "." or "..", hold a separator, a NUL, the
// characters of the loop, or the replacement character.
void TrackNamesTest::validNames_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("valid");
  QTest::newRow("plain") << QStringLiteral("level1") << true;
  QTest::newRow("Cyrillic and blanks") << QStringLiteral("Шахта 2") << true;
  QTest::newRow("starts with a dot") << QStringLiteral(".hidden") << true;
  QTest::newRow("three dots") << QStringLiteral("...") << true;
  QTest::newRow("punctuation") << QStringLiteral("a-b_c (2), d;e'f!") << true;
  QTest::newRow("inner blanks") << QStringLiteral("a  b") << true;
  QTest::newRow("empty") << QString() << false;
  QTest::newRow("only spaces") << QStringLiteral("   ") << false;
  QTest::newRow("leading space") << QStringLiteral(" level1") << false;
  QTest::newRow("trailing space") << QStringLiteral("level1 ") << false;
  QTest::newRow("trailing tab") << QStringLiteral("level1\t") << false;
  QTest::newRow("leading no-break space") << (QChar(0x00A0) + QStringLiteral("x")) << false;
  QTest::newRow("dot") << QStringLiteral(".") << false;
  QTest::newRow("dot dot") << QStringLiteral("..") << false;
  QTest::newRow("slash") << QStringLiteral("../x") << false;
  QTest::newRow("backslash") << QStringLiteral("a\\b") << false;
  QTest::newRow("NUL") << (QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b")) << false;
  // addRow formats the row title with %s, so each character gets a row of its own, e.g. "holds *"
  // with the name "a*".
  for (const char* c : {"*", "?", "<", ">", ":", "\"", "|"}) {
    QTest::addRow("holds %s", c) << (QStringLiteral("a") + QString::fromLatin1(c)) << false;
  }
  // The listing puts this character in place of bytes that are not UTF-8, so a name shown that way
  // is not a valid name to type back.
  QTest::newRow("replacement character")
      << (QStringLiteral("caf") + QChar(QChar::ReplacementCharacter)) << false;
}

void TrackNamesTest::validNames() {
  QFETCH(QString, name);
  QFETCH(bool, valid);
  QCOMPARE(isValidTrackName(name), valid);
}

// Every ordered pair is compared, i == j included, so naturalLess must be strict: false for equal
// names and true in exactly one direction for different ones. A failure quotes both names.
void TrackNamesTest::naturalOrder() {
  // The game's order, on the bytes the folder holds (the table both programs share).
  const auto& names = namesInOrder();
  for (std::size_t i = 0; i < names.size(); ++i) {
    for (std::size_t j = 0; j < names.size(); ++j) {
      // Built from an explicit length, so each entry's bytes are taken whole.
      const QByteArray a(names[i].data(), static_cast<qsizetype>(names[i].size()));
      const QByteArray b(names[j].data(), static_cast<qsizetype>(names[j].size()));
      if (naturalLess(a, b) != (i < j)) QFAIL(qPrintable("\"" + a + "\" / \"" + b + "\""));
    }
  }
  // The same order on the UTF-8 bytes of names as the list shows them.
  QVERIFY(naturalLess(QStringLiteral("a"), QStringLiteral("a0")));
  // Both digit runs are zero, so their values tie and the shorter run comes first.
  QVERIFY(naturalLess(QStringLiteral("a00"), QStringLiteral("a000")));
  // Only ASCII letters ignore case; other characters go by their UTF-8 bytes.
  QVERIFY(naturalLess(QStringLiteral("Шахта"), QStringLiteral("шахта")));
  // The Cyrillic letter's UTF-8 bytes all lie above the ASCII range, so it sorts after any
  // ASCII-only name.
  QVERIFY(naturalLess(QStringLiteral("zz"), QStringLiteral("Ё")));
  // Exactly one direction holds: case is ignored for ASCII letters, but "A" and "a" are still not
  // equal, so the order stays total.
  QVERIFY(naturalLess(QStringLiteral("A"), QStringLiteral("a")) !=
          naturalLess(QStringLiteral("a"), QStringLiteral("A")));
}

// Kept: regular files whose extension matches ".trk" in any case, listed without it, and a link to
// such a file in the folder. Left out: "x.txt", the folder "sub.trk" and the dead link. "level3"
// comes before "level12", so digit runs compare by value.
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
  // searched tells that the folder was read; names holds the listed names in the game's order.
  const TrackList list = listTracks(dir.path());
  QVERIFY(list.searched);
  // Whole file names are ordered: "b-2.trk" comes before "b.trk" as '-' comes before '.'.
  // The game plays ".trk" too, so it keeps its place, with an empty name.
  QCOMPARE(list.names, QStringList({"", "a", "b-2", "b", "level3", "level12", "link"}));
}

// The editor's list is the game's level numbering: file names that are not UTF-8, or that
// no track name may hold, are listed all the same, in the order of their bytes.
void TrackNamesTest::listingShowsEveryNameInTheGamesByteOrder() {
  QTemporaryDir dir;
  // The folder path as local 8-bit bytes, so raw name bytes can be appended to it.
  const QByteArray folder = QFile::encodeName(dir.path());
  const QByteArray names[] = {"caf\xe9.trk",  // Latin-1, not UTF-8
                              "cafe.trk",    "caf\xc3\xa9.trk", "a*b.trk",      "level10.trk",
                              "level9.trk",  "x\\y.trk",        "\xff\xfe.TRK", "x.tr\xe2\x84\xaa"};
  for (const QByteArray& name : names) {
    // Made through POSIX open with a byte path, so each name reaches the file system exactly as
    // written here.
    const int fd = ::open((folder + '/' + name).constData(), O_CREAT | O_WRONLY, 0644);
    QVERIFY(fd >= 0);
    ::close(fd);
  }
  const TrackList list = listTracks(dir.path());
  QVERIFY(list.searched);
  // Names that do not decode as UTF-8 show replacement characters. The order is still that of the
  // raw bytes. "a*b" and "x\\y" are listed though isValidTrackName refuses them, and an upper-case
  // ".TRK" still counts.
  const QChar bad = QChar::ReplacementCharacter;
  // "x.tr" + KELVIN SIGN does not end in an ASCII ".trk": the game leaves it out.
  const QStringList expected = {
      QStringLiteral("a*b"),       QStringLiteral("cafe"),   QStringLiteral("caf") + QChar(0xe9),
      QStringLiteral("caf") + bad, QStringLiteral("level9"), QStringLiteral("level10"),
      QStringLiteral("x\\y"),      QString(bad) + bad};
  QCOMPARE(list.names, expected);
}

// A link counts only when its target, followed to the end, is a regular file inside the folder or
// one of its subfolders. A link that leaves the folder and comes back ("roundabout") counts. Links
// that point outside, are dead, chain to a link that points outside, or lead to a folder do not.
void TrackNamesTest::linksCountOnlyWhileTheyStayInTheFolder() {
  QTemporaryDir outer;
  const QDir root(outer.path());
  QVERIFY(root.mkpath(QStringLiteral("bin/sub")));
  const QDir folder(root.filePath(QStringLiteral("bin")));
  touch(root.filePath(QStringLiteral("away.trk")));
  touch(folder.filePath(QStringLiteral("real.trk")));
  touch(folder.filePath(QStringLiteral("sub/deep.trk")));
  // Relative targets resolve against the link's own folder, bin, so "../away.trk" lands in the
  // outer folder.
  const std::pair<const char*, QString> links[] = {
      {"out.trk", root.filePath(QStringLiteral("away.trk"))},
      {"dotdot.trk", QStringLiteral("../away.trk")},
      {"dead.trk", QStringLiteral("missing.trk")},
      {"deadout.trk", root.filePath(QStringLiteral("missing.trk"))},
      {"in.trk", QStringLiteral("real.trk")},
      {"roundabout.trk", QStringLiteral("../bin/real.trk")},
      {"nested.trk", QStringLiteral("sub/deep.trk")},
      {"chain.trk", QStringLiteral("out.trk")},
      {"subdir.trk", QStringLiteral("sub")},
  };
  for (const auto& [name, target] : links) {
    QVERIFY(QFile::link(target, folder.filePath(QString::fromLatin1(name))));
  }
  const QString bin = folder.path();
  QCOMPARE(listTracks(bin).names, QStringList({"in", "nested", "real", "roundabout"}));
  // "OUT" matches "out.trk" only by ignoring case, and is still refused by the same folder rule.
  for (const char* refused : {"out", "dotdot", "dead", "deadout", "chain", "OUT"}) {
    QVERIFY2(!trackExists(bin, QString::fromLatin1(refused)), refused);
  }
  for (const char* refused : {"out", "dotdot", "dead", "deadout", "chain"}) {
    // trackPath gives an empty string for these links, as it does for names it rejects.
    QVERIFY2(trackPath(bin, QString::fromLatin1(refused)).isEmpty(), refused);
  }
  QVERIFY(trackExists(bin, QStringLiteral("in")));
  // Found by ignoring case, through a link into the subfolder.
  QVERIFY(trackExists(bin, QStringLiteral("NESTED")));
  QVERIFY(!trackExists(bin, QStringLiteral("subdir")));
  // A link inside the folder stands for the file it leads to.
  const QString real = QFileInfo(folder.filePath(QStringLiteral("real.trk"))).canonicalFilePath();
  QCOMPARE(trackPath(bin, QStringLiteral("in")), real);
  QCOMPARE(trackPath(bin, QStringLiteral("Roundabout")), real);
  // The folder itself reached through a link is still the folder.
  QVERIFY(QFile::link(bin, root.filePath(QStringLiteral("alias"))));
  QCOMPARE(listTracks(root.filePath(QStringLiteral("alias"))).names,
           QStringList({"in", "nested", "real", "roundabout"}));
}

// A missing path and a regular file both give searched == false, which lets a caller tell a folder
// it could not read from an empty one.
void TrackNamesTest::listingAnUnreadableFolderFails() {
  QTemporaryDir dir;
  const TrackList missing = listTracks(QDir(dir.path()).filePath(QStringLiteral("nope")));
  QVERIFY(!missing.searched);
  QVERIFY(missing.names.isEmpty());
  const QString file = QDir(dir.path()).filePath(QStringLiteral("plain"));
  touch(file);
  QVERIFY(!listTracks(file).searched);
}

// Existence matches the whole name plus the extension, ignoring case. It does not match a prefix,
// takes wildcard characters literally, counts only regular files, and is false for an empty name.
void TrackNamesTest::existenceIsAFolderSearch() {
  QTemporaryDir dir;
  const QDir folder(dir.path());
  touch(folder.filePath(QStringLiteral("Mine.trk")));
  QVERIFY(folder.mkdir(QStringLiteral("cave.trk")));
  QVERIFY(trackExists(dir.path(), QStringLiteral("Mine")));
  QVERIFY(trackExists(dir.path(), QStringLiteral("mINE")));
  QVERIFY(!trackExists(dir.path(), QStringLiteral("M*")));  // no wildcards in a name
  QVERIFY(!trackExists(dir.path(), QStringLiteral("?ine")));
  QVERIFY(!trackExists(dir.path(), QStringLiteral("cave")));  // a folder is no track
  QVERIFY(!trackExists(dir.path(), QStringLiteral("Min")));
  // The name is given without its extension; "Mine.trk" is not matched against "Mine.trk".
  QVERIFY(!trackExists(dir.path(), QStringLiteral("Mine.trk")));
  QVERIFY(!trackExists(dir.path(), QString()));
}

// With "deep.trk" and "DEEP.TRK" both present, an exact match wins. "Deep" matches neither exactly
// and gets "DEEP.TRK".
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
  // A valid name with no file still gets a path: the name plus ".trk" in the folder.
  QCOMPARE(trackPath(dir.path(), QStringLiteral("new")), folder.filePath("new.trk"));
  // Names that are not valid get an empty string, even when a file would match them.
  QCOMPARE(trackPath(dir.path(), QStringLiteral("o*")), QString());
  QCOMPARE(trackPath(dir.path(), QStringLiteral("../deep")), QString());
}

}  // namespace dv::test

// The tests need no widgets, so a QCoreApplication runs them.
QTEST_GUILESS_MAIN(dv::test::TrackNamesTest)
#include "track_names_test.moc"
