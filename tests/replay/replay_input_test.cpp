#include "replay_input.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "json_text.hpp"
#include "play/key_codes.hpp"

namespace dv {
namespace {

using Steps = std::vector<std::vector<int16_t>>;

TEST(ReplayInput, OneStepPerCharacterGroupsInOrder) {
  EXPECT_EQ(
      parseReplayInput(".UDLRkzr"),
      (Steps{{}, {kKeyUp}, {kKeyDown}, {kKeyLeft}, {kKeyRight}, {kKeyK}, {kKeySlash}, {kKeyR}}));
  EXPECT_EQ(parseReplayInput("(LU)()R"), (Steps{{kKeyLeft, kKeyUp}, {}, {kKeyRight}}));
  EXPECT_EQ(parseReplayInput("L R\r\n(k z)\n"),
            (Steps{{kKeyLeft}, {kKeyRight}, {kKeyK, kKeySlash}}));
  EXPECT_EQ(parseReplayInput(""), Steps{});
}

TEST(ReplayInput, RejectsAnythingElseNamingThePosition) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"LX", "character 2: 'X'"},
      {"l", "character 1: 'l'"},
      {"(LU", "character 1: '('"},
      {"L)", "character 2: ')'"},
      {"((L))", "character 2: '('"},
      {"(.)", "character 2: '.'"},
      {std::string("L\0", 2), "character 2: byte 0x00"},
  };
  for (const auto& [input, message] : cases) {
    try {
      parseReplayInput(input);
      ADD_FAILURE() << "accepted " << input;
    } catch (const ReplayInputError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

TEST(JsonText, EscapesWhatJsonNeedsAndKeepsUtf8) {
  EXPECT_EQ(jsonString("a\"b\\c"), R"("a\"b\\c")");
  EXPECT_EQ(jsonString("\r\n\t\x01\x7f"), R"("\r\n\t\u0001\u007f")");
  EXPECT_EQ(jsonString("Файл «x»"), "\"Файл «x»\"");
  EXPECT_EQ(jsonString("\xff"
                       "a\xd0"),
            R"("\ufffda\ufffd")");                                   // not UTF-8
  EXPECT_EQ(jsonString("\xed\xa0\x80"), R"("\ufffd\ufffd\ufffd")");  // a surrogate
  EXPECT_EQ(jsonString("\xf0\x9f\x98\x80"), "\"\xf0\x9f\x98\x80\"");
}

}  // namespace
}  // namespace dv
