// The readers take only what they need of a file: packverify's first line, a track's lines
// up to the end of its character layer. Files that never end show it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "endless_folder.hpp"
#include "level_text.hpp"
#include "play/game.hpp"
#include "recording_host.hpp"

namespace dv::testing {
namespace {

TEST(BoundedReads, LoadingTakesOnlyTheLinesItNeeds) {
  EndlessFolder folder;
  folder.put("level1.trk", "");  // listed; its bytes come from openFile
  folder.progress_head = " 7 \r\nmore lines";
  LevelText level({"#P.g", "HHHH", "...G"});
  folder.track_head = level.text();
  RecordingHost host;
  Game game(folder, host);
  game.Form_Load();
  ASSERT_TRUE(host.errors.empty()) << host.errors.front().description();
  EXPECT_EQ(game.guard_count, 1);
  EXPECT_EQ(game.gold_total, 1);
  EXPECT_EQ(game.player.x, 1);
  EXPECT_EQ(folder.writes, 0);  // 7 >= 1: the recorded progress was read
  EXPECT_LT(folder.handed_out, 1u << 20);
}

TEST(BoundedReads, AnEndlessFirstLineOfPackverifyEndsAtItsFirstWrongByte) {
  EndlessFolder folder;
  folder.put("level1.trk", "");
  folder.progress_head = "  12";  // then "junk junk ...": not a number
  folder.track_head = LevelText({"P"}).text();
  RecordingHost host;
  Game game(folder, host);
  game.Form_Load();
  ASSERT_TRUE(host.errors.empty());
  EXPECT_EQ(folder.writes, 1);  // rewritten as garbage
  EXPECT_EQ(folder.get("packverify"), " 1 \r\n");
  EXPECT_LT(folder.handed_out, 1u << 20);
}

}  // namespace
}  // namespace dv::testing
