// The solver's parts on the shipped levels, played along their winning recordings: the
// packed state gives back exactly the state it was made from, and the lower bound never
// asks for more steps than the recording still takes. Then the state table's own cases.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "disk/disk_folder.hpp"
#include "play/key_codes.hpp"
#include "play/null_game_host.hpp"
#include "play/rule_state.hpp"
#include "route_bound.hpp"
#include "state_codec.hpp"
#include "state_table.hpp"
#include "track_only_folder.hpp"

namespace dv {
namespace {

class Host : public NullGameHost {
 public:
  bool completed = false;
  void onComplete() override { completed = true; }
};

// One shipped level loaded as dv_replay loads it, with its winning recording.
struct Level {
  explicit Level(const std::string& name)
      : disk(DV_LEVELS_DIR), only(disk, name + ".trk"), game(only, host) {
    game.Form_Load();
    std::ifstream in(std::string(DV_LEVELS_DIR) + "/" + name + ".win");
    for (char c : std::string(std::istreambuf_iterator<char>(in), {}))
      if (std::string(".UDLR").find(c) != std::string::npos) keys += c;
  }
  void play(char letter) {
    const int16_t key = letter == 'U'   ? kKeyUp
                        : letter == 'D' ? kKeyDown
                        : letter == 'L' ? kKeyLeft
                        : letter == 'R' ? kKeyRight
                                        : 0;
    if (key != 0) game.Form_KeyDown(key, 0);
    game.step_Timer();
    for (int tick = 0; tick < 4 && !host.completed; ++tick) game.moving_Timer();
  }
  DiskFolder disk;
  TrackOnlyFolder only;
  Host host;
  Game game;
  std::string keys;
};

const char* const kLevels[] = {"level1", "level2", "level3", "level4", "level5",
                               "level6", "level7", "level8", "level9"};

TEST(StateCodec, GivesBackEveryStateAlongTheShippedRecordings) {
  for (const char* name : kLevels) {
    Level level(name);
    ASSERT_FALSE(level.keys.empty()) << name;
    const RuleState start = captureRuleState(level.game);
    const StateCodec codec(start);
    std::set<std::vector<std::uint8_t>> keys;
    std::set<std::vector<std::int16_t>> distinct;  // player cell, counters, objects taken
    std::vector<std::uint8_t> key(codec.bytes());
    RuleState back;
    for (std::size_t i = 0; i + 1 < level.keys.size(); ++i) {
      level.play(level.keys[i]);
      const RuleState s = captureRuleState(level.game);
      ASSERT_TRUE(codec.encode(s, key.data())) << name << " step " << i + 1;
      codec.decode(key.data(), back);
      ASSERT_EQ(back, s) << name << " step " << i + 1;
      keys.insert(key);
      std::vector<std::int16_t> seen{s.player.tx, s.player.ty, s.gold_got, s.coal_got};
      seen.insert(seen.end(), s.objects.begin(), s.objects.end());
      distinct.insert(seen);
    }
    // States that differ in what the rules read never share a key.
    EXPECT_GE(keys.size(), distinct.size()) << name;
  }
}

TEST(StateCodec, RefusesAStateOfAnotherShape) {
  Level level("level4");
  const RuleState start = captureRuleState(level.game);
  const StateCodec codec(start);
  std::vector<std::uint8_t> key(codec.bytes());
  RuleState fewer = start;
  fewer.guards.pop_back();
  RuleState off_grid = start;
  off_grid.player.tx = 16;
  RuleState too_much = start;
  too_much.gold_got = 100;
  for (const RuleState* s : {&fewer, &off_grid, &too_much})
    EXPECT_FALSE(codec.encode(*s, key.data()));
  EXPECT_TRUE(codec.encode(start, key.data()));
}

TEST(RouteBound, NeverAsksForMoreStepsThanTheRecordingsStillTake) {
  for (const char* name : kLevels) {
    Level level(name);
    const RuleState start = captureRuleState(level.game);
    const RouteBound bound(level.game, start);
    const int total = static_cast<int>(level.keys.size());
    EXPECT_GT(bound.stepsLeft(start), 1) << name;
    EXPECT_LE(bound.stepsLeft(start), total) << name;
    for (int i = 0; i + 1 < total; ++i) {
      level.play(level.keys[static_cast<std::size_t>(i)]);
      const int left = bound.stepsLeft(captureRuleState(level.game));
      ASSERT_LE(left, total - (i + 1)) << name << " after step " << i + 1;
      ASSERT_GE(left, 1) << name;
    }
    level.play(level.keys.back());
    EXPECT_TRUE(level.host.completed) << name;
  }
}

TEST(RouteBound, SeesACellNoStepCanStartIn) {
  // Gold inside the corner's stone: no move enters stone, so nothing can collect it and
  // the level is lost before the first step.
  Level level("level1");
  const RuleState start = captureRuleState(level.game);
  const RouteBound bound(level.game, start);
  EXPECT_LT(bound.stepsLeft(start), RouteBound::kNever);
  // A player shut in stone walks nowhere, but a catch or a bomb can still take it back
  // to the start: one step, then the whole level.
  RuleState shut_in = start;
  shut_in.player.tx = shut_in.player.ty = 0;
  EXPECT_EQ(bound.stepsLeft(shut_in), 1 + bound.stepsLeft(start));
  level.game.lvl_obj[0][0] = kObjGold;
  const RuleState sealed = captureRuleState(level.game);
  EXPECT_EQ(RouteBound(level.game, sealed).stepsLeft(sealed), RouteBound::kNever);
}

TEST(StateTable, FindsEveryKeyAgainAcrossGrowth) {
  StateTable table(3);
  bool added = false;
  for (std::uint32_t i = 0; i < 100000; ++i) {
    const std::uint8_t key[3] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8),
                                 static_cast<std::uint8_t>(i >> 16)};
    ASSERT_EQ(table.insert(key, added), i);
    ASSERT_TRUE(added);
  }
  EXPECT_GE(table.bytesForOneMore(), table.bytes());
  EXPECT_GE(table.bytes(), 100000u * 3);
  for (std::uint32_t i : {0u, 1u, 65535u, 65536u, 99999u}) {
    const std::uint8_t key[3] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8),
                                 static_cast<std::uint8_t>(i >> 16)};
    EXPECT_EQ(table.insert(key, added), i);
    EXPECT_FALSE(added);
  }
  EXPECT_EQ(table.size(), 100000u);
}

}  // namespace
}  // namespace dv
