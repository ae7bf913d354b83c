/*
 * Checks the line reader that splits a track's bytes into lines, the ReadToMarker helper that
 * skips lines up to an exact marker line, and ChooseStr. The cases fix which byte sequences end a
 * line and that a read past the last line throws GameError 62. That error must name the file and
 * the line number it wanted. A marker search that runs off the end fails the same way.
 */
#include "play/line_reader.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/game_error.hpp"
#include "play/sdfunctions.hpp"

namespace dv {
namespace {

// Reads until atEnd reports true, so an empty input gives an empty vector and a last line with no
// line end is still returned.
std::vector<std::string> allLines(const std::string& bytes) {
  LineReader reader(bytes, "t.trk");
  std::vector<std::string> lines;
  while (!reader.atEnd()) lines.emplace_back(reader.readLine());
  return lines;
}

struct LineEndCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

TEST(LineReader, AcceptsCrLfLfAndCrAlike) {
  // CR followed by LF is one line end only in that order: in "a\r\r\nb" the first CR ends "a" and
  // the CR LF then ends an empty line, and LF followed by CR likewise gives two ends.
  const std::vector<LineEndCase> cases = {
      {"crlf", "a\r\nb\r\n", {"a", "b"}},
      {"lf", "a\nb\n", {"a", "b"}},
      {"cr", "a\rb\r", {"a", "b"}},
      {"mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"no end on the last line", "a\r\nb", {"a", "b"}},
      {"empty lines", "\r\n\n\r", {"", "", ""}},
      {"cr then crlf is two ends", "a\r\r\nb", {"a", "", "b"}},
      {"lf cr is two ends", "a\n\rb", {"a", "", "b"}},
      {"empty file", "", {}},
      {"nul bytes stay in the line", std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}},
  };
  for (const auto& c : cases) EXPECT_EQ(allLines(c.bytes), c.lines) << c.name;
}

TEST(LineReader, ReadingPastTheEndFailsWith62NamingFileAndLine) {
  LineReader reader("a\r\nb\r\n", "/x/t.trk");
  reader.readLine();
  reader.readLine();
  EXPECT_EQ(reader.lineNumber(), 2);
  try {
    reader.readLine();
    FAIL() << "no failure";
  } catch (const GameError& e) {
    EXPECT_EQ(e.number(), 62);
    EXPECT_NE(e.description().find("«/x/t.trk»"), std::string::npos) << e.description();
    EXPECT_NE(e.description().find("строка 3"), std::string::npos) << e.description();
  }
}

TEST(ReadToMarker, ConsumesLinesUpToAndIncludingTheMarker) {
  LineReader reader("junk\r\n[season1]\r\nnext\r\n", "t.trk");
  ReadToMarker(reader, "[season1]");
  EXPECT_EQ(reader.readLine(), "next");
}

// An empty marker is met without consuming any line, so the next read still gets the first line.
TEST(ReadToMarker, EmptyMarkerReadsNothing) {
  LineReader reader("first\r\n", "t.trk");
  ReadToMarker(reader, "");
  EXPECT_EQ(reader.readLine(), "first");
}

TEST(ReadToMarker, ComparesWholeLinesExactly) {
  // Case, blanks and partial matches do not count; the search then runs off the end.
  for (const std::string line :
       {"[Season1]", "[season1] ", " [season1]", "[season1]x", "[season"}) {
    // Each candidate is a one-line file, so a non-match reaches the end and must throw 62 naming
    // both the marker and the file.
    const std::string bytes = line + "\r\n";
    LineReader reader(bytes, "/x/t.trk");
    try {
      ReadToMarker(reader, "[season1]");
      ADD_FAILURE() << "found the marker in «" << line << "»";
    } catch (const GameError& e) {
      EXPECT_EQ(e.number(), 62) << line;
      EXPECT_NE(e.description().find("[season1]"), std::string::npos) << e.description();
      EXPECT_NE(e.description().find("«/x/t.trk»"), std::string::npos) << e.description();
    }
  }
}

TEST(ChooseStr, PicksByFlag) {
  EXPECT_EQ(ChooseStr(true, "да", "нет"), "да");
  EXPECT_EQ(ChooseStr(false, "да", "нет"), "нет");
}

}  // namespace
}  // namespace dv
