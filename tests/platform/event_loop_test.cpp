// Window timers on the virtual clock: when they fire, how enabling and intervals restart
// them, and that handlers may change or destroy timers while the loop runs.

#include "platform/event_loop.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/clock.hpp"
#include "platform/timer.hpp"
#include "support/queue_event_source.hpp"
#include "support/virtual_clock.hpp"

namespace dv {
namespace {

struct LoopFixture : ::testing::Test {
  VirtualClock clock;
  QueueEventSource events;
  EventLoop loop{clock, events};
  std::vector<std::pair<char, std::uint64_t>> log;  // (timer, time it fired)

  std::function<void()> record(char name) {
    return [this, name] { log.emplace_back(name, clock.now()); };
  }
  std::vector<std::uint64_t> timesOf(char name) const {
    std::vector<std::uint64_t> out;
    for (const auto& [n, t] : log)
      if (n == name) out.push_back(t);
    return out;
  }
};

TEST_F(LoopFixture, TimersFireEveryIntervalFromCreation) {
  Timer step(loop, 400, true, record('s'));
  Timer moving(loop, 100, true, record('m'));
  loop.runFor(1000);
  EXPECT_EQ(timesOf('s'), (std::vector<std::uint64_t>{400, 800}));
  EXPECT_EQ(timesOf('m'),
            (std::vector<std::uint64_t>{100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}));
}

TEST_F(LoopFixture, TimersDueTogetherFireInCreationOrder) {
  Timer a(loop, 400, true, record('a'));
  Timer b(loop, 100, true, record('b'));
  loop.runFor(400);
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(log[3], std::make_pair('a', std::uint64_t{400}));
  EXPECT_EQ(log[4], std::make_pair('b', std::uint64_t{400}));
}

TEST_F(LoopFixture, EnablingStartsAFullIntervalFromThatMoment) {
  Timer t(loop, 400, true, record('t'));
  loop.runFor(250);
  t.setEnabled(false);
  loop.runFor(80);  // now 330
  t.setEnabled(true);
  loop.runFor(800);  // to 1130
  EXPECT_EQ(timesOf('t'), (std::vector<std::uint64_t>{730, 1130}));
}

TEST_F(LoopFixture, EnablingAnEnabledTimerKeepsItsRhythm) {
  Timer t(loop, 400, true, record('t'));
  loop.runFor(300);
  t.setEnabled(true);
  loop.runFor(100);
  EXPECT_EQ(timesOf('t'), (std::vector<std::uint64_t>{400}));
}

TEST_F(LoopFixture, SettingTheIntervalRestartsIt) {
  // The intro's rhythm: 2000 ms to the first tick, which sets 15 ms.
  std::unique_ptr<Timer> scene;
  int ticks = 0;
  std::uint64_t tick_1186 = 0;
  scene = std::make_unique<Timer>(loop, 2000, true, [&] {
    if (++ticks == 1) scene->setInterval(15);
    if (ticks == 1186) tick_1186 = clock.now();
  });
  loop.runFor(20000);
  EXPECT_EQ(tick_1186, 2000u + 1185u * 15u);
}

TEST_F(LoopFixture, DisabledAndZeroIntervalTimersNeverFire) {
  Timer off(loop, 100, false, record('o'));
  Timer zero(loop, 0, true, record('z'));
  loop.runFor(1000);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(loop.nextDue().has_value());
}

TEST_F(LoopFixture, MissedTicksAreDroppedNotQueued) {
  int fired = 0;
  Timer busy(loop, 100, true, [&] {
    if (++fired == 1) clock.advance(350);  // a handler that takes 350 ms
  });
  loop.runFor(100);  // fires at 100, the clock is then at 450
  EXPECT_EQ(fired, 1);
  loop.runFor(0);  // one late tick at 450, not three
  EXPECT_EQ(fired, 2);
  loop.runFor(99);  // next one at 550
  EXPECT_EQ(fired, 2);
  loop.runFor(1);
  EXPECT_EQ(fired, 3);
}

// Skipping moves the next firing along the timer's own rhythm, never off it; taking the
// skips back gives the first firing of that rhythm still ahead.
TEST_F(LoopFixture, SkippedFiringsKeepTheRhythmAndComeBackOnUnskip) {
  struct Case {
    std::uint64_t skip_until, unskip_at;
    std::vector<std::uint64_t> fired;  // in the first 1000 ms
  };
  const Case cases[] = {
      {400, 0, {100, 400, 500, 600, 700, 800, 900, 1000}},           // after the firing at 100
      {350, 0, {100, 400, 500, 600, 700, 800, 900, 1000}},           // to the rhythm's next, 400
      {50, 0, {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}},  // before the next: none
      {900, 250, {100, 300, 400, 500, 600, 700, 800, 900, 1000}},    // back at 300
      {900, 300, {100, 400, 500, 600, 700, 800, 900, 1000}},         // a firing due now is passed
      {900, 850, {100, 900, 1000}},  // nothing skipped is still ahead
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "skip until " << c.skip_until << ", unskip at " << c.unskip_at);
    log.clear();
    const std::uint64_t t0 = clock.now();
    Timer moving(loop, 100, true, record('m'));
    Timer skipper(loop, 100, true, [&] {
      if (clock.now() == t0 + 100) moving.skipUntil(t0 + c.skip_until);
    });
    if (c.unskip_at > 0) {
      loop.runFor(c.unskip_at);
      moving.unskip();
      loop.runFor(1000 - c.unskip_at);
    } else {
      loop.runFor(1000);
    }
    std::vector<std::uint64_t> fired;
    for (const std::uint64_t t : timesOf('m')) fired.push_back(t - t0);
    EXPECT_EQ(fired, c.fired);
  }
}

TEST_F(LoopFixture, AStoppedTimerIsNeitherSkippedNorBroughtBack) {
  Timer moving(loop, 100, false, record('m'));
  moving.skipUntil(900);
  moving.unskip();
  moving.setEnabled(true);
  loop.runFor(250);
  EXPECT_EQ(timesOf('m'), (std::vector<std::uint64_t>{100, 200}));
}

TEST_F(LoopFixture, AHandlerMayDestroyItsOwnTimerAndLaterOnes) {
  std::unique_ptr<Timer> a, b;
  int a_fired = 0;
  a = std::make_unique<Timer>(loop, 100, true, [&] {
    ++a_fired;
    a.reset();
    b.reset();  // due at the same moment, but gone before its turn
  });
  b = std::make_unique<Timer>(loop, 100, true, record('b'));
  loop.runFor(500);
  EXPECT_EQ(a_fired, 1);
  EXPECT_TRUE(timesOf('b').empty());
  EXPECT_FALSE(loop.nextDue().has_value());
}

TEST_F(LoopFixture, WaitingForEverOnAVirtualClockIsAnError) {
  EXPECT_THROW(clock.waitUntil(Clock::kForever, events), std::logic_error);
}

TEST_F(LoopFixture, RunStopsAtQuit) {
  int ticks = 0;
  Timer t(loop, 10, true, [&] {
    if (++ticks == 3) loop.quit();
  });
  loop.run();
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(clock.now(), 30u);
}

}  // namespace
}  // namespace dv
