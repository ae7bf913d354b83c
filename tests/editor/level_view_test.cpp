// The grid view's mouse on its own: which presses, double-clicks, moves, releases and keys make
// a stroke, a rectangle, a pick or a flood, told as the view's signals in the order they come.
#include "level_view.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringList>
#include <QTest>
#include <vector>

namespace dv::test {

// One thing the hand does over the view.
struct Act {
  // Kind picks the event that play sends: kEscape becomes an Escape key press, and the other four
  // become mouse events built from the fields below. A move never carries a changing button, just
  // as Qt's own move events do not.
  enum Kind { kPress, kDoubleClick, kMove, kRelease, kEscape } kind;
  int cell = 0;                           // where: the centre of this target
  Qt::MouseButton button = Qt::NoButton;  // the button that changes
  Qt::MouseButtons held = Qt::NoButton;   // every button down after the act
  Qt::KeyboardModifiers keys = Qt::NoModifier;
};

}  // namespace dv::test

// Registering the act list as a metatype lets QTest::addColumn and QFETCH carry it in a data row.
Q_DECLARE_METATYPE(std::vector<dv::test::Act>)

namespace dv::test {

namespace {

Act press(Qt::MouseButton b, int cell, Qt::MouseButtons held = {},
          Qt::KeyboardModifiers keys = {}) {
  // A press counts its own button among the held ones, as Qt does: press(kR, kB, kL) gives held
  // L|R.
  return {Act::kPress, cell, b, held | b, keys};
}
Act doubleClick(Qt::MouseButton b, int cell, Qt::MouseButtons held = {},
                Qt::KeyboardModifiers keys = {}) {
  // Qt's double-click event also reports its button as held, so this is built exactly like a
  // press.
  return {Act::kDoubleClick, cell, b, held | b, keys};
}
Act move(Qt::MouseButtons held, int cell) {
  // held is taken as given. move(Qt::NoButton, ...) therefore stands for a release that the view
  // never received.
  return {Act::kMove, cell, Qt::NoButton, held, Qt::NoModifier};
}
Act release(Qt::MouseButton b, int cell, Qt::MouseButtons still = {}) {
  // b is not added to still, so release(kR, kB, kL) leaves only L held after the event.
  return {Act::kRelease, cell, b, still, Qt::NoModifier};
}
Act escape() {
  // play computes a position for every act but never uses it for a key, so cell 0 has no effect
  // here.
  return {Act::kEscape, 0, Qt::NoButton, Qt::NoButton, Qt::NoModifier};
}

// The expected words use only L and R. Any other button, the middle one included, prints as "?",
// and no row expects that.
QString buttonName(Qt::MouseButton b) {
  return b == Qt::LeftButton    ? QStringLiteral("L")
         : b == Qt::RightButton ? QStringLiteral("R")
                                : QStringLiteral("?");
}

// The view's signals as words: "start", "paint 5 L", "end", "pick 5", "flood 5 L",
// "rectangle 5-22 L".
QStringList play(const std::vector<Act>& acts) {
  // Each row gets a fresh view, so no stroke, rectangle or double-click state carries over from an
  // earlier row.
  LevelView view;
  QStringList told;
  // Each lambda captures told by reference and appends one word per signal, so the list records
  // both which signals fire and their order.
  QObject::connect(&view, &LevelView::strokeStarted, [&] { told << QStringLiteral("start"); });
  QObject::connect(&view, &LevelView::strokeEnded, [&] { told << QStringLiteral("end"); });
  QObject::connect(&view, &LevelView::palMouseDown, [&](int index, Qt::MouseButton b) {
    told << QStringLiteral("paint %1 %2").arg(index).arg(buttonName(b));
  });
  QObject::connect(&view, &LevelView::pickRequested,
                   [&](int index) { told << QStringLiteral("pick %1").arg(index); });
  QObject::connect(&view, &LevelView::floodRequested, [&](int index, Qt::MouseButton b) {
    told << QStringLiteral("flood %1 %2").arg(index).arg(buttonName(b));
  });
  QObject::connect(&view, &LevelView::rectangleDrawn, [&](int from, int to, Qt::MouseButton b) {
    told << QStringLiteral("rectangle %1-%2 %3").arg(from).arg(to).arg(buttonName(b));
  });
  for (const Act& act : acts) {
    // Each act aims at the centre of its cell's target, so the strips between rows never come into
    // play in these rows.
    const QPointF at = LevelView::palRect(act.cell).center();
    // The global position is derived from the same local point, so the two positions in the event
    // agree.
    const QPointF global = view.mapToGlobal(at);
    if (act.kind == Act::kEscape) {
      QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      // sendEvent delivers synchronously, so every signal caused by one act is already in told
      // before the next act is sent.
      QApplication::sendEvent(&view, &key);
      continue;
    }
    // Anything that is not a press, double-click or release becomes a move.
    const QEvent::Type type = act.kind == Act::kPress         ? QEvent::MouseButtonPress
                              : act.kind == Act::kDoubleClick ? QEvent::MouseButtonDblClick
                              : act.kind == Act::kRelease     ? QEvent::MouseButtonRelease
                                                              : QEvent::MouseMove;
    QMouseEvent event(type, at, global, act.button, act.held, act.keys);
    QApplication::sendEvent(&view, &event);
  }
  // This marker appears in no row's expected list. A row whose acts leave a stroke or rectangle
  // open therefore fails.
  if (view.strokeActive() || view.rectangleActive()) told << QStringLiteral("(still held)");
  return told;
}

// Targets side by side on one row, and one two rows below.
constexpr int kA = 5, kB = 6, kC = 7, kFar = 37;
constexpr Qt::MouseButton kL = Qt::LeftButton, kR = Qt::RightButton, kM = Qt::MiddleButton;

}  // namespace

class LevelViewTest : public QObject {
  Q_OBJECT

