// The found route: read from the solver's report on its standard error, laid out in the
// grid view's pixels, and drawn over the picture only while it is switched on.

#include "route_overlay.hpp"

#include <QTest>

#include "level_check.hpp"
#include "level_view.hpp"

namespace dv {
namespace {

QList<QPoint> cells(std::initializer_list<std::pair<int, int>> xy) {
  QList<QPoint> out;
  for (const auto& [x, y] : xy) out.append(QPoint(x, y));
  return out;
}

QImage rgb(const QImage& image) {
  return image.convertToFormat(QImage::Format_RGB32);
}

// True when some pixel within 15 by 8 of `at` is nearly white.
bool whiteAround(const QImage& image, QPoint at) {
  for (int y = at.y() - 8; y <= at.y() + 8; ++y) {
    for (int x = at.x() - 15; x <= at.x() + 15; ++x) {
      const QRgb p = image.pixel(x, y);
      if (qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200) return true;
    }
  }
  return false;
}

class RouteOverlayTest : public QObject {
  Q_OBJECT

 private slots:
  void theRouteIsReadFromTheSolversReport_data() {
    QTest::addColumn<QByteArray>("err");
    QTest::addColumn<QList<QPoint>>("route");
    QTest::newRow("after the figures")
        << QByteArray("found: steps 3, states 5\nroute: 1,14 2,14 15,0\n")
        << cells({{1, 14}, {2, 14}, {15, 0}});
    QTest::newRow("line ends of another system")
        << QByteArray("route: 0,0 0,1\r\n") << cells({{0, 0}, {0, 1}});
    QTest::newRow("no route line") << QByteArray("found: steps 3\n") << QList<QPoint>();
    QTest::newRow("a cell off the grid") << QByteArray("route: 1,1 16,2\n") << QList<QPoint>();
    QTest::newRow("a negative cell") << QByteArray("route: 1,1 -1,2\n") << QList<QPoint>();
    QTest::newRow("not a pair") << QByteArray("route: 1,1 3\n") << QList<QPoint>();
    QTest::newRow("three numbers") << QByteArray("route: 1,1,1\n") << QList<QPoint>();
    QTest::newRow("not numbers") << QByteArray("route: a,b\n") << QList<QPoint>();
  }
  void theRouteIsReadFromTheSolversReport() {
    QFETCH(QByteArray, err);
    QFETCH(QList<QPoint>, route);
    QCOMPARE(readRoute(err), route);
  }

  void aWinnableAnswerCarriesItsRoute() {
    const CheckAnswer answer =
        readCheckAnswer(0, QProcess::NormalExit, "RR.\n", "found: steps 3\nroute: 1,2 2,2 3,2\n");
    QCOMPARE(answer.outcome, CheckOutcome::kWinnable);
    QCOMPARE(answer.route, cells({{1, 2}, {2, 2}, {3, 2}}));
  }

  // Each middle lies inside the cell's click target in the view, rows 31 or 32 pixels apart.
  void cellMiddlesLieInTheirTargets() {
    for (int index = 0; index < kGridCells; ++index) {
      const QPoint middle = routeCellMiddle(QPoint(index % kGridSide, index / kGridSide));
      const QRect target = LevelView::palRect(index);
      QVERIFY(target.contains(middle));
      QVERIFY(qAbs(middle.x() - target.center().x()) <= 1);
      QVERIFY(qAbs(middle.y() - target.center().y()) <= 1);
    }
  }

  // Right along row 2 for twelve steps (one of them standing still), a restart back to the
  // start, then down: two lines, the standing step adds no corner, steps 10 and 20 numbered.
  void theDrawingFollowsTheRouteAndBreaksAtAJump() {
    QList<QPoint> route;
    for (int x = 2; x <= 12; ++x) route.append(QPoint(x, 2));
    route.insert(4, QPoint(5, 2));  // steps 3 and 4 both start in column 5
    for (int y = 2; y <= 12; ++y) route.append(QPoint(2, y));
    QCOMPARE(route.size(), 23);

    const RouteDrawing drawing = routeDrawing(route);
    QCOMPARE(drawing.start, routeCellMiddle(QPoint(2, 2)));
    QCOMPARE(drawing.lines.size(), 2);
    QCOMPARE(drawing.lines[0].size(), 11);
    QCOMPARE(drawing.lines[0].front(), routeCellMiddle(QPoint(2, 2)));
    QCOMPARE(drawing.lines[0].back(), routeCellMiddle(QPoint(12, 2)));
    QCOMPARE(drawing.lines[1].size(), 11);
    QCOMPARE(drawing.lines[1].back(), routeCellMiddle(QPoint(2, 12)));
    QCOMPARE(drawing.numbers.size(), 2);
    QCOMPARE(drawing.numbers[0].step, 10);
    QCOMPARE(drawing.numbers[0].at, routeCellMiddle(route[10]));
    QCOMPARE(drawing.numbers[1].step, 20);
    QCOMPARE(drawing.numbers[1].at, routeCellMiddle(route[20]));

    QVERIFY(routeDrawing({}).isEmpty());
    const RouteDrawing one = routeDrawing(cells({{4, 4}}));
    QCOMPARE(one.lines.size(), 1);
    QVERIFY(one.numbers.isEmpty());
  }

  // On a black picture: the route's cells change colour while it is shown, cells away from
  // it never do, and hiding or emptying it gives back the plain picture.
  void theViewDrawsTheRouteOnlyWhileShown() {
    LevelView view;
    QImage black(LevelView::kWidth, LevelView::kHeight, QImage::Format_RGB32);
    black.fill(Qt::black);
    view.setPicture(black);
    QList<QPoint> route;
    for (int x = 1; x <= 14; ++x) route.append(QPoint(x, 6));
    view.setRoute(route);
    QCOMPARE(rgb(view.grab().toImage()), black);  // not shown yet

    view.setRouteShown(true);
    const QImage shown = rgb(view.grab().toImage());
    for (const QPoint& cell : route) QVERIFY(shown.pixel(routeCellMiddle(cell)) != qRgb(0, 0, 0));
    // Step 10's number sits on its cell in white; the line itself has no white in it.
    QVERIFY(whiteAround(shown, routeCellMiddle(route[10])));
    QVERIFY(!whiteAround(shown, routeCellMiddle(route[3])));
    for (const QPoint away : {QPoint(1, 2), QPoint(8, 12), QPoint(15, 15)})
      QCOMPARE(shown.pixel(routeCellMiddle(away)), qRgb(0, 0, 0));

    view.setRouteShown(false);
    QCOMPARE(rgb(view.grab().toImage()), black);
    view.setRouteShown(true);
    view.setRoute({});
    QCOMPARE(rgb(view.grab().toImage()), black);
  }
};

}  // namespace
}  // namespace dv

QTEST_MAIN(dv::RouteOverlayTest)
#include "route_overlay_test.moc"
