// Tracks in web links: base64url without padding, read strictly.
#include "format/track_link.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "format/track_format.hpp"

namespace dv::test {
namespace {

// Reads in binary mode so no byte is translated; a file that cannot be opened gives an empty
// string, which the size assertion in the test below then rejects.
std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each text is the unpadded base64url of its bytes: "f" is 0x66 = 011001|10, so 25 gives 'Z' and
// 10 padded with zeros to 100000 = 32 gives 'g'; "\xfb\xff" splits into 111110, 111111 and
// 1111+00, which are 62 '-', 63 '_' and 60 '8'.
TEST(TrackLink, KnownTexts) {
  // RFC 4648's test vectors, and the two characters that differ from plain base64.
  struct Case {
    std::string bytes, text;
  };
  const std::vector<Case> cases = {
      {"", ""},
      {"f", "Zg"},
      {"fo", "Zm8"},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg"},
      {"fooba", "Zm9vYmE"},
      {"foobar", "Zm9vYmFy"},
      {"\xfb\xff", "-_8"},
      {std::string("\0\0\0", 3), "AAAA"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(trackLinkText(c.bytes), c.text) << c.text;
    // An empty text reads back as an Empty fault, not as zero bytes, so for it only the encoding
    // is checked.
    if (c.bytes.empty()) continue;
    const TrackLinkResult read = trackFromLink("track=" + c.text);
    ASSERT_TRUE(read.ok()) << c.text;
    EXPECT_EQ(read.bytes, c.bytes) << c.text;
  }
}

TEST(TrackLink, EveryShippedLevelComesBackByteForByte) {
  int levels = 0;
  for (const auto& entry : std::filesystem::directory_iterator(DV_LEVELS_DIR)) {
    if (entry.path().extension() != ".trk") continue;
    ++levels;
    const std::string bytes = readAll(entry.path());
    ASSERT_EQ(bytes.size(), kTrackFileBytes) << entry.path();
    const std::string link = trackWebLink("http://127.0.0.1:8080/", bytes);
    const std::string prefix = "http://127.0.0.1:8080/#track=";
    ASSERT_EQ(link.substr(0, prefix.size()), prefix);
    // The unpadded length is ceil(4n/3), written (4n + 2) / 3: 4 bytes give 18 / 3 = 6 characters,
    // as "foob" gives "Zm9vYg".
    EXPECT_EQ(link.size(), prefix.size() + (kTrackFileBytes * 4 + 2) / 3);
    // The fragment keeps its leading '#', which trackFromLink accepts as well as a bare "track=".
    const TrackLinkResult read = trackFromLink(link.substr(link.find('#')));
    ASSERT_TRUE(read.ok()) << entry.path();
    EXPECT_EQ(read.bytes, bytes) << entry.path();
  }
  // A run that found no .trk files would otherwise pass with nothing checked.
  EXPECT_GT(levels, 0) << "no tracks in " << DV_LEVELS_DIR;
}

TEST(TrackLink, TheSiteLosesItsOwnFragment) {
  EXPECT_EQ(trackWebLink("https://example.org/game/#track=Zm9v", "f"),
            "https://example.org/game/#track=Zg");
  EXPECT_EQ(trackWebLink("https://example.org/index.html", "fo"),
            "https://example.org/index.html#track=Zm8");
}

// position counts from the first character after "track=" and is 0 for every fault but
// BadCharacter; a length of 1 or 5 is BadLength because no byte count encodes to it.
TEST(TrackLink, BadLinksAreRefused) {
  struct Case {
    std::string fragment;
    TrackLinkFault fault;
    std::size_t position;
  };
  // One 'A' past this is TooLong; since 'A' stands for six zero bits, exactly this many decode to
  // kTrackLinkMaxBytes zero bytes.
  const std::string longest(kTrackLinkMaxChars, 'A');
  // The last character of a 2- or 3-character group carries 2 or 4 data bits, and the rest must be
  // zero: 'h' is 33 = 100001 and '9' is 61 = 111101, so "Zh" and "Zm9" are refused there.
  const std::vector<Case> cases = {
      {"", TrackLinkFault::NotATrack, 0},
      {"#", TrackLinkFault::NotATrack, 0},
      {"level=Zm9v", TrackLinkFault::NotATrack, 0},
      {"Track=Zm9v", TrackLinkFault::NotATrack, 0},
      {"##track=Zm9v", TrackLinkFault::NotATrack, 0},
      {"track=", TrackLinkFault::Empty, 0},
      {"#track=", TrackLinkFault::Empty, 0},
      {"track=Z", TrackLinkFault::BadLength, 0},
      {"track=Zm9vY", TrackLinkFault::BadLength, 0},
      {"track=Zm9v==", TrackLinkFault::BadCharacter, 4},  // padding is not taken
      {"track=Zm8=", TrackLinkFault::BadCharacter, 3},
      {"track=Zm+v", TrackLinkFault::BadCharacter, 2},  // plain base64's characters
      {"track=Zm/v", TrackLinkFault::BadCharacter, 2},
      {"track= Zm9", TrackLinkFault::BadCharacter, 0},
      {"track=Zm9v%0A", TrackLinkFault::BadCharacter, 4},
      {std::string("track=Zm\0v", 10), TrackLinkFault::BadCharacter, 2},
      {"track=Zh", TrackLinkFault::BadCharacter, 1},   // "f" is "Zg": stray low bits
      {"track=Zm9", TrackLinkFault::BadCharacter, 2},  // "fo" is "Zm8"
      {"track=" + longest + "A", TrackLinkFault::TooLong, 0},
  };
  for (const Case& c : cases) {
    const TrackLinkResult read = trackFromLink(c.fragment);
    EXPECT_EQ(read.fault, c.fault) << c.fragment;
    EXPECT_EQ(read.position, c.position) << c.fragment;
    EXPECT_TRUE(read.bytes.empty()) << c.fragment;
  }
  // The longest link is still read.
  const TrackLinkResult read = trackFromLink("track=" + longest);
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.bytes, std::string(kTrackLinkMaxBytes, '\0'));
}

}  // namespace
}  // namespace dv::test
