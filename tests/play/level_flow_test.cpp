/*
 * Tests of the level sequence: start-up through Form_Load, restarts, SwitchLevel and finishing a
 * level by reaching its exit. The fixture puts three tracks into the memory folder in reverse
 * order along with a non-track file, so the checks show the list is filtered and naturally
 * ordered. The lvl string picks the starting entry. Host call strings show the order in which
 * drawing, music, window and restart calls happen, and packverify in the folder shows which level
 * number was recorded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/key_codes.hpp"
#include "play_fixture.hpp"

namespace dv::testing {
namespace {

// Three tracks, listed in natural order as level1, level2, level10. Level N has its
// player in column N next to an exit in column N + 1; level 2 also has one gold.
class LevelFlowTest : public PlayTest {
 protected:
  void SetUp() override {
    // Put in reverse order, so the sorted list seen later cannot come from insertion order.
    for (int n : {10, 2, 1}) {
      LevelText level({"################", "#..............#", "################"});
      // Code 5 at column n + 1 is the exit; a code 2 character sits at column 14, and level 2 also
      // gets object 3 at column 13.
      level.chr(n, 1, '1').obj(n + 1, 1, '5').chr(14, 1, '2');
      if (n == 2) level.obj(13, 1, '3');
      folder.put("level" + std::to_string(n) + ".trk", level.text());
    }
    folder.put("notes.txt", "not a track");
  }

  // One step onto the exit, one on it.
  void walkOntoTheExit() {
    // One press: the first step moves onto the exit and the second acts on it.
    game.Form_KeyDown(kKeyRight, 0);
    game.step_Timer();
    game.step_Timer();
  }
};

TEST_F(LevelFlowTest, StartUpLoadsTheFirstTrackAndHandsOver) {
  game.Form_Load();
  EXPECT_EQ(game.tracks, (std::vector<std::string>{"level1.trk", "level2.trk", "level10.trk"}));
  EXPECT_EQ(game.lvl_num, 1);
  EXPECT_EQ(game.lvl_file, "/mem/level1.trk");
  EXPECT_EQ(game.lvl_season, "[season1]");
  EXPECT_EQ(game.lvl_step, "[level1]");
  EXPECT_EQ(game.player.x, 1);
  // After both loads the count is still 1, not 2.
  EXPECT_EQ(game.guard_count, 1);  // loaded twice, counted once
  EXPECT_EQ(host.calls,
            (std::vector<std::string>{"LevelDraw", "LevelChrDraw", "LoadSnd1 /mem/music.mid",
                                      "PlaySnd1", "maximize", "restart"}));
  // Start-up records level 1 as the progress.
  EXPECT_EQ(folder.get("packverify"), " 1 \r\n");
}

TEST_F(LevelFlowTest, LvlPicksTheEntryOfTheTrackList) {
  game.lvl = "3";
  game.Form_Load();
  EXPECT_TRUE(host.errors.empty());
  EXPECT_EQ(game.lvl_num, 3);
  // Entry 3 of the sorted list is level10, not level3.
  EXPECT_EQ(game.lvl_file, "/mem/level10.trk");
  EXPECT_EQ(game.player.x, 10);
}

struct BadStartCase {
  std::string lvl;
  int error;
};

TEST_F(LevelFlowTest, BadLevelChoiceStopsTheStartUp) {
  const std::vector<BadStartCase> cases = {
      {"abc", 13}, {"2x", 13}, {"-", 13}, {"0", 9}, {"4", 9}, {"-1", 9}, {"99999", 6},
  };
  for (const auto& c : cases) {
    // A fresh Game per case keeps one failed start-up from shaping the next.
    Game fresh(folder, host);
    fresh.lvl = c.lvl;
    host.clear();
    fresh.Form_Load();
    ASSERT_EQ(host.errors.size(), 1u) << c.lvl;
    EXPECT_EQ(host.errors[0].number(), c.error) << c.lvl;
    EXPECT_FALSE(host.errors[0].description().empty());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"errorPath " + std::to_string(c.error)}))
        << c.lvl;
    // The lvl_file stays empty, so no track was loaded.
    EXPECT_EQ(fresh.lvl_file, "") << c.lvl;
  }
}

TEST_F(PlayTest, StartUpWithoutTracksReportsAndKeepsTheModel) {
  // Nothing to load, so the player set here must survive the failure.
  game.player = ChrInfo{4, 0, 0, 0, 3, 3, 3, 3};
  game.Form_Load();
  ASSERT_EQ(host.errors.size(), 1u);
  EXPECT_EQ(host.errors[0].number(), 9);
  EXPECT_EQ(game.player.x, 3);
  game.step_Timer();  // play runs on whatever the model holds
  // Stepping on the old model adds no error.
  EXPECT_EQ(host.errors.size(), 1u);
}

TEST_F(LevelFlowTest, MusicFailureSkipsTheRestOfTheStartUp) {
  // A music failure reported by the host ends the start-up after LoadSnd1: PlaySnd1, maximize and
  // restart never run.
  host.music_failure = GameError(-5, "music.mid: не найден");
  game.Form_Load();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"LevelDraw", "LevelChrDraw",
                                                  "LoadSnd1 /mem/music.mid", "errorPath -5"}));
  EXPECT_EQ(game.player.x, 1);  // the level stands as the first load left it
  EXPECT_EQ(game.guard_count, 1);
}

TEST_F(LevelFlowTest, BrokenTrackIsReportedByEachLoadAndTheStartUpGoesOn) {
  // A track holding only its markers fails with 62 at the first load; the start-up still finishes,
  // and its restart reports the same failure again.
  folder.put("level1.trk", "[season1]\r\n[level1]\r\n");
  game.Form_Load();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"errorPath 62", "LevelDraw", "LevelChrDraw",
                                                  "LoadSnd1 /mem/music.mid", "PlaySnd1", "maximize",
                                                  "restart", "errorPath 62"}));
}

TEST_F(LevelFlowTest, OpeningAgainListsEachTrackOnceFromZeroedCounters) {
  game.lvl = "2";
  game.Form_Load();
  game.Form_KeyDown(kKeySlash, 0);
  // Lazy settings are set before Escape to see which ones the second start-up resets.
  game.lazy_phase = true;
  game.Form_KeyDown(kKeyEscape, 0);
  game.Form_Load();
  // Three tracks, not six: the list is rebuilt, not appended to.
  EXPECT_EQ(game.tracks.size(), 3u);
  EXPECT_EQ(game.guard_count, 1);
  EXPECT_EQ(game.gold_total, 1);
  EXPECT_FALSE(game.lazy_hunters);
  EXPECT_TRUE(game.lazy_phase);  // never reset
}

TEST_F(LevelFlowTest, RestartReloadsTheSameTrackAndKeepsTheChoice) {
  game.lvl = "2";
  game.Form_Load();
  game.lazy_hunters = true;
  game.lazy_phase = true;
  game.gold_got = 1;
  game.coal_got = 2;
  // Gold taken out of the grid by hand; the reload must put it back.
  game.lvl_obj[1][13] = 0;
  game.GameRestart();
  EXPECT_EQ(game.lvl_num, 2);
  EXPECT_EQ(game.lvl_file, "/mem/level2.trk");
  EXPECT_EQ(game.lvl_obj[1][13], kObjGold);
  EXPECT_EQ(game.gold_got, 0);
  EXPECT_EQ(game.coal_got, 0);
  // The total is 1, not 2, so the counters were zeroed before the reload added to them.
  EXPECT_EQ(game.gold_total, 1);
  EXPECT_TRUE(game.lazy_hunters);
  EXPECT_TRUE(game.lazy_phase);
}

TEST_F(LevelFlowTest, SwitchLevelOutsideTheListDoesNothing) {
  game.Form_Load();
  host.clear();
  // Entries 0, 4 and -1 are outside the three-track list.
  for (int16_t n : {0, 4, -1}) game.SwitchLevel(n);
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(game.lvl_num, 1);
  game.SwitchLevel(3);
  EXPECT_EQ(game.lvl_file, "/mem/level10.trk");
  EXPECT_EQ(host.calls, (std::vector<std::string>{"restart"}));
  EXPECT_EQ(folder.get("packverify"), " 3 \r\n");
}

TEST_F(LevelFlowTest, CompletingAMiddleTrackLoadsTheNextOne) {
  game.lvl = "2";
  game.Form_Load();
  // Level 2 has one gold, so this marks it as all collected before the exit is reached.
  game.gold_got = 1;  // as if the gold had been taken
  host.clear();
  walkOntoTheExit();
  EXPECT_EQ(game.lvl_num, 3);
  EXPECT_EQ(game.lvl_file, "/mem/level10.trk");
  EXPECT_EQ(game.player.x, 10);
  EXPECT_EQ(game.player.act, 0);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"LevelDraw", "LevelChrDraw", "complete",
                                                  "restart", "LevelDraw", "LevelChrDraw"}));
  // Column 11 is level10's exit (10 + 1), still there after the switch.
  EXPECT_EQ(game.lvl_obj[1][11], kObjExit);  // the new level's exit, untouched
  EXPECT_EQ(folder.get("packverify"), " 3 \r\n");
}

TEST_F(LevelFlowTest, CompletingTheLastTrackClosesAndShowsVictory) {
  game.lvl = "3";
  game.Form_Load();
  host.clear();
  game.Form_KeyDown(kKeyRight, 0);
  game.step_Timer();
  // Pressed before the final step; finishing the last level leaves this act in place.
  game.Form_KeyDown(kKeyLeft, 0);  // pressed during the last step: never cleared
  game.step_Timer();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"LevelDraw", "LevelChrDraw", "complete",
                                                  "closeWindow", "showMenu true"}));
  EXPECT_EQ(game.player.act, kActLeft);
  // The level number moves past the end of the list.
  EXPECT_EQ(game.lvl_num, 4);
}

}  // namespace
}  // namespace dv::testing
