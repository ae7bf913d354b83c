// Every track the editor saves is one the game reads: random painting sessions are saved
// through the window and each file is played by the game's own rules runner, dv_replay, as a
// separate process.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include "editor_fixture.hpp"

#ifndef DV_REPLAY_PATH
#error "DV_REPLAY_PATH must name the dv_replay executable"
#endif

namespace dv::test {

namespace {

const char* const kOptions[] = {"tex(0)",  "tex(1)",  "tex(2)",  "obj(0)", "obj(1)",
                                "obj(2)",  "obj(3)",  "obj(4)",  "obj(5)", "obj(6)",
                                "chrr(0)", "chrr(1)", "chrr(2)", "chrr(3)"};

// Runs dv_replay on `track` with no keys; empty when the game read it, else what went wrong.
QString replayProblem(const QString& track) {
  QProcess replay;
  replay.start(QStringLiteral(DV_REPLAY_PATH), {track, QStringLiteral(".")});
  if (!replay.waitForFinished(30000)) return QStringLiteral("dv_replay did not finish");
  const QString out = QString::fromUtf8(replay.readAllStandardOutput());
  if (replay.exitStatus() != QProcess::NormalExit || replay.exitCode() != 0) {
    return QStringLiteral("exit %1: %2").arg(replay.exitCode()).arg(out);
  }
  const QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
  for (const QString& line : lines) {
    if (line.startsWith(QStringLiteral("{\"error\""))) return line;
  }
  if (lines.isEmpty() || !lines.back().startsWith(QStringLiteral("{\"result\""))) {
    return QStringLiteral("no result line: ") + out;
  }
  return {};
}

}  // namespace

class SavedTracksPlayTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void randomPaintedTracksLoadInTheGame();
  void crowdedTracksLoadInTheGame();
};

void SavedTracksPlayTest::initTestCase() {
  const QFileInfo replay(QStringLiteral(DV_REPLAY_PATH));
  QVERIFY2(replay.isExecutable(), "dv_replay is not built at " DV_REPLAY_PATH);
}

void SavedTracksPlayTest::randomPaintedTracksLoadInTheGame() {
  QRandomGenerator rng(20240611);
  Editor editor;
  for (int track = 0; track < 25; ++track) {
    editor.click(editor.newButton());
    const int clicks = rng.bounded(600);
    for (int k = 0; k < clicks; ++k) {
      if (rng.bounded(6) == 0) {
        QRadioButton* option = editor.option(kOptions[rng.bounded(14)]);
        if (option->isEnabled()) option->click();
      }
      editor.paint(rng.bounded(256), rng.bounded(8) == 0 ? Qt::RightButton : Qt::LeftButton);
    }
    const QString name = QStringLiteral("random%1").arg(track);
    editor.saveTrack(name);
    QVERIFY(editor.messages().isEmpty());
    const QString path = editor.path(name + QStringLiteral(".trk"));
    QCOMPARE(QFileInfo(path).size(), 885);
    const QString problem = replayProblem(path);
    QVERIFY2(problem.isEmpty(), qPrintable(name + QStringLiteral(": ") + problem));
  }
}

// Painting a character into every cell runs into the limits the game reads.
void SavedTracksPlayTest::crowdedTracksLoadInTheGame() {
  Editor editor;
  for (const char* brush : {"chrr(2)", "chrr(3)"}) {
    editor.click(editor.newButton());
    editor.option(brush)->click();
    for (int cell = 0; cell < 256; ++cell) editor.paint(cell);
    editor.option("chrr(1)")->click();
    editor.paint(255);
    const QString name = QString::fromLatin1(brush).mid(5, 1);
    editor.saveTrack(name);
    const QString problem = replayProblem(editor.path(name + QStringLiteral(".trk")));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
  }
  QVERIFY(editor.messages().isEmpty());
}

}  // namespace dv::test

QTEST_MAIN(dv::test::SavedTracksPlayTest)
#include "saved_tracks_play_test.moc"
