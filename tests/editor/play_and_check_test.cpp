// F5 and F6: the grid played in the game and checked by the solver, both run as processes
// from the programs folder on a scratch track outside the program folder. The solver is the
// real one; the game is a stand-in script that writes down what it was given.

#include <signal.h>
#include <sys/types.h>

#include <QDirIterator>
#include <QFileInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>
#include <cerrno>

#include "editor_fixture.hpp"
#include "level_check.hpp"
#include "play_session.hpp"

namespace dv {
namespace {

// Folder the fixture tracks are copied from; `editorOn` takes `<fixture>.trk` from here into the
// editor's own folder as `level.trk`.
const QString kFixtures = QStringLiteral(DV_PLAYTEST_FIXTURES);

// Writes its arguments, the track and the recording it was given beside itself; with a file
// "hold" there it stays until it is ended.
const char kStandInGame[] = R"(#!/bin/sh
here=$(dirname "$0")
printf '%s\n' "$@" > "$here/args"
cp "$2" "$here/track"
if [ "$3" = "--replay" ]; then cp "$4" "$here/recording"; fi
if [ -e "$here/hold" ]; then exec sleep 60; fi
exit 0
)";

// Signal 0 sends nothing and only asks whether the process exists, so this is true only for a
// positive pid that the kernel answers with ESRCH. A zombie child still exists for `kill`, so true
// also means the child has been reaped.
bool processGone(qint64 pid) {
  return pid > 0 && kill(static_cast<pid_t>(pid), 0) == -1 && errno == ESRCH;
}

// The files under `folder`, relative, sorted.
QStringList filesUnder(const QString& folder) {
  // Hidden files and every subfolder are listed too, so a scratch file or folder left anywhere
  // under `folder` makes a before/after comparison fail.
  QStringList files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) files << QDir(folder).relativeFilePath(it.next());
  // Sorting makes two listings of the same files compare equal whatever order the iterator walked
  // them in.
  files.sort();
  return files;
}

class PlayAndCheckTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir programs_;

  QString programsFile(const QString& name) const { return QDir(programs_.path()).filePath(name); }

  // An editor whose game and solver come from programs_, with `fixture` opened.
  std::unique_ptr<test::Editor> editorOn(const QString& fixture, int seconds = 20) {
    auto editor = std::make_unique<test::Editor>();
    editor->window().setProgramsFolder(programs_.path());
    // `seconds` is the check's time limit. The undecidable rows rely on it: with 1 the solver runs
    // out of time, and with the default 20 the check is still running when the test acts on it.
    editor->window().setCheckSeconds(seconds);
    // An empty fixture opens no track, so the editor works on its starting grid.
    if (!fixture.isEmpty()) {
      QFile::copy(QDir(kFixtures).filePath(fixture + QStringLiteral(".trk")),
                  editor->path(QStringLiteral("level.trk")));
      editor->openTrack(QStringLiteral("level"));
    }
    return editor;
  }

 private slots:
  // Runs once before all tests. The script is made executable by its owner only, which is enough
  // for the editor to start it as a process.
  void initTestCase() {
    QVERIFY(programs_.isValid());
    QVERIFY(test::writeFile(programsFile(QStringLiteral("DEEP_VEIN")), kStandInGame));
    QFile::setPermissions(programsFile(QStringLiteral("DEEP_VEIN")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // On Unix `QFile::link` makes a symbolic link, so the editor starts the real solver under the
    // name it expects.
    QVERIFY(QFile::link(QStringLiteral(DV_SOLVE_PATH), programsFile(QStringLiteral("dv_solve"))));
  }

  // Runs before each test function and each data row. Without it a stale `args` or `track` file
  // could pass a test whose game never started, and a leftover `hold` would keep every later game
  // running.
  void init() {
    for (const char* name : {"args", "track", "recording", "hold"}) {
      QFile::remove(programsFile(QString::fromLatin1(name)));
    }
  }

  void f5PlaysTheGridFromAScratchTrackOutsideTheProgramFolder() {
    auto editor = editorOn(QStringLiteral("winnable"));
    editor->choose("tex(1)");
    editor->paint(5 * 16 + 5);  // an unsaved change
    // Snapshot of the editor's folder, compared at the end to show that test-playing wrote nothing
    // there.
    const QStringList before = filesUnder(editor->folder());
    QVERIFY(editor->show());
    QTest::keyClick(&editor->window(), Qt::Key_F5);
    QVERIFY(editor->window().playSession() != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(editor->window().playSession() == nullptr, test::kWaitMs);

    // The script prints each argument followed by a line end, so splitting on line ends gives one
    // entry per argument plus a trailing empty one.
    const QStringList args =
        QString::fromUtf8(test::readAll(programsFile(QStringLiteral("args")))).split(u'\n');
    // --play, the track, --window, --log-folder, the scratch folder, the final line end
    QCOMPARE(args.size(), 6);
    QCOMPARE(args[0], QStringLiteral("--play"));
    QCOMPARE(args[2], QStringLiteral("--window"));
    QCOMPARE(args[3], QStringLiteral("--log-folder"));
    // The log folder passed to the game is the folder the scratch track sits in.
    QCOMPARE(args[4], QFileInfo(args[1]).path());
    const QString track = args[1];
    QVERIFY2(track.startsWith(QDir::tempPath() + u'/'), qPrintable(track));
    QVERIFY(!track.startsWith(editor->folder()));
    QCOMPARE(test::readAll(programsFile(QStringLiteral("track"))),
             QByteArray::fromStdString(writeTrack(editor->grid())));
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(QFileInfo(track).path()),
                             test::kWaitMs);         // removed when the game ended
    QCOMPARE(filesUnder(editor->folder()), before);  // nothing saved
    QVERIFY(editor->window().hasUnsavedChanges());
    QVERIFY(editor->messages().isEmpty());
  }

  void closingTheEditorEndsItsRunningTestPlay() {
    QVERIFY(test::writeFile(programsFile(QStringLiteral("hold")), ""));
    auto editor = editorOn(QStringLiteral("winnable"));
    QVERIFY(editor->show());
    QTest::keyClick(&editor->window(), Qt::Key_F5);
    const PlaySession* play = editor->window().playSession();
    QVERIFY(play != nullptr);
    // Once `track` exists the script has got past its `cp`, so the process has started and its pid
    // is known.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(programsFile(QStringLiteral("track"))),
                             test::kWaitMs);
    const qint64 pid = play->processId();
    const QString folder = QFileInfo(play->trackPath()).path();
    QTest::keyClick(&editor->window(), Qt::Key_F5);  // one test-play at a time
    QCOMPARE(editor->window().playSession(), play);
    // Destroying the editor must end the game and remove the scratch folder before the reset
    // returns. Both are checked immediately after, with no waiting.
    editor.reset();
    QVERIFY(processGone(pid));
    QVERIFY(!QFileInfo::exists(folder));
  }

  // One of them at a time: the other key starts nothing and the status bar says why.
  void aBusyToolSaysWhyInTheStatusBar_data() {
    // True starts a test-play with `hold`, so the game stays running. False starts a check on the
    // undecidable fixture, which is still running when the second command comes.
    QTest::addColumn<bool>("playing");  // else a check runs
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("note");
    QTest::newRow("F5 while playing") << true << int(Qt::Key_F5) << "Пробная игра уже идёт.";
    QTest::newRow("F6 while playing")
        << true << int(Qt::Key_F6) << "Идёт пробная игра: проверить уровень можно после неё.";
    QTest::newRow("F5 while checking")
        << false << int(Qt::Key_F5) << "Идёт проверка уровня: сыграть можно после неё.";
    QTest::newRow("F6 while checking") << false << int(Qt::Key_F6) << "Проверка уровня уже идёт.";
  }
  void aBusyToolSaysWhyInTheStatusBar() {
    QFETCH(bool, playing);
    QFETCH(int, key);
    QFETCH(QString, note);
    if (playing) QVERIFY(test::writeFile(programsFile(QStringLiteral("hold")), ""));
    auto editor = editorOn(QStringLiteral("undecidable"));
    auto* status = editor->window().findChild<QStatusBar*>(QStringLiteral("status"));
    QVERIFY(status != nullptr);
    QVERIFY(editor->show());
    QTest::keyClick(&editor->window(), playing ? Qt::Key_F5 : Qt::Key_F6);
    const PlaySession* play = editor->window().playSession();
    const LevelCheck* check = editor->window().levelCheck();
    QVERIFY(playing ? play != nullptr : check != nullptr);
    // The status bar is empty before the second command, so the note compared below can only come
    // from the refused command.
    QCOMPARE(status->currentMessage(), QString());
    // The progress dialog of a check holds the keys back from the window; the window's
    // commands are asked directly then.
    if (playing) {
      QTest::keyClick(&editor->window(), Qt::Key(key));
    } else if (key == Qt::Key_F5) {
      editor->window().playLevel();
    } else {
      editor->window().checkLevel();
    }
    QCOMPARE(status->currentMessage(), note);
    // The same session and check pointers show that the refused command neither restarted nor
    // ended the running one.
    QCOMPARE(editor->window().playSession(), play);
    QCOMPARE(editor->window().levelCheck(), check);
    QVERIFY(editor->messages().isEmpty());
    // No answer means the running check was not finished or answered by the refused command.
    QVERIFY(editor->sink().answers.isEmpty());
  }

  void aGameThatDoesNotStartIsReported() {
    auto editor = editorOn(QString());
    // The editor's own folder has no game in it, so starting the game fails. The failure is shown
    // as one message and no session is kept.
    editor->window().setProgramsFolder(editor->folder());  // no game there
    QVERIFY(editor->show());
    QTest::keyClick(&editor->window(), Qt::Key_F5);
    QTRY_COMPARE_WITH_TIMEOUT(editor->messages().size(), 1, test::kWaitMs);
    QVERIFY2(editor->messages()[0].startsWith(QStringLiteral("Пробная игра не удалась: ")),
             qPrintable(editor->messages()[0]));
    QVERIFY(editor->window().playSession() == nullptr);
  }

  void f6AnswersEachKindOfLevel_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("answer");
    // `offered` is whether the answer comes with an offer to replay the recording. Only the
    // winnable row has one. The undecidable row gets a 1 second limit, which its answer quotes as
    // "1 с".
    QTest::addColumn<bool>("offered");
    QTest::newRow("winnable") << "winnable" << 20
                              << "Уровень проходим: самое короткое прохождение — 18 шагов." << true;
    QTest::newRow("unwinnable") << "unwinnable" << 20
                                << "Уровень не пройти: ни до одного выхода игрок не доберётся "
                                   "никогда, даже без врагов (выход: столбец 15, строка 15)."
                                << false;
    QTest::newRow("undecidable") << "undecidable" << 1
                                 << "За 1 с проверка не успела ни найти прохождение, ни "
                                    "доказать, что его нет."
                                 << false;
  }
  void f6AnswersEachKindOfLevel() {
    QFETCH(QString, fixture);
    QFETCH(int, seconds);
    QFETCH(QString, answer);
    QFETCH(bool, offered);
    auto editor = editorOn(fixture, seconds);
    QVERIFY(editor->show());
    QTest::keyClick(&editor->window(), Qt::Key_F6);
    QVERIFY(editor->window().levelCheck() != nullptr);
    auto* dialog = editor->window().findChild<QProgressDialog*>(QStringLiteral("check"));
    QVERIFY(dialog != nullptr);
    // The real solver runs here, so the wait is longer than `test::kWaitMs`.
    QTRY_VERIFY_WITH_TIMEOUT(editor->sink().answers.size() == 1, 30000);
    QCOMPARE(editor->sink().answers[0], answer);
    // `offered_replay` runs alongside `answers`, one entry per answer.
    QCOMPARE(editor->sink().offered_replay[0], offered);
    QVERIFY(editor->messages().isEmpty());
    // The progress dialog and the check are both removed only after the answer is given.
    QTRY_VERIFY_WITH_TIMEOUT(
        editor->window().findChild<QProgressDialog*>(QStringLiteral("check")) == nullptr,
        test::kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(editor->window().levelCheck() == nullptr, test::kWaitMs);
    QVERIFY(editor->window().playSession() == nullptr);  // not chosen: nothing plays
  }

  void showPlaysTheFoundRecordingInTheGame() {
    auto editor = editorOn(QStringLiteral("winnable"));
    // The sink accepts the replay offer, so after the answer the editor starts the game with
    // `--replay` and the found recording.
    editor->sink().replay = true;
    QVERIFY(editor->show());
    QTest::keyClick(&editor->window(), Qt::Key_F6);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(programsFile(QStringLiteral("recording"))), 30000);
    const QStringList args =
        QString::fromUtf8(test::readAll(programsFile(QStringLiteral("args")))).split(u'\n');
    // Seven arguments plus the trailing empty entry.
    QCOMPARE(args.size(), 8);
    QCOMPARE(args[0], QStringLiteral("--play"));
    QCOMPARE(args[2], QStringLiteral("--replay"));
    QCOMPARE(args[4], QStringLiteral("--window"));
    QCOMPARE(args[5], QStringLiteral("--log-folder"));
    QCOMPARE(args[6], QFileInfo(args[1]).path());
    // The recording is written to the same scratch folder as the track.
    QCOMPARE(QFileInfo(args[3]).path(), QFileInfo(args[1]).path());
    QVERIFY(args[1].startsWith(QDir::tempPath() + u'/'));
    QCOMPARE(test::readAll(programsFile(QStringLiteral("track"))),
             QByteArray::fromStdString(writeTrack(editor->grid())));
    const QByteArray recording = test::readAll(programsFile(QStringLiteral("recording")));
    // The 18 steps match the winnable fixture's answer in `f6AnswersEachKindOfLevel`.
    QCOMPARE(recordingSteps(recording), 18);
    QTRY_VERIFY_WITH_TIMEOUT(editor->window().playSession() == nullptr, test::kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(QFileInfo(args[1]).path()), test::kWaitMs);
  }

  void cancellingStopsTheSolverAndAnswersNothing() {
    // The default 20 second limit keeps the solver busy on this level long enough to cancel it
    // mid-run.
    auto editor = editorOn(QStringLiteral("undecidable"));
    QVERIFY(editor->show());
    QTest::keyClick(&editor->window(), Qt::Key_F6);
    const LevelCheck* check = editor->window().levelCheck();
    QVERIFY(check != nullptr);
    // The pid is 0 until the solver process has started.
    QTRY_VERIFY_WITH_TIMEOUT(check->processId() > 0, test::kWaitMs);
    const qint64 pid = check->processId();
    const QString folder = check->scratch()->folder();
    auto* dialog = editor->window().findChild<QProgressDialog*>(QStringLiteral("check"));
    QVERIFY(dialog != nullptr && dialog->isVisible());
    // A count above zero shows the check has been running for some time before the cancel.
    QTRY_VERIFY_WITH_TIMEOUT(dialog->value() > 0, test::kWaitMs);  // the dialog counts the time
    QVERIFY(!processGone(pid));
    auto* cancel = dialog->findChild<QPushButton*>();
    QVERIFY(cancel != nullptr);
    QCOMPARE(cancel->text(), QStringLiteral("Отмена"));
    // The click alone must drop the check, end and reap the solver, and remove its scratch folder.
    // The lines after it check this at once.
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(editor->window().levelCheck() == nullptr);
    QVERIFY(processGone(pid));  // killed and reaped
    QVERIFY(!QFileInfo::exists(folder));
    // Gives any late signal from the ended process time to reach the sink. An answer arriving here
    // would show up in the checks below.
    QTest::qWait(200);
    QVERIFY(editor->sink().answers.isEmpty());
    QVERIFY(editor->messages().isEmpty());
  }

  void aTrackTheGameRejectsIsSaidSo() {
    auto editor = editorOn(QString());
    // Starts from the bytes of an empty grid. Four runs of 16 bytes are then overwritten with
    // character code 2.
    QByteArray bytes = QByteArray::fromStdString(writeTrack(TrackGrid{}));
    // 64 guards in the top rows of the character layer: the game loads at most 60.
    for (int row = 0; row < 4; ++row) bytes.replace(21 + 18 * (32 + row), 16, "2222222222222222");
    QVERIFY(test::writeFile(editor->path(QStringLiteral("crowd.trk")), bytes));
    editor->openTrack(QStringLiteral("crowd"));
    // Confirms the editor read all 64 code-2 characters, so the refusal comes from the game and
    // not from the editor.
    QCOMPARE(countCode(editor->grid().cells_chr, 2), 64);
    QVERIFY(editor->show());
    QTest::keyClick(&editor->window(), Qt::Key_F6);
    QTRY_VERIFY_WITH_TIMEOUT(editor->sink().answers.size() == 1, 30000);
    QVERIFY2(editor->sink().answers[0].startsWith(
                 QStringLiteral("Игра не может загрузить этот уровень: ")),
             qPrintable(editor->sink().answers[0]));
    // The game's reason, without the path of the scratch track.
    QCOMPARE(editor->sink().answers[0],
             QStringLiteral("Игра не может загрузить этот уровень: строка 38: больше 60 стражей"));
  }

