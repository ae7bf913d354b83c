// The scratch folders of killed editors go at the next start: a folder is removed exactly
// when no running process holds it, never through a link, never another's.
#include "scratch_folders.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "editor_fixture.hpp"
#include "scratch_track.hpp"

namespace dv::test {

namespace {

// A folder `name` in `root` with a file in it.
QString makeFolder(const QString& root, const QString& name) {
  const QString path = QDir(root).filePath(name);
  QDir().mkpath(path);
  writeFile(QDir(path).filePath(QStringLiteral("level.trk")), "x");
  return path;
}

// A child process that holds `path` as an editor does, until it is killed; its pid once the
// lock is taken, or -1.
pid_t holdInChild(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    const int fd = open(name.constData(), O_RDONLY | O_DIRECTORY);
    const char ok = fd >= 0 && flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
    (void)!write(ready[1], &ok, 1);
    for (;;) pause();
  }
  close(ready[1]);
  char ok = 'n';
  const bool read_one = read(ready[0], &ok, 1) == 1;
  close(ready[0]);
  return read_one && ok == 'y' ? pid : -1;
}

}  // namespace

class ScratchFoldersTest : public QObject {
  Q_OBJECT

 private slots:
  void onlyUnheldFoldersGo();
  void aKilledHolderLeavesItsFolderToGo();
  void aScratchTrackHoldsItsFolderUntilItGoes();
};

void ScratchFoldersTest::onlyUnheldFoldersGo() {
  QTemporaryDir temp;
  QVERIFY(temp.isValid());
  const QString stale = makeFolder(temp.path(), QStringLiteral("deep-vein-editor-AAAAAA"));
  const QString held = makeFolder(temp.path(), QStringLiteral("deep-vein-editor-BBBBBB"));
  const QString other = makeFolder(temp.path(), QStringLiteral("deep-vein-game-CCCCCC"));
  const QString target = makeFolder(temp.path(), QStringLiteral("kept"));
  QVERIFY(QFile::link(target, QDir(temp.path()).filePath(QStringLiteral("deep-vein-editor-link"))));
  const ScratchHold hold(held);
  QVERIFY(hold.held());

  QCOMPARE(removeStaleScratchFolders(temp.path()), 1);
  QVERIFY(!QFileInfo::exists(stale));
  QVERIFY(QFileInfo::exists(QDir(held).filePath(QStringLiteral("level.trk"))));
  QVERIFY(QFileInfo::exists(other));
  QVERIFY(QFileInfo::exists(QDir(target).filePath(QStringLiteral("level.trk"))));
  QVERIFY(
      QFileInfo(QDir(temp.path()).filePath(QStringLiteral("deep-vein-editor-link"))).isSymLink());
  QCOMPARE(removeStaleScratchFolders(temp.path()), 0);
}

// kill -9 of the holder lets go of the lock: the next start removes the folder.
void ScratchFoldersTest::aKilledHolderLeavesItsFolderToGo() {
  QTemporaryDir temp;
  QVERIFY(temp.isValid());
  const QString folder = makeFolder(temp.path(), QStringLiteral("deep-vein-editor-DDDDDD"));
  const pid_t pid = holdInChild(folder);
  QVERIFY(pid > 0);
  QCOMPARE(removeStaleScratchFolders(temp.path()), 0);
  QVERIFY(QFileInfo::exists(folder));
  QCOMPARE(kill(pid, SIGKILL), 0);
  int status = 0;
  QCOMPARE(waitpid(pid, &status, 0), pid);
  QCOMPARE(removeStaleScratchFolders(temp.path()), 1);
  QVERIFY(!QFileInfo::exists(folder));
}

// A scratch track's folder outlives a sweep while the track lives, and goes with it.
// The system's temporary folder is a private one here, so that no other program's scratch
// folder is touched.
void ScratchFoldersTest::aScratchTrackHoldsItsFolderUntilItGoes() {
  QTemporaryDir temp;
  QVERIFY(temp.isValid());
  const QByteArray old_tmpdir = qgetenv("TMPDIR");
  qputenv("TMPDIR", QFile::encodeName(temp.path()));
  QCOMPARE(QDir::tempPath(), temp.path());
  QString folder;
  {
    const ScratchTrack scratch{TrackGrid{}};
    QVERIFY(scratch.ok());
    folder = scratch.folder();
    QVERIFY(QFileInfo(folder).fileName().startsWith(QString::fromLatin1(kScratchPrefix)));
    QCOMPARE(QFileInfo(folder).path(), temp.path());
    QCOMPARE(removeStaleScratchFolders(temp.path()), 0);
    QVERIFY(QFileInfo::exists(scratch.trackPath()));
  }
  QVERIFY(!QFileInfo::exists(folder));
  if (old_tmpdir.isEmpty()) {
    qunsetenv("TMPDIR");
  } else {
    qputenv("TMPDIR", old_tmpdir);
  }
}

}  // namespace dv::test

QTEST_MAIN(dv::test::ScratchFoldersTest)
#include "scratch_folders_test.moc"
