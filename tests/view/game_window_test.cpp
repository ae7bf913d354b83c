// The game window on the virtual clock: its two timers, pause, the keys, the error path
// and presenting the picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game_rig.hpp"
#include "picture_difference.hpp"
#include "platform/resources.hpp"
#include "play/key_codes.hpp"
#include "view/loss_mark.hpp"
#include "view/pause_card.hpp"

namespace dv {
namespace {

using test::difference;

using test::GameRig;
using test::Track;

// The player in the air at (1, 1): it falls one row per step until it stands on row 14.
std::string fallingPlayer() {
  return Track().character(1, 1, '1').bytes();
}

std::vector<std::uint32_t> pixels(const Surface& s) {
  std::vector<std::uint32_t> out;
  for (int y = 0; y < s.height(); ++y) out.insert(out.end(), s.row(y), s.row(y) + s.width());
  return out;
}

bool regionDiffers(const Surface& a, const std::vector<std::uint32_t>& before, Rect r) {
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x)
      if (a.pixel(x, y) != before[std::size_t(y) * a.width() + x]) return true;
  return false;
}

TEST(GameWindowTimers, StepEvery400AndMotionEvery100FromCreation) {
  GameRig rig;
  rig.dir.write("level1.trk", fallingPlayer());
  rig.window.open();
  ASSERT_TRUE(rig.window.step() && rig.window.moving());
  EXPECT_EQ(rig.window.step()->interval(), 400u);
  EXPECT_EQ(rig.window.moving()->interval(), 100u);
  EXPECT_TRUE(rig.window.step()->enabled());
  EXPECT_TRUE(rig.window.moving()->enabled());
  // Until the first step the player hangs still: after the motion tick at 100 found nothing
  // to move, the ones at 200 and 300 are skipped. Falling, it moves at every tick.
  rig.loop.runFor(399);
  EXPECT_EQ(rig.screen.presentCount(), 1);
  EXPECT_EQ(rig.window.game().player.ty, 1);
  rig.loop.runFor(1);
  EXPECT_EQ(rig.screen.presentCount(), 2);
  EXPECT_EQ(rig.window.game().player.ty, 2);
  rig.loop.runFor(400);
  EXPECT_EQ(rig.screen.presentCount(), 6);
  EXPECT_EQ(rig.window.game().player.ty, 3);
}

// On a still level the motion ticks between steps would change and draw nothing: the loop
// sleeps through them, and a key brings back the next one of their rhythm.
TEST(GameWindowTimers, StillTicksAreSkippedToTheStepAndAKeyBringsThemBack) {
  GameRig rig;
  rig.dir.write("level1.trk", Track().character(1, 14, '1').bytes());  // standing on the floor
  rig.window.open();
  rig.loop.runFor(200);
  ASSERT_TRUE(rig.window.moving()->armed());
  EXPECT_EQ(rig.window.moving()->due(), rig.window.step()->due()) << "asleep until the step";
  const auto still = pixels(rig.screen.image());
  const int presents = rig.screen.presentCount();
  rig.loop.runFor(150);  // 350
  EXPECT_EQ(rig.screen.presentCount(), presents);
  rig.key(kKeyRight);
  EXPECT_EQ(rig.window.moving()->due(), 400u) << "the rhythm's next tick after 350";
  rig.loop.runFor(450);  // 800: the player walked one cell to the right
  EXPECT_EQ(rig.window.game().player.x, 2);
  EXPECT_NE(pixels(rig.screen.image()), still);
}

// A tick that skips and one that does not leave the same picture: a guard walking the floor
// towards the player is drawn at every motion tick, the player standing still or not.
TEST(GameWindowTimers, AMovingGuardIsDrawnAtEveryTick) {
  GameRig rig;
  rig.dir.write("level1.trk", Track().character(1, 14, '1').character(9, 14, '2').bytes());
  rig.window.open();
  rig.loop.runFor(400);  // the first step: the guard sets off
  int presents = rig.screen.presentCount();
  for (int tick = 0; tick < 8; ++tick) {
    auto before = pixels(rig.screen.image());
    rig.loop.runFor(100);
    EXPECT_EQ(rig.screen.presentCount(), ++presents) << "tick " << tick;
    EXPECT_NE(pixels(rig.screen.image()), before) << "tick " << tick;
  }
}

TEST(GameWindowPause, PStopsBothTimersAndResumingStartsFullIntervals) {
  GameRig rig;
  rig.dir.write("level1.trk", fallingPlayer());
  rig.window.open();
  // The player hangs still until the first step: the motion tick at 100 changes nothing, so
  // the one at 200 is skipped.
  rig.loop.runFor(250);
  EXPECT_EQ(rig.screen.presentCount(), 1);
  rig.key(kKeyP);  // the pause card is shown at once
  EXPECT_FALSE(rig.window.step()->enabled());
  EXPECT_FALSE(rig.window.moving()->enabled());
  EXPECT_EQ(rig.screen.presentCount(), 2);
  rig.loop.runFor(1000);  // now 1250: nothing moved or was shown
  EXPECT_EQ(rig.screen.presentCount(), 2);
  EXPECT_EQ(rig.window.game().player.ty, 1);
  rig.key(kKeyP);  // the level again, at once
  EXPECT_EQ(rig.screen.presentCount(), 3);
  rig.loop.runFor(99);
  EXPECT_EQ(rig.screen.presentCount(), 3);
  rig.loop.runFor(1);  // 1350: a full 100 ms after resuming
  EXPECT_EQ(rig.screen.presentCount(), 4);
  rig.loop.runFor(299);
  EXPECT_EQ(rig.window.game().player.ty, 1);
  rig.loop.runFor(1);  // 1650: a full 400 ms after resuming
  EXPECT_EQ(rig.window.game().player.ty, 2);
}

TEST(GameWindowPause, ThePausedFrameDimsTheLevelUnderAPlankAndResumingShowsTheLevel) {
  GameRig rig;
  rig.dir.write("level1.trk", Track().character(1, 14, '1').character(12, 14, '2').bytes());
  rig.window.open();
  rig.loop.runFor(450);
  const Surface& level = *rig.window.pict();
  ASSERT_EQ(difference(rig.screen.image(), level), Rect{}) << "running: the level itself";
  rig.key(kKeyP);
  EXPECT_TRUE(rig.window.pauseShown());
  // Every pixel is darker than the level's (or black where the level is black), and the
  // plank carries the word: pixels of the word's gold inside it.
  const Surface& paused = rig.screen.image();
  EXPECT_EQ(difference(paused, level), (Rect{0, 0, 640, 480}));
  const auto brightness = [](std::uint32_t c) {
    return int(c >> 16 & 255) + int(c >> 8 & 255) + int(c & 255);
  };
  int darker = 0, gold = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const Rect p = kPausePlank;
      const bool on_plank = x >= p.x && x < p.x + p.w && y >= p.y && y < p.y + p.h;
      if (on_plank) {
        gold += paused.pixel(x, y) == 0xFFFFD65Au;
      } else {
        EXPECT_LE(brightness(paused.pixel(x, y)), brightness(level.pixel(x, y)));
        darker += brightness(paused.pixel(x, y)) < brightness(level.pixel(x, y));
      }
    }
  EXPECT_GT(darker, 640 * 480 / 8);
  EXPECT_GT(gold, 100) << "the word on the plank";
  // Nothing the timers would draw reaches the screen while paused.
  rig.loop.runFor(2000);
  EXPECT_EQ(difference(rig.screen.image(), paused), Rect{});
  // Resumed: the level exactly as the back buffer holds it, at once and on every tick.
  rig.key(kKeyP);
  EXPECT_FALSE(rig.window.pauseShown());
  EXPECT_EQ(difference(rig.screen.image(), *rig.window.pict()), Rect{});
  for (int tick = 0; tick < 12; ++tick) {
    rig.loop.runFor(100);
    EXPECT_EQ(difference(rig.screen.image(), *rig.window.pict()), Rect{}) << tick;
  }
}

