// The level in a link: base64url back to the track's bytes.

#include "web/track_link.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace dv {
namespace {

// Each case decodes a link of zero to three bytes, with and without the '=' padding that base64
// would add.
TEST(TrackLink, DecodesBase64UrlWithOrWithoutPadding) {
  struct Case {
    const char* link;
    std::string bytes;
  } cases[] = {
      {"", ""},
      {"QQ", "A"},
      {"QQ==", "A"},
      {"QUI", "AB"},
      {"QUI=", "AB"},
      {"QUJD", "ABC"},
      {"-_8", std::string("\xfb\xff", 2)},  // the two letters that differ from base64's
      {"AAE", std::string("\x00\x01", 2)},
  };
  for (const Case& c : cases) EXPECT_EQ(trackFromLink(c.link), c.bytes) << c.link;
}

// Standard base64's '+' and '/', a space, punctuation or a trailing newline anywhere make the
// whole result empty, not a partial decode.
TEST(TrackLink, ACharacterOutsideTheAlphabetGivesNothing) {
  for (const char* link : {"QU+I", "QU/I", "QU I", "!!", "QUJD\n"})
    EXPECT_EQ(trackFromLink(link), "") << link;
}

TEST(TrackLink, AShippedTrackComesBackWhole) {
  std::ifstream in(DV_LEVELS_DIR "/level1.trk", std::ios::binary);
  const std::string track((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(track.empty());
  static const char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string link;
  unsigned v = 0;
  int bits = 0;
  // Encodes without padding: v collects bytes, and bits counts its low bits not yet written. For
  // "A" (0x41), (0x41 >> 2) & 63 = 16 gives 'Q', leaving 2 bits.
  for (unsigned char b : track) {
    v = (v << 8) | b;
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      link += kAlphabet[(v >> bits) & 63];
    }
  }
  // The leftover bits are shifted up and zero-filled: (0x41 << 4) & 63 = 16 gives the second 'Q'
  // of "QQ".
  if (bits > 0) link += kAlphabet[(v << (6 - bits)) & 63];
  EXPECT_EQ(trackFromLink(link), track);
}

}  // namespace
}  // namespace dv