 private slots:
  void mouseTransitions_data();
  void mouseTransitions();
};

void LevelViewTest::mouseTransitions_data() {
  QTest::addColumn<std::vector<Act>>("acts");
  QTest::addColumn<QStringList>("told");
  const auto row = [](const char* name, std::vector<Act> acts, QStringList told) {
    QTest::newRow(name) << acts << told;
  };
  // A click is a whole stroke: one start, one paint for the pressed cell, and one end on release.
  row("a click paints its cell once", {press(kL, kA), release(kL, kA)},
      {"start", "paint 5 L", "end"});
  // Coming back to kA adds no paint. Each cell is painted at most once per stroke, so A, B, A, C
  // gives 5, 6, 7.
  row("a drag paints each cell it crosses once",
      {press(kL, kA), move(kL, kB), move(kL, kA), move(kL, kC), release(kL, kC)},
      {"start", "paint 5 L", "paint 6 L", "paint 7 L", "end"});
  // Qt sends press, release, double-click, release.
  row("a double-click is two strokes, the second painting nothing where it went down",
      {press(kL, kA), release(kL, kA), doubleClick(kL, kA), release(kL, kA)},
      {"start", "paint 5 L", "end", "start", "end"});
  // The double-click at kB ends the first stroke and opens a second one without painting 6. The
  // move onto kC then paints 7 in the new stroke.
  row("a double-click during a stroke ends it and starts another",
      {press(kL, kA), doubleClick(kL, kB), move(kL, kC), release(kL, kC)},
      {"start", "paint 5 L", "end", "start", "paint 7 L", "end"});
  // The right double-click arrives with L still held, so the left stroke goes on. The later move
  // onto kB paints 6, which this stroke has not painted yet.
  row("another button's double-click during a stroke changes nothing",
      {press(kL, kA), doubleClick(kR, kB, kL), release(kR, kB, kL), move(kL, kB), release(kL, kB)},
      {"start", "paint 5 L", "paint 6 L", "end"});
  // The right press and release at kB emit nothing for R. Cell 6 still appears as an L paint,
  // because L stays held while the pointer is there.
  row("a right button during a left stroke changes nothing",
      {press(kL, kA), press(kR, kB, kL), release(kR, kB, kL), move(kL, kC), release(kL, kC)},
      {"start", "paint 5 L", "paint 6 L", "paint 7 L", "end"});
  // Unlike the right button in the row above, the middle press at kB yields neither a pick nor a
  // paint of 6.
  row("the middle button during a stroke picks nothing",
      {press(kL, kA), press(kM, kB, kL), release(kM, kB, kL), release(kL, kA)},
      {"start", "paint 5 L", "end"});
  // The move reports no button held although no release came. The view ends the stroke there and
  // does not paint kB.
  row("a stroke let go unseen ends at the next move, which paints nothing",
      {press(kR, kA), move(Qt::NoButton, kB)}, {"start", "paint 5 R", "end"});
  // Shift at the press makes this a rectangle: no start, paint or end. A single rectangleDrawn on
  // release reports the press cell and the release cell, 5 and 37.
  row("a Shift drag is one rectangle, told when let go",
      {press(kL, kA, {}, Qt::ShiftModifier), move(kL, kB), move(kL, kFar), release(kL, kFar)},
      {"rectangle 5-37 L"});
  // After Esc, the move and release with R still held emit nothing. The plain press at kC is an
  // ordinary stroke again.
  row("Esc drops the rectangle, and the next press is a stroke again",
      {press(kR, kA, {}, Qt::ShiftModifier), move(kR, kFar), escape(), move(kR, kB),
       release(kR, kB), press(kL, kC), release(kL, kC)},
      {"start", "paint 7 L", "end"});
  // The rectangle ends at the move's cell 37, not at cell 6 where the button was last seen held.
  row("a rectangle let go unseen ends at the next move, on that move's cell",
      {press(kL, kA, {}, Qt::ShiftModifier), move(kL, kB), move(Qt::NoButton, kFar)},
      {"rectangle 5-37 L"});
  // The right press with L held neither ends nor changes the rectangle, and releasing L at kC
  // gives 5-7.
  row("a second button during a rectangle changes nothing",
      {press(kL, kA, {}, Qt::ShiftModifier), press(kR, kB, kL), release(kR, kB, kL),
       release(kL, kC)},
      {"rectangle 5-7 L"});
  // The Shift double-click at kB neither reports nor restarts the open rectangle, which still ends
  // at kC.
  row("a double-click during a rectangle changes nothing",
      {press(kL, kA, {}, Qt::ShiftModifier), doubleClick(kL, kB, {}, Qt::ShiftModifier),
       release(kL, kC)},
      {"rectangle 5-7 L"});
  // Esc acts only on a rectangle: the stroke goes on and paints 6.
  row("Esc with no rectangle leaves a stroke alone",
      {press(kL, kA), escape(), move(kL, kB), release(kL, kB)},
      {"start", "paint 5 L", "paint 6 L", "end"});
  // The middle press picks at 5, and the Ctrl+right press floods at 6. The move to kC and the
  // release after the flood paint nothing, and the next plain click paints 7 as usual.
  row("the picker and the flood act on their press and leave the view idle",
      {press(kM, kA), release(kM, kA), press(kR, kB, {}, Qt::ControlModifier), move(kR, kC),
       release(kR, kC), press(kL, kC), release(kL, kC)},
      {"pick 5", "flood 6 R", "start", "paint 7 L", "end"});
  // Alt turns both the press and the double-click event into picks, so one double-click yields two
  // picks of the same cell.
  row("each press of a double-click with Alt is a pick",
      {press(kL, kA, {}, Qt::AltModifier), release(kL, kA),
       doubleClick(kL, kA, {}, Qt::AltModifier), release(kL, kA)},
      {"pick 5", "pick 5"});
  // The single Shift click first makes the one-cell rectangle 5-5. The Shift double-click at kB
  // then starts a fresh rectangle, which ends at kC as 6-7.
  row("a double-click with Shift starts a rectangle of its own",
      {press(kL, kA, {}, Qt::ShiftModifier), release(kL, kA),
       doubleClick(kL, kB, {}, Qt::ShiftModifier), release(kL, kC)},
      {"rectangle 5-5 L", "rectangle 6-7 L"});
}

void LevelViewTest::mouseTransitions() {
  QFETCH(std::vector<Act>, acts);
  QFETCH(QStringList, told);
  // The whole word list is compared at once, so an extra, missing or reordered signal fails the
  // row.
  QCOMPARE(play(acts), told);
}

}  // namespace dv::test

// QTEST_MAIN creates the QApplication that the LevelView widget needs, and runs the test slots.
QTEST_MAIN(dv::test::LevelViewTest)
#include "level_view_test.moc"
