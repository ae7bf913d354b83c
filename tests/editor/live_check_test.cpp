// The live check: the real solver run in the background after every change of the grid, its
// answer in the status bar, a run made stale by a change killed with its scratch folder, and
// the found route drawn over the grid with F7. Fixtures of tests/playtest.

#include "live_check.hpp"

#include <signal.h>
#include <sys/types.h>

#include <QFileInfo>
#include <QLabel>
#include <QToolButton>
#include <cerrno>

#include "editor_fixture.hpp"

namespace dv {
namespace {

const QString kFixtures = QStringLiteral(DV_PLAYTEST_FIXTURES);
constexpr int kAnswerWaitMs = 30000;

bool processGone(qint64 pid) {
  return pid > 0 && kill(static_cast<pid_t>(pid), 0) == -1 && errno == ESRCH;
}

// The solver's run in progress once it has a process, or null.
const LevelCheck* runningCheck(LiveCheck& live) {
  const LevelCheck* check = live.running();
  return check != nullptr && check->processId() > 0 ? check : nullptr;
}

class LiveCheckTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir programs_;

  // An editor whose solver comes from programs_, with the fixtures copied into its folder.
  std::unique_ptr<test::Editor> editorWith(int seconds) {
    auto editor = std::make_unique<test::Editor>();
    editor->window().setProgramsFolder(programs_.path());
    editor->window().liveCheck().setSeconds(seconds);
    for (const char* name : {"winnable", "unwinnable", "undecidable"}) {
      const QString file = QString::fromLatin1(name) + QStringLiteral(".trk");
      QFile::copy(QDir(kFixtures).filePath(file), editor->path(file));
    }
    return editor;
  }
  static QLabel* statusOf(test::Editor& editor) {
    return editor.window().findChild<QLabel*>(QStringLiteral("liveCheck"));
  }
  // Waits for the answer that follows a change and checks that nothing of its run is left.
  static bool answered(test::Editor& editor) {
    LiveCheck& live = editor.window().liveCheck();
    if (!QTest::qWaitFor([&] { return live.phase() == LiveCheck::Phase::kAnswered; },
                         kAnswerWaitMs))
      return false;
    return live.running() == nullptr;
  }

 private slots:
  void initTestCase() {
    QVERIFY(programs_.isValid());
    QVERIFY(QFile::link(QStringLiteral(DV_SOLVE_PATH),
                        QDir(programs_.path()).filePath(QStringLiteral("dv_solve"))));
  }

  void theStatusBarSaysTheAnswer_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("says");
    QTest::addColumn<bool>("route");
    QTest::newRow("winnable") << "winnable" << 20 << "Проходим: 18 шагов" << true;
    QTest::newRow("unwinnable") << "unwinnable" << 20 << "Не пройти: выход (15, 15) недостижим"
                                << false;
    QTest::newRow("undecided") << "undecidable" << 1 << "Не решено за 1 с" << false;
  }
  void theStatusBarSaysTheAnswer() {
    QFETCH(QString, fixture);
    QFETCH(int, seconds);
    QFETCH(QString, says);
    QFETCH(bool, route);
    auto editor = editorWith(seconds);
    QLabel* status = statusOf(*editor);
    QVERIFY(status != nullptr);
    QCOMPARE(status->text(), QString());  // nothing changed yet
    editor->openTrack(fixture);
    QCOMPARE(status->text(), QStringLiteral("Проверяю…"));
    QVERIFY(answered(*editor));
    QCOMPARE(status->text(), says);
    QVERIFY(!status->toolTip().isEmpty());  // the full sentence
    QCOMPARE(editor->level()->route().isEmpty(), !route);
    QVERIFY(editor->messages().isEmpty());
    QVERIFY(editor->sink().answers.isEmpty());  // no dialog: F6's answers stay F6's
  }