TEST(GameWindowPause, AnArrowPressedWhilePausedDoesNotWalkTheMinerAfterResuming) {
  // The player stands on the floor (row 14) with room to walk right.
  const std::string track = Track().character(1, 14, '1').bytes();
  for (const bool paused : {false, true}) {
    GameRig rig;
    rig.dir.write("level1.trk", track);
    rig.window.open();
    rig.loop.runFor(50);
    if (paused) rig.key(kKeyP);
    rig.key(kKeyRight);
    if (paused) rig.key(kKeyP);
    rig.loop.runFor(1000);
    EXPECT_EQ(rig.window.game().player.x, paused ? 1 : 2) << (paused ? "paused" : "running");
  }
}

TEST(GameWindowLoss, TheMarkStaysForItsTicksThenTheLevelShowsPlain) {
  GameRig rig;
  // Two cells right of the player, a bomb; the gold keeps the level from ending.
  rig.dir.write("level1.trk",
                Track().character(1, 14, '1').object(3, 14, '6').object(12, 14, '3').bytes());
  rig.window.open();
  int ticks_marked = 0, first_marked = -1;
  for (int t = 0; t < 40; ++t) {
    if (t % 4 == 0 && t < 8) rig.key(kKeyRight);
    rig.loop.runFor(100);
    if (rig.window.lossMark()) {
      ++ticks_marked;
      if (first_marked < 0) first_marked = t;
      EXPECT_EQ(rig.window.lossMark()->why, Loss::kBomb);
      EXPECT_EQ(rig.window.lossMark()->cell_x, 3);
    }
  }
  EXPECT_GE(first_marked, 0) << "the bomb was never marked";
  EXPECT_EQ(ticks_marked, kLossMarkTicks);
  EXPECT_EQ(rig.window.game().player.x, 1) << "put back at the start";
  EXPECT_EQ(difference(rig.screen.image(), *rig.window.pict()), Rect{});
}

