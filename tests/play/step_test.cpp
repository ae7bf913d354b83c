#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "play/key_codes.hpp"
#include "play_fixture.hpp"

namespace dv::testing {
namespace {

const std::vector<std::string> kCorridor = {
    "################",
    "#..............#",
    "#..............#",
    "################",
};

struct CatchCase {
  const char* name;
  int player_x;
  int16_t player_act;
  int enemy_x;
  int16_t enemy_act;
  bool caught;
};

TEST_F(PlayTest, GuardCatchesOnlyOnThePlayersTargetCell) {
  const std::vector<CatchCase> cases = {
      {"guard walks into the cell the player heads for", 4, kActRight, 6, kActLeft, true},
      {"guard walks into a standing player", 4, kActNone, 5, kActLeft, true},
      {"swap: they pass each other", 4, kActRight, 5, kActLeft, false},
      {"guard follows into the cell the player leaves", 5, kActLeft, 6, kActLeft, false},
  };
  for (const auto& c : cases) {
    LevelText level(kCorridor);
    level.chr(c.player_x, 2, '1').chr(c.enemy_x, 2, '2');
    start(level);
    game.guards[0].act = c.enemy_act;
    game.player.act = c.player_act;
    game.step_Timer();
    if (c.caught) {
      EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"restart", "PlayEffect 102"})) << c.name;
      EXPECT_EQ(game.player.tx, c.player_x) << c.name;  // back at the start
      EXPECT_EQ(game.guards[0].act, 0) << c.name;       // reloaded
    } else {
      EXPECT_TRUE(effectsPlayed().empty()) << c.name;
      EXPECT_EQ(game.player.tx, c.player_x + (c.player_act == kActRight ? 1 : -1)) << c.name;
    }
  }
}

TEST_F(PlayTest, HunterCatchRestartsAndPlays102) {
  LevelText level(kCorridor);
  level.chr(4, 2, '1').chr(6, 2, '3');
  start(level);
  game.step_Timer();  // the hunter heads left into (5, 2)
  EXPECT_TRUE(effectsPlayed().empty());
  game.step_Timer();  // and into the player's cell
  EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"restart", "PlayEffect 102"}));
  EXPECT_EQ(game.hunters[0].tx, 6);
}

TEST_F(PlayTest, RestartInTheGuardLoopGoesOnOverTheReloadedLevel) {
  start(LevelText({
      "################",
      "#..............#",
      "#PG.........G..#",
      "################",
      "#.......U......#",
      "################",
  }));
  game.guards[0].act = kActLeft;                            // walks into the player
  game.guards[1] = ChrInfo{0, kActLeft, 0, 0, 9, 2, 9, 2};  // somewhere else before the step
  game.hunters[0].tx = 3;
  game.step_Timer();
  EXPECT_EQ(host.count("restart"), 1);
  EXPECT_EQ(host.count("PlayEffect 102"), 1);
  // Guard 0 caught the player; the level was reloaded under the running loop.
  EXPECT_EQ(game.guards[0], (ChrInfo{4, 0, 0, 0, 2, 2, 2, 2}));
  // Guard 1 then moved from its reloaded place with a fresh decision (act 0 -> right).
  EXPECT_EQ(game.guards[1], (ChrInfo{4, kActRight, 0, 0, 12, 2, 13, 2}));
  // The hunters' loop ran over the reloaded hunter too: from (8, 4) towards column 1.
  EXPECT_EQ(game.hunters[0], (ChrInfo{4, kActLeft, 0, 0, 8, 4, 7, 4}));
}

struct CollectCase {
  char code;
  std::vector<std::string> events;
  int16_t cell_after;
  int gold_got, coal_got;
};

TEST_F(PlayTest, FirstStepCollectsTheObjectOnTheStartCell) {
  const std::vector<CollectCase> cases = {
      {'1', {"PlayEffect 106"}, 0, 0, 0},
      {'2', {"PlayEffect 104"}, 0, 0, 1},
      {'3', {"PlayEffect 103"}, 0, 1, 0},
      {'4', {"PlayEffect 105"}, 0, 0, 0},
      {'5', {}, 5, 0, 0},  // exit while gold is left: nothing, it stays
      {'6', {"restart", "PlayEffect 101"}, 6, 0, 0},
      {'7', {}, 0, 0, 0},  // a code without meaning is removed all the same
      {'0', {}, 0, 0, 0},
  };
  for (const auto& c : cases) {
    LevelText level(kCorridor);
    level.chr(4, 2, '1').obj(4, 2, c.code).obj(12, 1, '3');  // more gold: the exit stays shut
    start(level);
    game.step_Timer();
    EXPECT_EQ(effectsPlayed(), c.events) << c.code;
    EXPECT_EQ(game.lvl_obj[2][4], c.cell_after) << c.code;
    EXPECT_EQ(game.gold_got, c.gold_got) << c.code;
    EXPECT_EQ(game.coal_got, c.coal_got) << c.code;
    EXPECT_EQ(game.lvl_obj[1][12], 3) << c.code;
  }
}