  // Each kind of change starts a check of the grid it leaves; a stroke only once it ends.
  void everyFinishedChangeIsChecked() {
    auto editor = editorWith(20);
    LiveCheck& live = editor->window().liveCheck();
    QLabel* status = statusOf(*editor);
    QVERIFY(editor->show());
    editor->openTrack(QStringLiteral("winnable"));
    QVERIFY(answered(*editor));
    QCOMPARE(status->text(), QStringLiteral("Проходим: 18 шагов"));

    // The player stands at column 1, row 14; removing it leaves nothing to win with.
    const int player = 14 * 16 + 1;
    editor->choose("chrr(0)");
    QTest::mousePress(editor->level(), Qt::LeftButton, {}, test::cellCentre(player));
    QCOMPARE(live.phase(), LiveCheck::Phase::kChecking);
    QTest::qWait(3 * LiveCheck::kDefaultPauseMs);
    QVERIFY(live.running() == nullptr);  // the stroke goes on: nothing to check yet
    QTest::mouseRelease(editor->level(), Qt::LeftButton, {}, test::cellCentre(player));
    QVERIFY(answered(*editor));
    const QString no_player = QStringLiteral("Не пройти: нет игрока");
    QCOMPARE(status->text(), no_player);

    editor->sink().answer = SaveAnswer::kDiscard;  // an Open over the edited grid drops it
    const std::pair<QString, std::function<void()>> changes[] = {
        {QStringLiteral("Проходим: 18 шагов"), [&] { editor->undo(); }},
        {no_player, [&] { editor->redo(); }},
        {QStringLiteral("Проходим: 18 шагов"),
         [&] { editor->openTrack(QStringLiteral("winnable")); }},
        {no_player, [&] { editor->click(editor->newButton()); }},
    };
    for (const auto& [says, change] : changes) {
      change();
      QCOMPARE(live.phase(), LiveCheck::Phase::kChecking);
      QCOMPARE(status->text(), QStringLiteral("Проверяю…"));
      QVERIFY(answered(*editor));
      QCOMPARE(status->text(), says);
    }
    // The same grid again is not checked again.
    editor->click(editor->newButton());
    QCOMPARE(live.phase(), LiveCheck::Phase::kAnswered);
    QVERIFY(live.running() == nullptr);
  }

  // The old run is killed at once and its scratch folder removed; the answer that comes is
  // the new grid's.
  void aChangeWhileACheckRunsCancelsIt() {
    auto editor = editorWith(20);
    LiveCheck& live = editor->window().liveCheck();
    editor->openTrack(QStringLiteral("undecidable"));
    QTRY_VERIFY_WITH_TIMEOUT(runningCheck(live) != nullptr, test::kWaitMs);
    const qint64 pid = runningCheck(live)->processId();
    const QString folder = runningCheck(live)->scratch()->folder();
    QVERIFY(QFileInfo::exists(folder));
    QTest::qWait(200);
    QVERIFY(!processGone(pid));

    editor->openTrack(QStringLiteral("winnable"));
    QVERIFY(processGone(pid));
    QVERIFY(!QFileInfo::exists(folder));
    QCOMPARE(statusOf(*editor)->text(), QStringLiteral("Проверяю…"));
    QVERIFY(answered(*editor));
    QCOMPARE(live.answer().outcome, CheckOutcome::kWinnable);
    QCOMPARE(statusOf(*editor)->text(), QStringLiteral("Проходим: 18 шагов"));
    QCOMPARE(live.answer().route.front(), QPoint(1, 14));  // the winnable track's player
  }

  void closingTheEditorEndsItsLiveCheck() {
    auto editor = editorWith(20);
    LiveCheck& live = editor->window().liveCheck();
    editor->openTrack(QStringLiteral("undecidable"));
    QTRY_VERIFY_WITH_TIMEOUT(runningCheck(live) != nullptr, test::kWaitMs);
    const qint64 pid = runningCheck(live)->processId();
    const QString folder = runningCheck(live)->scratch()->folder();
    editor.reset();
    QVERIFY(processGone(pid));
    QVERIFY(!QFileInfo::exists(folder));
  }

