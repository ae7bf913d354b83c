// A web link's track as the game reads it: the bytes, or the reader's kind of error.
#include "play/link_track.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "format/track_link.hpp"
#include "play/game_error.hpp"

namespace dv::testing {
namespace {

// Round trip: trackLinkText encodes the bytes and trackBytesFromLink gives them back, with or
// without the leading '#'.
TEST(LinkTrack, GivesTheBytes) {
  const std::string bytes = "[season1]\r\n[level1]\r\n0123";
  EXPECT_EQ(trackBytesFromLink("#track=" + trackLinkText(bytes)), bytes);
  EXPECT_EQ(trackBytesFromLink("track=" + trackLinkText(bytes)), bytes);
}

// A missing "#track=" is kErrFileNotFound, an empty or cut-off payload kErrPastEnd, an overlong
// one kErrOverflow, and a bad character or leftover bits kErrTypeMismatch. Positions in the
// descriptions count from 1 after "track=", so in "Zm9v*A" the '*' is character 5. A tab is shown
// by its hex code.
TEST(LinkTrack, EachBadLinkHasItsNumberAndSaysWhatIsWrong) {
  struct Case {
    std::string fragment;
    int32_t number;
    std::string description;
  };
  const std::vector<Case> cases = {
      {"#level=1", kErrFileNotFound, "Ссылка на уровень: в адресе нет «#track=»"},
      {"#track=", kErrPastEnd, "Ссылка на уровень: после «track=» ничего нет"},
      {"#track=Zm9vY", kErrPastEnd,
       "Ссылка на уровень: ссылка обрезана: неполный последний символ"},
      {"#track=" + std::string(kTrackLinkMaxChars + 2, 'A'), kErrOverflow,
       "Ссылка на уровень: ссылка длиннее 5462 символов"},
      {"#track=Zm9v*A", kErrTypeMismatch, "Ссылка на уровень: символ 5: «*» — не base64url"},
      {"#track=Zm\tv", kErrTypeMismatch, "Ссылка на уровень: символ 3: «0x09» — не base64url"},
      {"#track=Zh", kErrTypeMismatch,
       "Ссылка на уровень: символ 2: «h» — лишние биты в конце ссылки"},
  };
  // ADD_FAILURE rather than FAIL, so one case that does not throw still lets the remaining cases
  // run.
  for (const Case& c : cases) {
    try {
      trackBytesFromLink(c.fragment);
      ADD_FAILURE() << "no error for " << c.fragment;
    } catch (const GameError& e) {
      EXPECT_EQ(e.number(), c.number) << c.fragment;
      EXPECT_EQ(e.description(), c.description) << c.fragment;
    }
  }
}

}  // namespace
}  // namespace dv::testing