TEST_F(PlayTest, ObjectIsCollectedInTheStepAfterArriving) {
  start(LevelText({"################", "#...Pg.........#", "################"}));
  game.Form_KeyDown(kKeyRight, 0);
  game.step_Timer();
  EXPECT_EQ(game.player.tx, 5);
  EXPECT_EQ(game.gold_got, 0);
  EXPECT_EQ(game.lvl_obj[1][5], 3);
  game.step_Timer();
  EXPECT_EQ(game.gold_got, 1);
  EXPECT_EQ(game.lvl_obj[1][5], 0);
  EXPECT_EQ(host.count("PlayEffect 103"), 1);
}

TEST_F(PlayTest, BombStaysAndRestartsTheLevelEachTime) {
  start(LevelText({"################", "#..g.Pb........#", "################"}));
  game.lvl_obj[1][3] = 0;  // pretend the gold was taken
  game.gold_got = 1;
  for (int round = 0; round < 2; ++round) {
    game.Form_KeyDown(kKeyRight, 0);
    game.step_Timer();
    game.step_Timer();
    EXPECT_EQ(game.player.x, 5);
    EXPECT_EQ(game.lvl_obj[1][6], 6);
    EXPECT_EQ(game.gold_got, 0);
    EXPECT_EQ(game.lvl_obj[1][3], 3);  // the level came back whole
  }
  EXPECT_EQ(host.count("restart"), 2);
  EXPECT_EQ(host.count("PlayEffect 101"), 2);
}

TEST_F(PlayTest, ExitOpensOnlyWithAllGoldAndCoalTaken) {
  start(LevelText({"################", "#x.P.c.g.......#", "################"}));
  auto walk = [&](int16_t key, int n) {
    for (int i = 0; i < n; ++i) {
      game.Form_KeyDown(key, 0);
      game.step_Timer();
    }
  };
  walk(kKeyLeft, 2);
  game.step_Timer();  // standing on the exit with coal and gold left
  EXPECT_EQ(host.count("complete"), 0);
  EXPECT_EQ(game.lvl_obj[1][1], 5);
  walk(kKeyRight, 7);  // over the coal at 5 and the gold at 7
  EXPECT_EQ(game.coal_got, 1);
  EXPECT_EQ(game.gold_got, 1);
  walk(kKeyLeft, 7);
  EXPECT_EQ(game.player.tx, 1);
  EXPECT_EQ(host.count("complete"), 0);
  game.step_Timer();
  EXPECT_EQ(host.count("complete"), 1);
}

TEST_F(PlayTest, StepClearsThePlayersActionAndRedrawsLast) {
  start(LevelText({"################", "#...Pg.........#", "################"}));
  game.Form_KeyDown(kKeyRight, 0);
  game.step_Timer();
  game.step_Timer();
  EXPECT_EQ(game.player.act, 0);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"LevelDraw", "LevelChrDraw", "PlayEffect 103",
                                                  "LevelDraw", "LevelChrDraw"}));
}

TEST_F(PlayTest, StepSnapsEveryoneToTheirTargetCell) {
  start(LevelText({"################", "#..P......G....#", "################"}));
  game.player = ChrInfo{1, 0, 30, 0, 3, 1, 4, 1};
  game.guards[0] = ChrInfo{7, kActLeft, -40, 0, 10, 1, 9, 1};
  game.step_Timer();
  EXPECT_EQ(game.player, (ChrInfo{1, 0, 0, 0, 4, 1, 4, 1}));
  EXPECT_EQ(game.guards[0], (ChrInfo{7, kActLeft, 0, 0, 9, 1, 8, 1}));
}

TEST_F(PlayTest, LevelWithoutAStoneFramePlaysAlongTheEdges) {
  // No frame: a guard patrols the bottom row from edge to edge, the player stands on a
  // block in the top row. Nothing is reported.
  LevelText level;
  level.chr(1, 0, '1').tex(1, 1, '1').chr(9, 15, '2');
  start(level);
  std::vector<int> xs;
  for (int i = 0; i < 40; ++i) {
    fullStep();
    xs.push_back(game.guards[0].tx);
    ASSERT_EQ(game.guards[0].ty, 15);
  }
  EXPECT_TRUE(host.errors.empty());
  EXPECT_EQ(*std::min_element(xs.begin(), xs.end()), 0);
  EXPECT_EQ(*std::max_element(xs.begin(), xs.end()), 15);
  EXPECT_EQ(game.player.tx, 1);
  EXPECT_EQ(game.player.ty, 0);
}

}  // namespace
}  // namespace dv::testing