TEST(GameWindowPause, RWhilePausedReloadsAtOnceAndShowsItAfterResuming) {
  GameRig rig;
  rig.dir.write("level1.trk", fallingPlayer());
  rig.window.open();
  rig.loop.runFor(1250);  // steps at 400, 800, 1200: in row 3, heading for row 4
  ASSERT_EQ(rig.window.game().player.y, 3);
  ASSERT_EQ(rig.window.game().player.ty, 4);
  rig.key(kKeyP);
  const auto shown = pixels(rig.screen.image());
  rig.key(kKeyR);
  EXPECT_EQ(rig.window.game().player.y, 1);  // the model is reloaded at once
  EXPECT_EQ(rig.window.game().player.ty, 1);
  rig.loop.runFor(1000);
  EXPECT_EQ(pixels(rig.screen.image()), shown);  // the screen keeps the old picture
  rig.key(kKeyP);
  rig.loop.runFor(100);
  const Rect start_cell{40, 20, 30, 40}, old_cell{40, 90, 30, 30};
  EXPECT_TRUE(regionDiffers(rig.screen.image(), shown, start_cell));
  EXPECT_TRUE(regionDiffers(rig.screen.image(), shown, old_cell));
}

TEST(GameWindowPause, EscWhilePausedClosesAndTheNextOpeningRunsUnpaused) {
  GameRig rig;
  rig.dir.write("level1.trk", Track().character(1, 14, '1').character(5, 14, '2').bytes());
  rig.window.open();
  rig.key(kKeyP);  // the pause card: the one picture shown
  rig.key(kKeyEscape);
  EXPECT_FALSE(rig.window.isOpen());
  EXPECT_EQ(rig.window.step(), nullptr);
  EXPECT_EQ(rig.menus, std::vector<bool>{false});
  EXPECT_EQ(rig.window.game().guard_count, 0);
  rig.loop.runFor(1000);
  EXPECT_EQ(rig.screen.presentCount(), 1);
  rig.window.open();
  EXPECT_TRUE(rig.window.step()->enabled());
  EXPECT_TRUE(rig.window.moving()->enabled());
  EXPECT_EQ(rig.window.game().guard_count, 1);
  EXPECT_FALSE(rig.window.pauseShown());
  rig.loop.runFor(100);
  EXPECT_EQ(rig.screen.presentCount(), 2);
}

