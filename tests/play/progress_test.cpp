/*
 * Checks TestLevel, which writes the reached level to "packverify". It writes when the level is
 * higher than the number on the file's first line, or when that line is not a plain number. A file
 * that is kept keeps its bytes exactly. The progressLine format and its round trip through
 * parseProgress are checked as well.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "play/progress_file.hpp"
#include "play_fixture.hpp"

namespace dv::testing {
namespace {

struct ProgressCase {
  const char* name;
  std::optional<std::string> before;  // nullopt: no file
  int16_t level;
  std::string after;
};

TEST_F(PlayTest, TestLevelOnlyGrowsTheFileAndRewritesGarbage) {
  const std::vector<ProgressCase> cases = {
      {"missing", std::nullopt, 1, " 1 \r\n"},
      {"higher stays", " 5 \r\n", 3, " 5 \r\n"},
      {"equal stays", " 5 \r\n", 5, " 5 \r\n"},
      {"lower grows", " 5 \r\n", 6, " 6 \r\n"},
      {"as the menu creates it", "1\r\n", 2, " 2 \r\n"},
      {"blanks and tabs around", " \t7 \t\r\n", 7, " \t7 \t\r\n"},
      {"only the first line counts", "1\r\n9\r\n", 4, " 4 \r\n"},
      {"no line end", "8", 4, "8"},
      {"lf line end", "8\n", 4, "8\n"},
      {"huge number", "123456789012345678901234567890\r\n", 9,
       "123456789012345678901234567890\r\n"},
      {"negative", "-2\r\n", 1, " 1 \r\n"},
      {"empty", "", 1, " 1 \r\n"},
      {"text", "abc\r\n", 2, " 2 \r\n"},
      {"digits then text", "5x\r\n", 2, " 2 \r\n"},
      {"two numbers", "5 6\r\n", 2, " 2 \r\n"},
      {"binary", std::string("\0\xff\r\n", 4), 2, " 2 \r\n"},
  };
  for (const auto& c : cases) {
    // Each case starts with the file removed, so what one case wrote never becomes the next case's
    // input.
    folder.remove("packverify");
    if (c.before) folder.put("packverify", *c.before);
    game.lvl_num = c.level;
    game.TestLevel();
    // Kept files keep their own blanks, tabs and line ends; only rewritten files take
    // progressLine's " N \r\n" form. For example, "-2" reads as a number below 1 and is replaced.
    EXPECT_EQ(folder.get("packverify"), c.after) << c.name;
  }
  // TestLevel reaches the host in none of these cases, not even when it rewrites the file.
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(PlayTest, TestLevelIgnoresItsOwnFailures) {
  // With every write failing, no file appears and nothing is reported.
  folder.fail_writes = true;
  game.lvl_num = 3;
  game.TestLevel();
  EXPECT_FALSE(folder.has("packverify"));

  folder.fail_writes = false;
  folder.putSubfolder("packverify");  // neither readable nor replaceable
  game.TestLevel();
  EXPECT_TRUE(host.calls.empty());
}

TEST(ProgressLine, BlankDigitsBlankCrLf) {
  EXPECT_EQ(progressLine(1), " 1 \r\n");
  EXPECT_EQ(progressLine(32767), " 32767 \r\n");
  // A negative number has no leading blank because the minus sign takes its place, and
  // parseProgress reads it back as -3.
  EXPECT_EQ(progressLine(-3), "-3 \r\n");
  EXPECT_EQ(parseProgress(progressLine(-3)), -3);
}

}  // namespace
}  // namespace dv::testing
