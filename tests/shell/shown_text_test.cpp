// Outside text on the menu's pages: control characters and broken UTF-8 made visible and
// harmless, and long text cut between characters to fit.
#include "shell/shown_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace dv {
namespace {

TEST(ShownText, ControlCharactersAndBrokenUtf8BecomeQuestionMarks) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"level1", "level1"},
      {"Шахта №2", "Шахта №2"},
      {"tab\there", "tab?here"},
      {std::string("nul\0x", 5), "nul?x"},
      {"esc\x1b[31mred", "esc?[31mred"},
      {"del\x7f", "del?"},
      {"c1\xc2\x85next", "c1?next"},  // U+0085, a control character in two bytes
      {"lone\xd0", "lone?"},          // a sequence cut short at the end
      {"\xd0x", "?x"},                // cut short before a plain letter
      {"\xc0\xaf", "??"},             // an overlong '/'
      {"\xed\xa0\x80", "???"},        // a surrogate
      {"\xf4\x90\x80\x80", "????"},   // beyond U+10FFFF
      {"\xff\xfe", "??"},             // never part of UTF-8
      {"emoji \xf0\x9f\x98\x80", "emoji \xf0\x9f\x98\x80"},
      {"\xe2\x80\xae"
       "rtl",
       "\xe2\x80\xae"
       "rtl"},  // a format character is drawn, not a control
  };
  for (const Case& c : cases) EXPECT_EQ(printableText(c.in), c.out) << c.in;
}

TEST(ShownText, ATrackIsShownByItsNameWithoutTheExtension) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"mine.trk", "mine"},   {"MINE.TRK", "MINE"},   {"a.Trk", "a"},
      {".trk", ".trk"},       {"x.trk.trk", "x.trk"}, {"new\nline.trk", "new?line"},
      {"Шахта.trk", "Шахта"},
  };
  for (const Case& c : cases) EXPECT_EQ(trackTitle(c.in), c.out) << c.in;
}

// Ten pixels a character, counting UTF-8 characters, not bytes.
int tenPerCharacter(std::string_view s) {
  int n = 0;
  for (char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return 10 * n;
}

TEST(ShownText, LongTextIsCutBetweenCharactersToFit) {
  struct Case {
    std::string text;
    int width;
    Cut cut;
    std::string out;
  };
  const Case cases[] = {
      {"short", 50, Cut::kEnd, "short"},
      {"short", 50, Cut::kStart, "short"},
      {"abcdefgh", 50, Cut::kEnd, "abcd\u2026"},
      {"/home/ann/levels", 80, Cut::kStart, "\u2026/levels"},
      {"ШахтаШахта", 60, Cut::kEnd, "Шахта\u2026"},
      {"ШахтаШахта", 60, Cut::kStart, "\u2026Шахта"},
      {"abc", 5, Cut::kEnd, "\u2026"},
      {"abc", 5, Cut::kStart, "\u2026"},
  };
  for (const Case& c : cases) {
    const std::string fitted = fitText(c.text, c.width, tenPerCharacter, c.cut);
    EXPECT_EQ(fitted, c.out) << c.text << " in " << c.width;
    if (c.width >= 10) {
      EXPECT_LE(tenPerCharacter(fitted), c.width) << c.text;
    }
  }
}

}  // namespace
}  // namespace dv
