/*
 * Checks playStep, which presses the given keys in order, runs one step_Timer and then the motion
 * ticks that fill the time before the next step. An optional stop callback is asked once before
 * the step and once before each tick. The tests read the player's cell and slide offset
 * afterwards, and count ticks from the host's record.
 */
#include "play/play_step.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "play/key_codes.hpp"
#include "play_fixture.hpp"

namespace dv::testing {
namespace {

// The player at (3, 1) on a floor with nothing to collect.
const LevelText kFloor({
    "################",
    "#..P...........#",
    "################",
});

class PlayStepTest : public PlayTest {
 protected:
  // Each motion tick repaints once, so the number of "MePaint" entries is the number of ticks run
  // since start() cleared the record.
  int ticksSeen() const {
    return static_cast<int>(std::count(host.calls.begin(), host.calls.end(), "MePaint"));
  }
};

TEST(PlayStepTiming, TheMotionTicksFillTheStepBetweenTwoStepTimers) {
  // Four ticks of kMovingIntervalMs each fill exactly one kStepIntervalMs, so no time is left over
  // between two step_Timer calls.
  EXPECT_EQ(kMovingTicksPerStep * kMovingIntervalMs, kStepIntervalMs);
  EXPECT_EQ(kMovingTicksPerStep, 4);
}

TEST_F(PlayStepTest, AWholeStepSlidesThePlayerIntoTheNextCell) {
  start(kFloor);
  const int16_t right = kKeyRight;
  playStep(game, std::span(&right, 1));
  EXPECT_EQ(ticksSeen(), kMovingTicksPerStep);
  EXPECT_EQ(game.player.x, 3);
  EXPECT_EQ(game.player.tx, 4);
  // After the four ticks the player's cell is still x 3 with target 4; the slide shows only in dx,
  // which is four times kStepPixelsX.
  EXPECT_EQ(game.player.dx, kMovingTicksPerStep * kStepPixelsX);
}

struct StopCase {
  const char* name;
  int stop_after;  // `stop` answers true from this question on (0: the first)
  bool stepped;
  int ticks;
};

TEST_F(PlayStepTest, AStopEndsTheStepWhereItIsAsked) {
  const std::vector<StopCase> cases = {
      {"after the keys: no step", 0, false, 0},
      {"after step_Timer: no tick", 1, true, 0},
      {"after two ticks", 3, true, 2},
      {"never", 1000, true, kMovingTicksPerStep},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start(kFloor);
    int asked = 0;
    const int16_t right = kKeyRight;
    // The callback counts its questions. Question 0 comes before step_Timer and one more comes
    // before each tick, so a callback that never stops is asked 1 + 4 = 5 times. With stop_after
    // 3, questions 0 to 2 answer false, the step and two ticks run, and question 3 ends it.
    playStep(game, std::span(&right, 1), [&] { return asked++ >= c.stop_after; });
    // step_Timer clears the player's action, so kActRight is still there only when no step ran
    // after the key.
    EXPECT_EQ(game.player.act == kActRight, !c.stepped) << "the key is pressed either way";
    EXPECT_EQ(game.player.tx, c.stepped ? 4 : 3);
    EXPECT_EQ(ticksSeen(), c.ticks);
    EXPECT_EQ(asked, std::min(c.stop_after + 1, 1 + kMovingTicksPerStep));
  }
}

TEST_F(PlayStepTest, KeysArePressedInOrderBeforeTheStep) {
  start(kFloor);
  const std::vector<int16_t> keys = {kKeyRight, kKeyLeft};
  playStep(game, keys);
  // Left was pressed after Right, so the target is 2, one cell left of x 3.
  EXPECT_EQ(game.player.tx, 2) << "the last key chose the step";
}

}  // namespace
}  // namespace dv::testing