TEST(GameWindowKeys, EveryKeyOfTheTableThroughTheWindow) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::int16_t, std::int16_t>> keys;  // (code, shift)
    std::function<void(GameRig&)> check;
  };
  const auto act = [](std::int16_t a) {
    return [a](GameRig& r) { EXPECT_EQ(r.window.game().player.act, a); };
  };
  const auto level = [](std::int16_t n) {
    return [n](GameRig& r) { EXPECT_EQ(r.window.game().lvl_num, n); };
  };
  const auto paused = [](bool p) {
    return [p](GameRig& r) {
      EXPECT_EQ(r.window.step()->enabled(), !p);
      EXPECT_EQ(r.window.moving()->enabled(), !p);
    };
  };
  const std::vector<Case> cases = {
      {"up", {{38, 0}}, act(1)},
      {"down", {{40, 0}}, act(2)},
      {"left", {{37, 0}}, act(3)},
      {"right", {{39, 0}}, act(4)},
      {"left then up: up", {{37, 0}, {38, 0}}, act(1)},
      {"P", {{80, 0}}, paused(true)},
      {"Shift+P", {{80, 1}}, paused(true)},
      {"Ctrl+P", {{80, 2}}, paused(true)},
      {"P twice", {{80, 0}, {80, 0}}, paused(false)},
      {"full stop", {{190, 0}}, level(2)},
      {"full stop on the last track", {{190, 0}, {190, 0}}, level(2)},
      {"comma on the first track", {{188, 0}}, level(1)},
      {"full stop, comma", {{190, 0}, {188, 0}}, level(1)},
      {"slash", {{191, 0}}, [](GameRig& r) { EXPECT_TRUE(r.window.game().lazy_hunters); }},
      {"slash twice",
       {{191, 0}, {191, 0}},
       [](GameRig& r) { EXPECT_FALSE(r.window.game().lazy_hunters); }},
      {"K",
       {{75, 0}},
       [](GameRig& r) {
         EXPECT_EQ(r.window.game().guard_count, 0);
         EXPECT_EQ(r.window.game().hunter_count, 0);
       }},
      {"another key",
       {{65, 0}, {13, 0}},
       [](GameRig& r) {
         EXPECT_EQ(r.window.game().player.act, 0);
         EXPECT_EQ(r.window.game().guard_count, 1);
         EXPECT_TRUE(r.window.step()->enabled());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameRig rig;
    rig.dir.write(
        "level1.trk",
        Track().character(1, 14, '1').character(7, 14, '2').character(12, 14, '3').bytes());
    rig.dir.write("level2.trk", Track().character(3, 14, '1').bytes());
    rig.window.open();
    for (auto [code, shift] : c.keys) {
      InputEvent e;
      e.kind = InputEvent::Kind::KeyDown;
      e.key_code = code;
      e.shift = shift;
      rig.loop.deliver(e);
    }
    c.check(rig);
    EXPECT_TRUE(rig.dialogs.empty());
  }
}

// A track that stops in the middle of its terrain: the load fails at its line 9.
std::string brokenTrack() {
  std::string t = fallingPlayer();
  return t.substr(0, t.find("\r\n", 100));
}

TEST(GameWindowErrors, TheErrorPathStopsTheTimersAndContinueStartsThemAgain) {
  GameRig rig;
  rig.dir.write("level1.trk", fallingPlayer());
  rig.window.open();
  rig.loop.runFor(500);
  rig.dir.write("level1.trk", brokenTrack());
  rig.key(kKeyR);
  ASSERT_EQ(rig.dialogs.size(), 1u);
  EXPECT_FALSE(rig.dialogs[0].step_on);
  EXPECT_FALSE(rig.dialogs[0].moving_on);
  EXPECT_NE(rig.dialogs[0].rep.find(". Error In [game]; "), std::string::npos);
  EXPECT_NE(rig.dialogs[0].rep.find("level1.trk"), std::string::npos);
  EXPECT_TRUE(rig.window.step()->enabled());
  EXPECT_TRUE(rig.window.moving()->enabled());
  EXPECT_FALSE(rig.mistake.isOpen());
  EXPECT_EQ(rig.dir.read("errors.log"), rig.dialogs[0].rep + "\r\n");
  rig.loop.runFor(2000);  // play goes on over what the model holds
  EXPECT_GT(rig.screen.presentCount(), 20);
}

TEST(GameWindowErrors, AFailureWhileStoppedStartsTheTimersUntilContinue) {
  GameRig rig;
  rig.dir.write("level1.trk", fallingPlayer());
  rig.window.open();
  rig.key(kKeyP);
  rig.dir.write("level1.trk", brokenTrack());
  rig.key(kKeyR);
  ASSERT_EQ(rig.dialogs.size(), 1u);
  EXPECT_TRUE(rig.dialogs[0].step_on);
  EXPECT_TRUE(rig.dialogs[0].moving_on);
  EXPECT_FALSE(rig.window.step()->enabled());
  EXPECT_FALSE(rig.window.moving()->enabled());
}

TEST(GameWindowErrors, NoTrackAtAllReportsAndPlaysOn) {
  GameRig rig;
  rig.window.open();
  ASSERT_EQ(rig.dialogs.size(), 1u);
  EXPECT_NE(rig.dialogs[0].rep.find("Error In [game]; "), std::string::npos);
  EXPECT_TRUE(rig.window.isOpen());
  rig.loop.runFor(1000);
  // Every motion tick but the one at 300: the tick at 200 found the player (at the top-left,
  // where a missing track leaves it) standing still until the first step.
  EXPECT_EQ(rig.screen.presentCount(), 9);
  EXPECT_EQ(rig.window.game().player.y, 1) << "it plays on: the player falls";
  EXPECT_EQ(rig.dialogs.size(), 1u);
}

TEST(GameWindowErrors, AMissingSheetMakesLevelDrawTakeTheErrorPath) {
  GameRig rig(640, 480, [](std::string_view name) {
    return name == "obj" ? std::span<const std::uint8_t>{} : findResource("PICTURE", name);
  });
  rig.dir.write("level1.trk", fallingPlayer());
  rig.window.open();
  ASSERT_FALSE(rig.dialogs.empty());
  EXPECT_NE(rig.dialogs[0].rep.find("Error In [game]; 481 - "), std::string::npos);
  EXPECT_FALSE(rig.dialogs[0].step_on);
  EXPECT_TRUE(rig.window.step()->enabled());
}

TEST(GameWindowPaint, MePaintShowsThePictureInItsShapeCentredOnTheClientArea) {
  // 1600×960: the largest factor that keeps 4:3 is 2 (1280×960), centred across with
  // 160-pixel black bars left and right; a whole factor copies every pixel exactly.
  GameRig rig(1600, 960);
  rig.dir.write("level1.trk", fallingPlayer());
  rig.window.open();
  rig.loop.runFor(100);
  const Surface& pict = *rig.window.pict();
  const Surface& shown = rig.screen.image();
  for (auto [px, py] : {std::pair{0, 0}, {1, 1}, {91, 47}, {320, 240}, {639, 479}}) {
    for (auto [i, j] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
      EXPECT_EQ(shown.pixel(160 + 2 * px + i, 2 * py + j) & 0xFFFFFFu,
                pict.pixel(px, py) & 0xFFFFFFu)
          << px << "," << py;
    }
  }
  for (auto [cx, cy] : {std::pair{0, 0}, {159, 959}, {1440, 0}, {1599, 959}}) {
    EXPECT_EQ(shown.pixel(cx, cy) & 0xFFFFFFu, 0u) << cx << "," << cy;
  }
}

}  // namespace
}  // namespace dv
