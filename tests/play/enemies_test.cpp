/*
 * Tests of enemy decisions: GuardThink and HunterThink on painted cells, then patrol and chase
 * paths over several steps of levels built with LevelText, then the lazy-hunter switch. Decision
 * tests compare whole ChrInfo records, so a decision may change only the act field. Case tables
 * write acts as numbers: 1 up, 2 down, 3 left and 4 right, as the case names and the kAct checks
 * show. guardColumns and fullStep drive the multi-step tests, and the lazy tests need the hunter
 * count to decide whether decisions alternate or one hunter is frozen.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "play/key_codes.hpp"
#include "play_fixture.hpp"

namespace dv::testing {
namespace {

constexpr int16_t E = kTexEmpty, S = kTexStone, L = kTexLadder;

// A guard at (7, 7): the cells ahead on each side and the cells below those.
struct GuardCase {
  const char* name;
  int16_t act_in;
  // Cells ahead and under them for a guard at (7, 7): right is lvl_tex[7][8], below_right [8][8],
  // left [7][6], below_left [8][6].
  int16_t right, below_right, left, below_left;
  int16_t act_out;
};

TEST_F(PlayTest, GuardThinkTurnsAtWallsFloorEndsAndLadderTops) {
  // A guard turns when stone is ahead, or when the cell below the one ahead is empty or a ladder.
  // A ladder ahead with floor under it is walked into, code 7 below counts as floor, act 0 always
  // becomes right, and up and down are kept.
  const std::vector<GuardCase> cases = {
      {"a fresh guard walks right, looking at nothing", 0, S, E, S, E, 4},
      {"right along a floor", 4, E, S, E, S, 4},
      {"right into a wall", 4, S, S, E, S, 3},
      {"right at the end of the floor", 4, E, E, E, S, 3},
      {"right at a ladder top in the floor", 4, E, L, E, S, 3},
      {"right into a ladder standing on the floor", 4, L, S, E, S, 4},
      {"right over an unknown floor code", 4, E, 7, E, S, 4},
      {"right, boxed in: turns once", 4, S, S, S, S, 3},
      {"left along a floor", 3, E, S, E, S, 3},
      {"left into a wall", 3, E, S, S, S, 4},
      {"left at the end of the floor", 3, E, S, E, E, 4},
      {"left at a ladder top in the floor", 3, E, S, E, L, 4},
      {"left, boxed in: turns once", 3, S, S, S, S, 4},
      {"up is kept", 1, S, E, S, E, 1},
      {"down is kept", 2, S, E, S, E, 2},
  };
  for (const auto& c : cases) {
    for (auto& row : game.lvl_tex)
      for (auto& cell : row) cell = kTexEmpty;
    game.lvl_tex[7][8] = c.right;
    game.lvl_tex[8][8] = c.below_right;
    game.lvl_tex[7][6] = c.left;
    game.lvl_tex[8][6] = c.below_left;
    // The fields after the act are non-zero so the check shows GuardThink leaves them alone.
    ChrInfo g{9, c.act_in, 20, 12, 7, 7, 7, 7};
    game.GuardThink(g);
    EXPECT_EQ(g, (ChrInfo{9, c.act_out, 20, 12, 7, 7, 7, 7})) << c.name;
  }
}

// The first guard's target column after each of `steps` steps.
std::vector<int> guardColumns(Game& game, int steps) {
  std::vector<int> xs;
  for (int i = 0; i < steps; ++i) {
    game.step_Timer();
    xs.push_back(game.guards[0].tx);
  }
  return xs;
}

TEST_F(PlayTest, GuardPatrolsAThreeBlockFloorForever) {
  LevelText level;
  // A three-cell floor in row 6, columns 5 to 7, with the guard above column 5. It walks to 6 and
  // 7, turns because nothing lies under column 8, then walks back to 5, giving a four-step cycle.
  level.tex(5, 6, '1').tex(6, 6, '1').tex(7, 6, '1').chr(5, 5, '2');
  // The player stands apart on its own block at column 12 so nothing it does reaches the guard.
  level.tex(12, 3, '1').chr(12, 2, '1');  // the player, out of reach
  start(level);
  EXPECT_EQ(guardColumns(game, 12), (std::vector<int>{6, 7, 6, 5, 6, 7, 6, 5, 6, 7, 6, 5}));
  EXPECT_EQ(game.guards[0].ty, 5);
}

TEST_F(PlayTest, GuardTurnsAtAWallAndStepsBackInTheSameStep) {
  start(LevelText({"################", "#P...........G.#", "################"}));
  game.step_Timer();  // act 0 -> right, to column 14
  EXPECT_EQ(game.guards[0].tx, 14);
  // The turn and the move back happen in the same step_Timer call, so the guard never pauses at
  // column 14.
  game.step_Timer();  // the wall at 15: turn and move back in one step
  EXPECT_EQ(game.guards[0].act, kActLeft);
  EXPECT_EQ(game.guards[0].tx, 13);
}

TEST_F(PlayTest, GuardNeverStepsOntoALadderTopInItsFloor) {
  // The guard in column 3 has a wall at column 2 and a ladder top under column 5 in its floor.
  // From column 4 it turns at the ladder top, so it shuttles between 3 and 4.
  start(LevelText({"################", "#P#G...........#", "#####H##########", "#....H.........#",
                   "################"}));
  EXPECT_EQ(guardColumns(game, 8), (std::vector<int>{4, 3, 4, 3, 4, 3, 4, 3}));
}

TEST_F(PlayTest, BoxedInGuardAlternatesRightAndLeftAndAnimatesInPlace) {
  // Walls at columns 9 and 11 box the guard in at column 10.
  start(LevelText({"################", "#P.......#G#...#", "################"}));
  std::vector<int> acts, frames;
  for (int i = 0; i < 4; ++i) {
    // fullStep is used so the animation frame advances along with the decision.
    fullStep();
    acts.push_back(game.guards[0].act);
    frames.push_back(game.guards[0].frame);
    EXPECT_EQ(game.guards[0].tx, 10);
    EXPECT_EQ(game.guards[0].dx, 0);
  }
  EXPECT_EQ(acts, (std::vector<int>{4, 3, 4, 3}));
  // Four ticks per step: the right cycle from 4 ends on 3, the left one from 3 on 10.
  EXPECT_EQ(frames, (std::vector<int>{3, 10, 3, 10}));
}

// A hunter at (7, 7); the player heading for (ptx, pty).
struct HunterCase {
  const char* name;
  int16_t own;
  int ptx, pty;
  int16_t act_out;
};

TEST_F(PlayTest, HunterThinkClosesTheVerticalGapOnLaddersOnly) {
  // On a ladder the hunter closes the row gap first, then the column gap. Off a ladder, or inside
  // a block, it only closes the column gap and stops when the columns match.
  const std::vector<HunterCase> cases = {
      {"on a ladder, player above", L, 2, 3, kActUp},
      {"on a ladder, player below", L, 12, 12, kActDown},
      {"on a ladder, same row, player left", L, 2, 7, kActLeft},
      {"on a ladder, same row, player right", L, 12, 7, kActRight},
      {"on a ladder, same cell", L, 7, 7, kActNone},
      {"off a ladder, player above left", E, 2, 3, kActLeft},
      {"off a ladder, player below right", E, 12, 12, kActRight},
      {"off a ladder, same column above", E, 7, 1, kActNone},
      {"inside a block, same column below", S, 7, 12, kActNone},
  };
  for (const auto& c : cases) {
    game.lvl_tex[7][7] = c.own;
    // Only the player's target counts, not the cell it is leaving.
    game.player = ChrInfo{4, 0, 0, 0, 0, 0, int16_t(c.ptx), int16_t(c.pty)};
    // The act starts at 9 so every case shows a fresh decision replaced it.
    ChrInfo h{4, 9, 0, 0, 7, 7, 7, 7};
    game.HunterThink(h);
    EXPECT_EQ(h, (ChrInfo{4, c.act_out, 0, 0, 7, 7, 7, 7})) << c.name;
  }
}

TEST_F(PlayTest, HunterClimbsToThePlayersRowThenWalksToItsColumn) {
  start(LevelText({
                      "################",
                      "#P.............#",
                      "#####H##########",
                      "#....H.........#",
                      "#....H.........#",
                      "################",
                  })
            .chr(5, 4, '3'));  // at the foot of the ladder
  std::vector<std::pair<int, int>> cells;
  for (int i = 0; i < 6; ++i) {
    game.step_Timer();
    cells.emplace_back(game.hunters[0].tx, game.hunters[0].ty);
  }
  // Three climbs up the ladder to the player's row, then walks left toward column 1.
  EXPECT_EQ(cells,
            (std::vector<std::pair<int, int>>{{5, 3}, {5, 2}, {5, 1}, {4, 1}, {3, 1}, {2, 1}}));
}

TEST_F(PlayTest, LazySingleHunterDecidesEverySecondTime) {
  game.lazy_hunters = true;
  ChrInfo h{4, 0, 0, 0, 7, 7, 7, 7};
  std::vector<int> acts;
  // Six decisions while the player's column changes. With lazy hunters on, the 1st, 3rd and 5th
  // are skipped and keep the previous act, so the result is 0, left, left, right, right, left.
  for (int px : {2, 2, 12, 12, 2, 2}) {
    game.player.tx = int16_t(px);
    game.HunterThink(h);
    acts.push_back(h.act);
  }
  EXPECT_EQ(acts, (std::vector<int>{0, 3, 3, 4, 4, 3}));
  // An even number of calls leaves the phase where it started.
  EXPECT_FALSE(game.lazy_phase);

  // The flag was set directly, so one press turns it off, and the next decision takes effect at
  // once.
  game.Form_KeyDown(kKeySlash, 0);  // off again: every decision counts
  game.player.tx = 12;
  game.HunterThink(h);
  EXPECT_EQ(h.act, kActRight);
  EXPECT_FALSE(game.lazy_phase);
}

TEST_F(PlayTest, LazyTwoHuntersOneDecidesEveryStepTheOtherNever) {
  // Each hunter is walled in on both sides, so only the acts change, never the cells.
  start(LevelText({"################", "##U##..P...##U##", "################"}));
  game.Form_KeyDown(kKeySlash, 0);
  for (int i = 0; i < 3; ++i) {
    game.step_Timer();
    EXPECT_EQ(game.hunters[0].act, kActNone);  // never re-decides
    EXPECT_EQ(game.hunters[1].act, kActLeft);  // decides every step
  }
  game.Form_KeyDown(kKeySlash, 0);
  game.step_Timer();
  EXPECT_EQ(game.hunters[0].act, kActRight);
}

TEST_F(PlayTest, NoEnemiesNoDecisions) {
  start(LevelText({"################", "#P.....G..U....#", "################"}));
  game.guard_count = 0;
  game.hunter_count = 0;
  game.lazy_hunters = true;
  // Records are saved so the check shows enemies are neither moved nor animated when both counts
  // are zero.
  const ChrInfo guard = game.guards[0], hunter = game.hunters[0];
  fullStep();
  EXPECT_EQ(game.guards[0], guard);
  EXPECT_EQ(game.hunters[0], hunter);
  // No hunter decided, so the lazy phase never flipped.
  EXPECT_FALSE(game.lazy_phase);
}

}  // namespace
}  // namespace dv::testing
