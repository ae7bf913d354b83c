// Why a level cannot be won, as the live check says it: a table of small levels, each with
// the first reason found, run through the real solver; the solver's "why:" line read; and,
// driven by mouse and keys, the route that goes the moment the grid changes and comes back
// with the next answer.
#include <QLabel>
#include <QTest>

#include "editor_fixture.hpp"
#include "level_check.hpp"
#include "live_check.hpp"

namespace dv::test {

namespace {

constexpr int kAnswerWaitMs = 30000;

int at(int column, int row) {
  return row * kGridSide + column;
}

// A box of stone (the top and bottom rows, the left and right columns) with the player on
// the floor at its left, column 1 of row 14, and an exit at column 12 of that row.
TrackGrid box() {
  TrackGrid grid;
  for (int i = 0; i < kGridSide; ++i) {
    grid.cells_tex[at(i, 0)] = grid.cells_tex[at(i, 15)] = kTexStone;
    grid.cells_tex[at(0, i)] = grid.cells_tex[at(15, i)] = kTexStone;
  }
  grid.cells_chr[at(1, 14)] = kChrPlayer;
  grid.cells_obj[at(12, 14)] = kObjExit;
  return grid;
}

TrackGrid with(TrackGrid grid, const std::function<void(TrackGrid&)>& change) {
  change(grid);
  return grid;
}

}  // namespace

class LiveReasonsTest : public QObject {
  Q_OBJECT

