/*
 * Checks one step of character motion, Game::ChrMoveTick, and the timer tick that applies it to
 * every character in play. Each test character has a frame, an action, pixel offsets, and current
 * and target cells. Each call passes steps of 10 across and 6 down. The frame cases show which
 * pairs of own and target terrain cycle which frames. The slide cases show the offset grows on one
 * axis only.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play_fixture.hpp"

namespace dv::testing {
namespace {

constexpr int16_t E = kTexEmpty, S = kTexStone, L = kTexLadder;

// A character at (7, 7) heading for (7 + ox, 7 + oy).
struct FrameCase {
  const char* name;
  int16_t own, target;
  int ox, oy;
  int16_t act, frame;
  std::vector<int16_t> frames;  // after each tick
};

TEST_F(PlayTest, ChrMoveTickFrameCycles) {
  const std::vector<FrameCase> cases = {
      {"walking right", E, E, 1, 0, kActRight, 0, {1, 2, 3, 4, 0, 1}},
      {"walking right from a left frame", E, E, 1, 0, kActRight, 8, {0, 1}},
      {"walking left", E, E, -1, 0, kActLeft, 4, {7, 8, 9, 10, 7, 8}},
      {"walking left from a climbing frame", E, E, -1, 0, kActLeft, 6, {7, 8}},
      {"climbing up a ladder", L, L, 0, -1, kActUp, 4, {5, 6, 5, 6}},
      {"climbing off the top of a ladder", L, E, 0, -1, kActUp, 4, {5, 6, 5, 6}},
      {"up from an empty cell into an empty one", E, E, 0, 0, kActUp, 2, {2, 2}},
      {"down into an empty cell keeps the frame", L, E, 0, 1, kActDown, 6, {6, 6, 6}},
      {"down into a ladder cell climbs", L, L, 0, 1, kActDown, 5, {6, 5, 6}},
      {"falling without an action stands", E, E, 0, 1, kActNone, 2, {4, 4, 4}},
      {"standing in a ladder keeps the frame", L, L, 0, 0, kActNone, 6, {6, 6}},
      {"walking into a block cell keeps the frame", S, S, 0, 0, kActRight, 2, {2, 2}},
      {"an unknown terrain code keeps the frame", E, 7, 1, 0, kActRight, 2, {2, 2}},
  };
  // All cases share the fixture's game, so the whole terrain is reset before each one.
  for (const auto& c : cases) {
    for (auto& row : game.lvl_tex)
      for (auto& cell : row) cell = kTexEmpty;
    game.lvl_tex[7][7] = c.own;
    game.lvl_tex[7 + c.oy][7 + c.ox] = c.target;
    // The character stands at (7, 7) with the case's frame and action and the target (7 + ox, 7 +
    // oy).
    ChrInfo ch{c.frame, c.act, 0, 0, 7, 7, int16_t(7 + c.ox), int16_t(7 + c.oy)};
    std::vector<int16_t> frames;
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      game.ChrMoveTick(ch, 10, 6);
      frames.push_back(ch.frame);
    }
    EXPECT_EQ(frames, c.frames) << c.name;
  }
}

struct SlideCase {
  const char* name;
  int ox, oy;
  std::vector<std::pair<int, int>> offsets;  // (dx, dy) after each tick
};

// With steps of 10 and 6, four ticks give 40 across or 24 down. A fifth tick to the right still
// adds 10, giving 50. Through all of it the cell x stays 7 and the target stays put. A diagonal
// target moves across only.
TEST_F(PlayTest, ChrMoveTickSlidesOneAxisHorizontalFirst) {
  const std::vector<SlideCase> cases = {
      {"right, a fifth tick slides once more", 1, 0, {{10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}}},
      {"left", -1, 0, {{-10, 0}, {-20, 0}, {-30, 0}, {-40, 0}}},
      {"down", 0, 1, {{0, 6}, {0, 12}, {0, 18}, {0, 24}}},
      {"up", 0, -1, {{0, -6}, {0, -12}, {0, -18}, {0, -24}}},
      {"target is the own cell", 0, 0, {{0, 0}, {0, 0}}},
      {"both axes differ: only across", 1, 1, {{10, 0}, {20, 0}}},
  };
  for (const auto& c : cases) {
    ChrInfo ch{4, kActNone, 0, 0, 7, 7, int16_t(7 + c.ox), int16_t(7 + c.oy)};
    std::vector<std::pair<int, int>> offsets;
    for (std::size_t i = 0; i < c.offsets.size(); ++i) {
      game.ChrMoveTick(ch, 10, 6);
      offsets.emplace_back(ch.dx, ch.dy);
    }
    EXPECT_EQ(offsets, c.offsets) << c.name;
    EXPECT_EQ(ch.tx, 7 + c.ox) << c.name;
    EXPECT_EQ(ch.x, 7) << c.name;
  }
}

// On row 1 the player is at column 1, the guards at 6 and 9, and the hunter at 11. Targets 2 and 5
// make the player move +10 and the first guard −10, and a target on row 2 gives the hunter +6.
// guard_count 1 leaves the second guard's offset at 0 despite its target. The host must then see
// the drawing and present calls in that order.
TEST_F(PlayTest, MotionTickMovesEveryoneInPlayThenDrawsAndPresents) {
  start(LevelText({"################", "#P....G..G.U...#", "################"}));
  game.player.tx = 2;
  game.guards[0].tx = 5;
  game.guards[1].tx = 10;
  game.hunters[0].ty = 2;
  game.guard_count = 1;  // the second guard is out of play
  game.moving_Timer();
  EXPECT_EQ(game.player.dx, 10);
  EXPECT_EQ(game.guards[0].dx, -10);
  EXPECT_EQ(game.guards[1].dx, 0);
  EXPECT_EQ(game.hunters[0].dy, 6);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"LevelDraw", "LevelChrDraw", "MePaint"}));
}

}  // namespace
}  // namespace dv::testing