  // A live check with no time to search decides nothing; F6's longer search finds the
  // route, and it is drawn until the next change's answer.
  void f6DrawsTheRouteTheLiveCheckCouldNotFind() {
    auto editor = editorWith(0);
    QVERIFY(editor->show());
    editor->openTrack(QStringLiteral("winnable"));
    QVERIFY(answered(*editor));
    QCOMPARE(statusOf(*editor)->text(), QStringLiteral("Не решено за 0 с"));
    QVERIFY(editor->level()->route().isEmpty());
    QTest::keyClick(&editor->window(), Qt::Key_F6);
    QTRY_VERIFY_WITH_TIMEOUT(editor->sink().answers.size() == 1, kAnswerWaitMs);
    QCOMPARE(editor->level()->route().start, routeCellMiddle(QPoint(1, 14)));
    QTRY_VERIFY_WITH_TIMEOUT(editor->window().levelCheck() == nullptr, test::kWaitMs);
    editor->openTrack(QStringLiteral("unwinnable"));
    QVERIFY(answered(*editor));
    QVERIFY(editor->level()->route().isEmpty());
  }

  void aMissingSolverIsSaidInTheStatusBarOnly() {
    auto editor = editorWith(20);
    editor->window().setProgramsFolder(editor->folder());  // no solver there
    editor->openTrack(QStringLiteral("winnable"));
    QVERIFY(answered(*editor));
    QCOMPARE(statusOf(*editor)->text(), QStringLiteral("Проверка не удалась"));
    QVERIFY2(statusOf(*editor)->toolTip().contains(QStringLiteral("не удалось запустить")),
             qPrintable(statusOf(*editor)->toolTip()));
    QVERIFY(editor->messages().isEmpty());
  }

  // F7 and the button switch the route over the grid; it follows each answer and goes when
  // the answer is not "winnable".
  void f7DrawsTheFoundRouteOverTheGrid() {
    auto editor = editorWith(20);
    LevelView* view = editor->level();
    auto* button = editor->window().findChild<QToolButton*>(QStringLiteral("routeButton"));
    QVERIFY(button != nullptr);
    QVERIFY(editor->show());
    editor->openTrack(QStringLiteral("winnable"));
    QVERIFY(answered(*editor));
    QVERIFY(!view->routeShown());
    const QImage plain = view->grab().toImage();

    QTest::keyClick(&editor->window(), Qt::Key_F7);
    QVERIFY(view->routeShown());
    QVERIFY(button->isChecked());
    const RouteDrawing& route = view->route();
    QCOMPARE(route.start, routeCellMiddle(QPoint(1, 14)));
    QCOMPARE(route.numbers.size(), 1);  // step 10 of 18
    QCOMPARE(route.numbers[0].at, routeCellMiddle(editor->window().liveCheck().answer().route[10]));
    const QImage drawn = view->grab().toImage();
    QVERIFY(drawn.pixel(route.start) != plain.pixel(route.start));
    QCOMPARE(drawn.pixel(routeCellMiddle(QPoint(8, 3))),
             plain.pixel(routeCellMiddle(QPoint(8, 3))));

    // Typing in the name box keeps F7 for the grid.
    editor->fl()->setFocus();
    QTest::keyClick(editor->fl()->lineEdit(), Qt::Key_F7);
    QVERIFY(!view->routeShown());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(view->routeShown());

    editor->openTrack(QStringLiteral("unwinnable"));
    QVERIFY(answered(*editor));
    QVERIFY(view->route().isEmpty());
    QVERIFY(view->routeShown());  // the switch stays; there is nothing to draw
    QCOMPARE(view->grab().toImage().convertToFormat(QImage::Format_RGB32),
             view->picture().convertToFormat(QImage::Format_RGB32));
  }
};

}  // namespace
}  // namespace dv

QTEST_MAIN(dv::LiveCheckTest)
#include "live_check_test.moc"
