/*
 * Tests parseReplayInput, the streaming ReplayInputReader and jsonString. A recording gives one
 * step per character, with '.' an empty step and letters for keys. Parentheses group several keys
 * into one step, in order, and whitespace yields no step. Anything else throws ReplayInputError
 * naming the 1-based position. The reader must take steps from a stream as they arrive and fail on
 * a stream that cannot be read.
 */
#include "play/replay_input.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <istream>
#include <streambuf>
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
  // Spaces, CR and LF yield no step, even inside a group.
  EXPECT_EQ(parseReplayInput("L R\r\n(k z)\n"),
            (Steps{{kKeyLeft}, {kKeyRight}, {kKeyK, kKeySlash}}));
  EXPECT_EQ(parseReplayInput(""), Steps{});
}

TEST(ReplayInput, RejectsAnythingElseNamingThePosition) {
  // Positions count from 1. An unclosed "(LU" blames its opening parenthesis at 1, and "((L))"
  // blames the second '(' at 2. A NUL byte is shown in hex.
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

// A recording that never ends: "(LU)." over and over; counts the bytes handed out.
class EndlessRecording : public std::streambuf {
 public:
  std::size_t handed_out = 0;

 protected:
  int_type underflow() override {
    // Continues the five-character cycle from handed_out, so consecutive buffers join without a
    // seam.
    for (std::size_t i = 0; i < sizeof buf_; ++i) buf_[i] = kCycle[(handed_out + i) % 5];
    // Counts bytes given to the stream, which may run ahead of what the reader has consumed.
    handed_out += sizeof buf_;
    setg(buf_, buf_, buf_ + sizeof buf_);
    return traits_type::to_int_type(buf_[0]);
  }

 private:
  static constexpr char kCycle[] = "(LU).";
  char buf_[1000];
};

TEST(ReplayInputReader, TakesStepsAsTheyComeFromAnEndlessRecording) {
  EndlessRecording recording;
  std::istream in(&recording);
  ReplayInputReader reader(in);
  std::vector<int16_t> keys;
  for (int step = 0; step < 100000; ++step) {
    ASSERT_TRUE(reader.next(keys));
    ASSERT_EQ(keys,
              (step % 2 == 0 ? std::vector<int16_t>{kKeyLeft, kKeyUp} : std::vector<int16_t>{}));
  }
  // The 100000 steps alternate a 4-byte group with a 1-byte '.', 2.5 bytes per step, 250000 in
  // all. The margin leaves room for one buffer read ahead, so the reader never tries to load the
  // endless stream whole.
  EXPECT_LT(recording.handed_out, 250000u + 65536u);  // 100000 steps of 2.5 bytes, a buffer
}

TEST(ReplayInputReader, FailsOnAStreamThatCannotBeRead) {
  // The folder opens as a stream, but reading it fails, so next must throw ReplayReadError.
  std::ifstream folder(DV_REPLAY_RECORDINGS, std::ios::binary);  // a folder
  ReplayInputReader reader(folder);
  std::vector<int16_t> keys;
  EXPECT_THROW(reader.next(keys), ReplayReadError);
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