#ifdef DV_GAME_PATH
  // The real game on a track it refuses: its report goes to the scratch folder, whose end
  // the editor reads to say why in its own message; the program folders get no errors.log.
  void aTrackTheGameRefusesInPlayIsSaidInTheEditorsMessage() {
    // A folder of its own for the real game, so an `errors.log` written beside the program would
    // show up there.
    QTemporaryDir game_folder;
    const QString game = QDir(game_folder.path()).filePath(QStringLiteral("DEEP_VEIN"));
    QVERIFY(QFile::copy(QStringLiteral(DV_GAME_PATH), game));
    auto editor = editorOn(QString());
    editor->window().setProgramsFolder(game_folder.path());
    QByteArray bytes = QByteArray::fromStdString(writeTrack(TrackGrid{}));
    for (int row = 0; row < 4; ++row) bytes.replace(21 + 18 * (32 + row), 16, "2222222222222222");
    QVERIFY(test::writeFile(editor->path(QStringLiteral("crowd.trk")), bytes));
    editor->openTrack(QStringLiteral("crowd"));
    QVERIFY(editor->show());
    // These variables are set only around the key press. The game process started by it inherits
    // them, and they are removed right after so later tests run without them.
    qputenv("SDL_VIDEODRIVER", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    qputenv("XDG_CACHE_HOME", QDir(game_folder.path()).filePath(QStringLiteral("cache")).toUtf8());
    QTest::keyClick(&editor->window(), Qt::Key_F5);
    qunsetenv("SDL_VIDEODRIVER");
    qunsetenv("SDL_AUDIODRIVER");
    qunsetenv("XDG_CACHE_HOME");
    const PlaySession* play = editor->window().playSession();
    QVERIFY(play != nullptr);
    // The game's report is expected in the scratch folder beside the track, the folder passed as
    // `--log-folder`.
    const QString log = QDir(QFileInfo(play->trackPath()).path()).filePath("errors.log");
    // The game waits in its error dialog; the designer would close it.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(log).size() > 0, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(play->processId() > 0, test::kWaitMs);
    // SIGTERM ends the game while it waits in its error dialog. The editor then reads the log's
    // end into its message and into `sink().reasons`.
    QCOMPARE(kill(static_cast<pid_t>(play->processId()), SIGTERM), 0);
    QTRY_VERIFY_WITH_TIMEOUT(editor->window().playSession() == nullptr, 10000);
    QCOMPARE(editor->messages(),
             QStringList{QStringLiteral("Пробная игра не удалась: игра сообщила об ошибке")});
    QCOMPARE(editor->sink().reasons,
             QStringList{QStringLiteral("9 - строка 38: больше 60 стражей")});
    QVERIFY(!QFileInfo::exists(QDir(game_folder.path()).filePath("errors.log")));
    QVERIFY(!QFileInfo::exists(editor->path(QStringLiteral("errors.log"))));
  }
#endif

  // An installed copy: games/deep-vein-editor beside games/deep-vein, the solver in the
  // package's private lib/deep-vein.
  void anInstalledCopyFindsTheProgramsUnderTheirInstalledNames() {
    // `root` plays the role of an install prefix with `games` and `lib/deep-vein` under it.
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("games")));
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("lib/deep-vein")));
    const QString games = QDir(root.path()).filePath(QStringLiteral("games"));
    const QString game = QDir(games).filePath(QStringLiteral("deep-vein"));
    QVERIFY(QFile::copy(programsFile(QStringLiteral("DEEP_VEIN")), game));
    // The editor is pointed only at `games`, so a check can succeed only if it finds the solver at
    // `../lib/deep-vein/dv_solve` from there.
    QVERIFY(QFile::link(QStringLiteral(DV_SOLVE_PATH),
                        QDir(root.path()).filePath(QStringLiteral("lib/deep-vein/dv_solve"))));
    auto editor = editorOn(QStringLiteral("winnable"));
    editor->window().setProgramsFolder(games);
    QVERIFY(editor->show());
    QTest::keyClick(&editor->window(), Qt::Key_F6);
    QTRY_VERIFY_WITH_TIMEOUT(editor->sink().answers.size() == 1, 30000);
    // A replay offer comes only with a winnable answer, which shows the solver was found and ran.
    QVERIFY(editor->sink().offered_replay[0]);
    QTRY_VERIFY_WITH_TIMEOUT(editor->window().levelCheck() == nullptr, test::kWaitMs);
    QVERIFY(editor->show());  // active again after the progress dialog
    QTest::keyClick(&editor->window(), Qt::Key_F5);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(QDir(games).filePath(QStringLiteral("track"))),
                             test::kWaitMs);
    QVERIFY(editor->messages().isEmpty());
  }

  // Russian plurals: 1 and 21 take "шаг", 3 and 64 take "шага", 5 and 12 take "шагов". The line
  // ends in "R\n" and in the 64-step row add no step.
  void theAnswerCountsStepsInRussian_data() {
    QTest::addColumn<QByteArray>("recording");
    QTest::addColumn<QString>("says");
    QTest::newRow("1") << QByteArray("R\n") << "— 1 шаг.";
    QTest::newRow("3 with a group") << QByteArray("R(LU)\n.") << "— 3 шага.";
    QTest::newRow("5") << QByteArray("RRRRR") << "— 5 шагов.";
    QTest::newRow("12") << QByteArray("RRRRRRRRRRRR") << "— 12 шагов.";
    QTest::newRow("21") << QByteArray(21, 'U') << "— 21 шаг.";
    QTest::newRow("64 wrapped") << QByteArray(64, 'L') + "\n"
                                << "— 64 шага.";
  }
  void theAnswerCountsStepsInRussian() {
    QFETCH(QByteArray, recording);
    QFETCH(QString, says);
    // Exit code 0, a normal exit and a non-empty recording give a winnable answer whose step count
    // comes from the recording.
    const CheckAnswer answer = readCheckAnswer(0, QProcess::NormalExit, recording, "found: ...");
    QCOMPARE(answer.outcome, CheckOutcome::kWinnable);
    QVERIFY2(checkAnswerText(answer, 20).endsWith(says), qPrintable(checkAnswerText(answer, 20)));
  }

  void solverEndsThatAreNoAnswerAreFailures() {
    // Each of these solver ends counts as a failure: exit 2 with a usage text, exit 0 with only a
    // line end as the recording, a crash even though a recording came, and the exit code 7.
    const CheckAnswer usage = readCheckAnswer(2, QProcess::NormalExit, "", "usage: dv_solve");
    QCOMPARE(usage.outcome, CheckOutcome::kFailed);
    QCOMPARE(readCheckAnswer(0, QProcess::NormalExit, "\n", "").outcome, CheckOutcome::kFailed);
    QCOMPARE(readCheckAnswer(0, QProcess::CrashExit, "R", "").outcome, CheckOutcome::kFailed);
    QCOMPARE(readCheckAnswer(7, QProcess::NormalExit, "", "").outcome, CheckOutcome::kFailed);
    QVERIFY(checkAnswerText(usage, 20).startsWith(QStringLiteral("Проверка не удалась: ")));
  }
};

}  // namespace
}  // namespace dv

// Builds `main`, which creates the application object and runs each private slot in turn. The
// `.moc` include is needed because the `Q_OBJECT` class is declared in this `.cpp`.
QTEST_MAIN(dv::PlayAndCheckTest)
#include "play_and_check_test.moc"