 private slots:
  void theFirstReasonIsSaid_data();
  void theFirstReasonIsSaid();
  void theSolversLineIsRead_data();
  void theSolversLineIsRead();
  void theRouteGoesWithTheChangeAndComesBackWithTheAnswer();
};

void LiveReasonsTest::theFirstReasonIsSaid_data() {
  QTest::addColumn<TrackGrid>("grid");
  QTest::addColumn<QString>("says");
  const TrackGrid plain = box();
  QTest::newRow("winnable") << with(plain, [](TrackGrid& g) { g.cells_obj[at(6, 14)] = kObjGold; })
                            << QStringLiteral("Проходим: 12 шагов");
  QTest::newRow("no player, no exit") << with(plain, [](TrackGrid& g) {
    g.cells_chr[at(1, 14)] = kChrNone;
    g.cells_obj[at(12, 14)] = kObjNone;
  }) << QStringLiteral("Не пройти: нет игрока");
  QTest::newRow("no exit, gold out of reach") << with(plain, [](TrackGrid& g) {
    g.cells_obj[at(12, 14)] = kObjNone;
    g.cells_obj[at(6, 5)] = kObjGold;
  }) << QStringLiteral("Не пройти: нет выхода");
  QTest::newRow("gold in the air")
      << with(plain, [](TrackGrid& g) { g.cells_obj[at(6, 5)] = kObjGold; })
      << QStringLiteral("Не пройти: золото (7, 6) недостижимо");
  QTest::newRow("coal before gold, both out of reach") << with(plain, [](TrackGrid& g) {
    g.cells_obj[at(9, 3)] = kObjCoal;
    g.cells_obj[at(6, 5)] = kObjGold;
  }) << QStringLiteral("Не пройти: уголёк (10, 4) недостижим");
  QTest::newRow("gold out of reach beside a guard") << with(plain, [](TrackGrid& g) {
    g.cells_obj[at(6, 5)] = kObjGold;
    g.cells_chr[at(8, 14)] = kChrGuard;
  }) << QStringLiteral("Не пройти: золото (7, 6) недостижимо");
  QTest::newRow("exit behind a block")
      << with(plain, [](TrackGrid& g) { g.cells_tex[at(10, 14)] = kTexStone; })
      << QStringLiteral("Не пройти: выход (13, 15) недостижим");
  QTest::newRow("a hunter in a low corridor") << with(plain, [](TrackGrid& g) {
    for (int column = 1; column < 15; ++column) g.cells_tex[at(column, 13)] = kTexStone;
    g.cells_obj[at(10, 14)] = kObjGold;
    g.cells_chr[at(5, 14)] = kChrHunter;
  }) << QStringLiteral("Не пройти: ловят или запирают (шаг 4)");
}

// Each level through the real solver, as the live check runs it.
void LiveReasonsTest::theFirstReasonIsSaid() {
  QFETCH(TrackGrid, grid);
  QFETCH(QString, says);
  LiveCheck live;
  live.setSolver(QStringLiteral(DV_SOLVE_PATH));
  live.setSeconds(20);
  live.setPauseMs(0);
  live.gridChanged(grid, true);
  QVERIFY(
      QTest::qWaitFor([&] { return live.phase() == LiveCheck::Phase::kAnswered; }, kAnswerWaitMs));
  QCOMPARE(live.text(), says);
  QVERIFY(!live.detail().isEmpty());
}

void LiveReasonsTest::theSolversLineIsRead_data() {
  using Kind = UnwinnableReason::Kind;
  QTest::addColumn<QByteArray>("err");
  QTest::addColumn<int>("kind");
  QTest::addColumn<QPoint>("cell");
  QTest::addColumn<int>("steps");
  const QByteArray figures = "unwinnable: states 3, expanded 3\n";
  QTest::newRow("gold") << figures + "why: unreachable gold 6,5\n"
                        << int(Kind::kGold) << QPoint(6, 5) << 0;
  QTest::newRow("coal") << figures + "why: unreachable coal 0,15" << int(Kind::kCoal)
                        << QPoint(0, 15) << 0;
  QTest::newRow("exit") << figures + "why: unreachable exit 14,14\n"
                        << int(Kind::kExit) << QPoint(14, 14) << 0;
  QTest::newRow("no exit") << figures + "why: no exit\n" << int(Kind::kNoExit) << QPoint() << 0;
  QTest::newRow("trapped") << figures + "why: trapped step 17\n"
                           << int(Kind::kTrapped) << QPoint() << 17;
  QTest::newRow("none") << figures << int(Kind::kUnknown) << QPoint() << 0;
  QTest::newRow("off the grid") << figures + "why: unreachable gold 16,2\n"
                                << int(Kind::kUnknown) << QPoint() << 0;
  QTest::newRow("not a thing") << figures + "why: unreachable bomb 1,2\n"
                               << int(Kind::kUnknown) << QPoint() << 0;
  QTest::newRow("no number") << figures + "why: trapped step x\n"
                             << int(Kind::kUnknown) << QPoint() << 0;
}

void LiveReasonsTest::theSolversLineIsRead() {
  QFETCH(QByteArray, err);
  QFETCH(int, kind);
  QFETCH(QPoint, cell);
  QFETCH(int, steps);
  const CheckAnswer answer = readCheckAnswer(1, QProcess::NormalExit, {}, err);
  QCOMPARE(answer.outcome, CheckOutcome::kUnwinnable);
  QCOMPARE(int(answer.why.kind), kind);
  QCOMPARE(answer.why.cell, cell);
  QCOMPARE(answer.why.steps, steps);
}

// A winnable level, its route shown (F7); a block painted off the route: the route goes at
// once and comes back with the answer; the player taken away: no route, and the reason.
void LiveReasonsTest::theRouteGoesWithTheChangeAndComesBackWithTheAnswer() {
  QTemporaryDir programs;
  QVERIFY(QFile::link(QStringLiteral(DV_SOLVE_PATH),
                      QDir(programs.path()).filePath(QStringLiteral("dv_solve"))));
  Editor editor;
  editor.window().setProgramsFolder(programs.path());
  QVERIFY(writeFile(editor.path("walk.trk"), trackBytes(with(box(), [](TrackGrid& g) {
                      g.cells_obj[at(6, 14)] = kObjGold;
                    }))));
  QVERIFY(editor.show());
  LiveCheck& live = editor.window().liveCheck();
  auto* status = editor.window().findChild<QLabel*>(QStringLiteral("liveCheck"));
  const auto answered = [&] {
    return QTest::qWaitFor([&] { return live.phase() == LiveCheck::Phase::kAnswered; },
                           kAnswerWaitMs);
  };
  editor.openTrack(QStringLiteral("walk"));
  QVERIFY(answered());
  QTest::keyClick(&editor.window(), Qt::Key_F7);
  QVERIFY(editor.level()->routeShown());
  QVERIFY(!editor.level()->route().isEmpty());

  editor.choose("tex(1)");
  editor.paint(at(7, 13));  // over the route's row: the player still walks below it
  QVERIFY(editor.level()->route().isEmpty());
  QVERIFY(answered());
  QCOMPARE(status->text(), QStringLiteral("Проходим: 12 шагов"));
  QVERIFY(!editor.level()->route().isEmpty());

  editor.choose("chrr(0)");
  editor.paint(at(1, 14));
  QVERIFY(editor.level()->route().isEmpty());
  QVERIFY(answered());
  QCOMPARE(status->text(), QStringLiteral("Не пройти: нет игрока"));
  QVERIFY(editor.level()->route().isEmpty());
}

}  // namespace dv::test

QTEST_MAIN(dv::test::LiveReasonsTest)
#include "live_reasons_test.moc"
