/*
 * Tests of Form_KeyDown on a game started from three tracks, level1, level2 and level10. Each
 * track puts the player in the column its file name carries, so the player's column shows which
 * track was loaded. Host calls are recorded as strings, and SetUp clears them after start-up so
 * each test sees only what its keys caused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/key_codes.hpp"
#include "play_fixture.hpp"

namespace dv::testing {
namespace {

// Three tracks told apart by the player's column: level N has the player in column N.
class KeysTest : public PlayTest {
 protected:
  void SetUp() override {
    for (int n : {1, 2, 10}) {
      LevelText level({"################", "#..............#", "################"});
      // Player in column n and a guard in column 12 of row 1.
      level.chr(n, 1, '1').chr(12, 1, '2');
      folder.put("level" + std::to_string(n) + ".trk", level.text());
    }
    game.Form_Load();
    ASSERT_TRUE(host.errors.empty());
    // Start-up calls are dropped so only the test's own keys show.
    host.clear();
  }
};

TEST_F(KeysTest, ArrowsOnlyRecordTheLastRequest) {
  const std::vector<std::pair<int16_t, int16_t>> keys = {
      {kKeyUp, kActUp}, {kKeyDown, kActDown}, {kKeyLeft, kActLeft}, {kKeyRight, kActRight}};
  for (const auto& [key, act] : keys) {
    game.Form_KeyDown(key, 0);
    EXPECT_EQ(game.player.act, act);
  }
  // Two presses in a row: the later one replaces the earlier, and neither moves the player before
  // a step.
  game.Form_KeyDown(kKeyLeft, 0);
  game.Form_KeyDown(kKeyUp, 0);
  EXPECT_EQ(game.player.act, kActUp);
  EXPECT_EQ(game.player.tx, 1);  // nothing moves before the step
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(KeysTest, PTogglesPauseWhateverTheModifiers) {
  // Modifier values 0, 1 and 2 all toggle pause the same way.
  for (int16_t shift : {0, 1, 2}) game.Form_KeyDown(kKeyP, shift);
  EXPECT_EQ(host.calls, (std::vector<std::string>(3, "PrePause false")));
}

TEST_F(KeysTest, RRestartsTheCurrentLevel) {
  // Gold planted in a cell that is empty in level 1 and a moved player both disappear, showing R
  // reloads the level from its file.
  game.lvl_obj[1][5] = kObjGold;
  game.player.tx = 7;
  game.gold_got = 1;
  game.Form_KeyDown(kKeyR, 0);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"restart"}));
  EXPECT_EQ(game.lvl_obj[1][5], kObjNone);
  EXPECT_EQ(game.player.tx, 1);
  EXPECT_EQ(game.gold_got, 0);
  EXPECT_EQ(game.lvl_num, 1);
}

struct SwitchCase {
  int16_t from, key, to;
  bool reloads;
};

TEST_F(KeysTest, FullStopAndCommaSwitchWithinTheTrackList) {
  // Full stop moves to the next entry and comma to the previous one, within 1 to 3 with no wrap.
  // At either end nothing reloads.
  const std::vector<SwitchCase> cases = {
      {1, kKeyPeriod, 2, true}, {2, kKeyPeriod, 3, true}, {3, kKeyPeriod, 3, false},
      {1, kKeyComma, 1, false}, {3, kKeyComma, 2, true},  {2, kKeyComma, 1, true},
  };
  // Index 0 is unused, so list entry n maps to its track's player column.
  const int column_of_level[] = {0, 1, 2, 10};
  for (const auto& c : cases) {
    game.lvl_num = c.from;
    game.lvl_file = folder.join("level" + std::to_string(column_of_level[c.from]) + ".trk");
    // Zeroed so a reload shows as the player's column changing.
    game.player.tx = 0;
    host.clear();
    game.Form_KeyDown(c.key, 0);
    EXPECT_EQ(game.lvl_num, c.to);
    EXPECT_EQ(host.count("restart"), c.reloads ? 1 : 0);
    EXPECT_EQ(game.player.tx, c.reloads ? column_of_level[c.to] : 0);
  }
  // Later cases go back to 2 and 1, yet the recorded progress stays at 3.
  EXPECT_EQ(folder.get("packverify"), " 3 \r\n");  // level 3 was reached by the key
}

TEST_F(PlayTest, LevelKeysDoNothingWithASingleTrack) {
  start(LevelText({"#P"}));
  game.Form_KeyDown(kKeyPeriod, 0);
  game.Form_KeyDown(kKeyComma, 0);
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(game.lvl_num, 1);
}

TEST_F(KeysTest, SlashFlipsLazyHunters) {
  game.Form_KeyDown(kKeySlash, 0);
  EXPECT_TRUE(game.lazy_hunters);
  game.Form_KeyDown(kKeySlash, 0);
  EXPECT_FALSE(game.lazy_hunters);
}

TEST_F(KeysTest, KRemovesEveryEnemyUntilTheNextLoad) {
  // The enemy counts drop to zero but the records stay, so a step no longer touches them until R
  // reloads the level.
  game.Form_KeyDown(kKeyK, 0);
  EXPECT_EQ(game.guard_count, 0);
  EXPECT_EQ(game.hunter_count, 0);
  const ChrInfo guard = game.guards[0];
  fullStep();
  EXPECT_EQ(game.guards[0], guard);  // not moved, not animated
  game.Form_KeyDown(kKeyR, 0);
  EXPECT_EQ(game.guard_count, 1);
}

TEST_F(KeysTest, EscapeLeavesToTheMenu) {
  game.Form_KeyDown(kKeyEscape, 0);
  EXPECT_EQ(game.guard_count, 0);
  EXPECT_EQ(game.hunter_count, 0);
  // Escape also zeroes both enemy counts before leaving.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"PrePause false", "closeWindow", "StopSnd1",
                                                  "showMenu false"}));
}

TEST_F(KeysTest, OtherKeysDoNothing) {
  // The snapshot covers the whole level model, so any change from these keys would show.
  const LevelModel before(game);
  for (int16_t key : {0, 13, 32, 65, 81, 189, 192, -1}) game.Form_KeyDown(key, 0);
  EXPECT_TRUE(host.calls.empty());
  EXPECT_TRUE(LevelModel(game) == before);
  EXPECT_EQ(game.player.act, 0);
  EXPECT_FALSE(game.lazy_hunters);
}

}  // namespace
}  // namespace dv::testing
