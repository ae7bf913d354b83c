// The `music` window on the virtual clock: its loop timer, the end of a piece heard again
// within two ticks, stop and play, the two "same second" restarts, the loop under a modal
// window, and failures that leave the timer as it was.
#include "audio/music.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "audio/media_errors.hpp"
#include "audio/music_loop.hpp"
#include "platform/event_loop.hpp"
#include "platform/window.hpp"
#include "support/fake_media.hpp"
#include "support/queue_event_source.hpp"
#include "support/virtual_clock.hpp"

namespace dv {
namespace {

struct MusicFixture : ::testing::Test {
  VirtualClock clock;
  QueueEventSource events;
  EventLoop loop{clock, events};
  test::FakeMedia media{clock};
  Music music{loop, media};

  MusicFixture() {
    media.addFile("/g/music.mid", 45.4);
    media.addFile("/g/menu.mid", 30);
    media.addFile("/g/long.mid", 600);
  }
  int restarts() const {
    int n = 0;
    for (const auto& line : media.journal) n += line == "1 run";
    return n;
  }
};

TEST_F(MusicFixture, TheWindowAndItsPlayerComeWithTheFirstCall) {
  EXPECT_EQ(music.snd1(), nullptr);
  EXPECT_EQ(music.player(), nullptr);
  EXPECT_THROW(music.StopSnd1(), GameError);  // channel 1 still empty
  ASSERT_NE(music.snd1(), nullptr);
  EXPECT_NE(music.player(), nullptr);
  EXPECT_EQ(music.snd1()->interval(), 1000u);
  EXPECT_FALSE(music.snd1()->enabled());
  EXPECT_EQ(music.last_pos1(), 0);
}

TEST_F(MusicFixture, APieceThatEndsIsHeardAgainWithinTwoTicksAndKeepsLooping) {
  music.LoadSnd1("/g/music.mid");
  music.PlaySnd1();
  EXPECT_TRUE(music.snd1()->enabled());
  std::vector<std::uint64_t> silent_from, heard_again;
  for (std::uint64_t t = 0; t < 200000; t += 100) {
    const bool before = media.sounding(1);
    loop.runFor(100);
    const bool now = media.sounding(1);
    if (before && !now) silent_from.push_back(clock.now());
    if (!before && now) heard_again.push_back(clock.now());
  }
  ASSERT_GE(silent_from.size(), 4u);
  ASSERT_GE(heard_again.size(), 4u);
  for (std::size_t i = 0; i < heard_again.size(); ++i) {
    const std::uint64_t gap = heard_again[i] - silent_from[i];
    EXPECT_GT(gap, 0u);
    EXPECT_LE(gap, 2000u) << "run " << i;
  }
  // Each run plays the whole piece from its start.
  EXPECT_GE(silent_from[1] - heard_again[0], 45300u);
  music.StopSnd1();
  EXPECT_FALSE(music.snd1()->enabled());
  const int runs = restarts();
  loop.runFor(120000);
  EXPECT_FALSE(media.sounding(1));
  EXPECT_EQ(restarts(), runs);
}

TEST_F(MusicFixture, StopThenPlayStartsFromTheBeginning) {
  music.LoadSnd1("/g/long.mid");
  music.PlaySnd1();
  loop.runFor(12500);
  music.StopSnd1();
  EXPECT_FALSE(media.sounding(1));
  EXPECT_FALSE(music.snd1()->enabled());
  loop.runFor(5000);
  music.PlaySnd1();
  EXPECT_TRUE(music.snd1()->enabled());
  EXPECT_EQ(media.positionOf(1), 0.0);
  loop.runFor(3000);
  EXPECT_NEAR(media.positionOf(1), 3.0, 1e-9);
}

TEST_F(MusicFixture, PauseStopsTheLoopAndChannelTwoNeverLoops) {
  music.LoadSnd1("/g/long.mid");
  music.PlaySnd1();
  music.PauseSnd1();
  EXPECT_FALSE(music.snd1()->enabled());
  music.LoadSnd2("/g/menu.mid");
  music.PlaySnd2();
  EXPECT_FALSE(music.snd1()->enabled());
  loop.runFor(40000);
  EXPECT_FALSE(media.sounding(2));  // ended and stays ended
  EXPECT_NEAR(media.positionOf(2), 30.0, 1e-9);
  music.StopSnd2();
  music.PauseSnd2();
}

TEST_F(MusicFixture, AFailingCallLeavesTheTimerAsItWas) {
  music.LoadSnd1("/g/long.mid");
  music.PlaySnd1();
  EXPECT_THROW(music.LoadSnd1("/g/gone.mid"), GameError);
  EXPECT_TRUE(music.snd1()->enabled());
  EXPECT_FALSE(media.sounding(1));
}

// PlaySnd1 that fails (channel 1 never loaded) leaves the loop timer off: no restart ever
// comes. After a load that failed the channel holds a file with nothing in it: PlaySnd1 runs
// it (nothing sounds) and the loop goes on. Either way the next good piece plays and loops.
TEST_F(MusicFixture, AFailingPlaySnd1LeavesSnd1Off) {
  struct Case {
    const char* what;
    std::function<void(Music&)> before;
    bool play_fails;
  };
  const std::vector<Case> cases = {
      {"nothing ever loaded", [](Music&) {}, true},
      {"a missing file loaded",
       [](Music& m) { EXPECT_THROW(m.LoadSnd1("/g/gone.mid"), GameError); }, false},
      {"a file that does not play",
       [](Music& m) { EXPECT_THROW(m.LoadSnd1("/g/bad.mid"), GameError); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VirtualClock clk;
    QueueEventSource evs;
    EventLoop lp{clk, evs};
    test::FakeMedia fake{clk};
    fake.addFile("/g/menu.mid", 30);
    fake.addBadFile("/g/bad.mid");
    Music m{lp, fake};
    c.before(m);
    if (c.play_fails) {
      EXPECT_THROW(m.PlaySnd1(), GameError);
    } else {
      EXPECT_NO_THROW(m.PlaySnd1());
    }
    ASSERT_NE(m.snd1(), nullptr);
    EXPECT_EQ(m.snd1()->enabled(), !c.play_fails);
    lp.runFor(5000);
    EXPECT_FALSE(fake.sounding(1));
    m.LoadSnd1("/g/menu.mid");
    m.PlaySnd1();
    EXPECT_TRUE(m.snd1()->enabled());
    lp.runFor(31000);
    EXPECT_TRUE(fake.sounding(1)) << "the good piece loops";
  }
}

TEST_F(MusicFixture, ANewPieceStandingOnTheKeptSecondRestartsAtZero) {
  // The first piece stops right after a tick that read 1 s, so last_pos1 keeps 1.
  music.LoadSnd1("/g/long.mid");
  music.PlaySnd1();
  loop.runFor(1000);
  ASSERT_EQ(music.last_pos1(), 1);
  music.StopSnd1();
  music.LoadSnd1("/g/menu.mid");
  music.PlaySnd1();
  media.journal.clear();
  loop.runFor(1000);  // the new piece's first tick reads 1 as well
  EXPECT_EQ(media.journal, (std::vector<std::string>{"1 position 0", "1 run", "1 position 0"}));
  EXPECT_EQ(music.last_pos1(), 0);
  loop.runFor(1000);  // and from there it plays on
  EXPECT_EQ(music.last_pos1(), 1);
  EXPECT_TRUE(media.sounding(1));
}

TEST_F(MusicFixture, TwoTicksWithinOneSecondThatReadTheSameSecondRestart) {
  music.LoadSnd1("/g/long.mid");
  music.PlaySnd1();
  loop.runFor(1000);  // tick at 1 s reads 1
  // A busy handler holds the loop from 1.999 s to 2.8 s: the 2 s tick comes late, at 2.8 s
  // (reads 3), and the next keeps the rhythm, at 3 s (reads 3 too).
  Timer busy(loop, 999, true, [&] { clock.advance(801); });
  loop.runFor(999);
  busy.setEnabled(false);
  EXPECT_EQ(clock.now(), 2800u);
  media.journal.clear();
  loop.runFor(200 + 1);
  EXPECT_EQ(media.journal, (std::vector<std::string>{"1 position 0", "1 run", "1 position 0"}));
  EXPECT_EQ(music.last_pos1(), 0);
}

// The error dialog: a window shown modally over the game.
class Dialog : public Window {
 public:
  using Window::Window;

 protected:
  void createPart() override {}
  void destroyPart() override {}
};

TEST_F(MusicFixture, TheLoopGoesOnWhileAModalWindowIsOpen) {
  music.LoadSnd1("/g/music.mid");
  music.PlaySnd1();
  loop.runFor(40000);
  Dialog mistake(loop, "mistake");
  int runs_inside = 0;
  loop.setModalScript([&](Window& w) {
    const int before = restarts();
    loop.runFor(60000);  // the player reads the message for a minute
    runs_inside = restarts() - before;
    w.close();
  });
  loop.showModal(mistake);
  EXPECT_GE(runs_inside, 1);
  EXPECT_TRUE(media.sounding(1));
}

// The period a browser player loops by is the one the window's own loop keeps: for each
// length, the starts of channel 1 on the virtual clock come exactly that far apart.
TEST(MusicLoopPeriod, IsWhatTheWindowsLoopDoes) {
  for (double length : {0.2, 0.5, 1.0, 2.5, 3.5, 29.49, 29.5, 30.0, 30.2, 45.4, 45.6, 61.999}) {
    VirtualClock clock;
    QueueEventSource events;
    EventLoop loop{clock, events};
    test::FakeMedia media{clock};
    Music music{loop, media};
    media.addFile("/g/piece.mid", length);
    music.LoadSnd1("/g/piece.mid");
    music.PlaySnd1();
    std::vector<std::uint64_t> starts{clock.now()};
    bool was = media.sounding(1);
    for (int step = 0; step < 6000 && starts.size() < 4; ++step) {
      loop.runFor(50);
      const bool now = media.sounding(1);
      if (!was && now) starts.push_back(clock.now());
      was = now;
    }
    ASSERT_EQ(starts.size(), 4u) << length;
    const std::uint32_t period = musicLoopPeriodMs(length);
    EXPECT_GE(period, length * 1000) << length;
    EXPECT_LE(period, length * 1000 + 2000) << length;
    for (std::size_t i = 1; i < starts.size(); ++i)
      EXPECT_NEAR(static_cast<double>(starts[i] - starts[i - 1]), period, 50) << length;
  }
}

}  // namespace
}  // namespace dv
