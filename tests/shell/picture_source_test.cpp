// Which picture the intro and the menu get: the language's own, drawn with its texts, where
// there is one; else the picture with the texts as written.

#include "shell/picture_source.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "lang/catalogue.hpp"
#include "lang/text.hpp"
#include "platform/resources.hpp"

namespace dv {
namespace {

using Bytes = std::span<const std::uint8_t>;

bool same(Bytes a, Bytes b) {
  return a.data() == b.data() && a.size() == b.size();
}

TEST(PictureSource, TakesTheLanguagesOwnPictureElseTheOneAsWritten) {
  const std::map<std::string, std::vector<std::uint8_t>, std::less<>> pictures = {
      {"pct_txt0", {1}}, {"en/pct_txt0", {2}}, {"pct_pal", {3}}, {"de/pct_pal", {}}};
  const PictureSource find = [&](std::string_view name) -> Bytes {
    const auto it = pictures.find(name);
    return it == pictures.end() ? Bytes{} : Bytes{it->second};
  };
  struct Case {
    const char* language;
    const char* name;
    int first_byte;  // 0: no picture
  };
  const Case cases[] = {
      {"", "pct_txt0", 1},     // no catalogue: as written
      {"en", "pct_txt0", 2},   // the language's own
      {"en", "pct_pal", 3},    // no words, no picture of its own
      {"de", "pct_txt0", 1},   // a language without pictures
      {"de", "pct_pal", 3},    // an empty picture of its own counts as none
      {"en", "pct_txt9", 0},   // missing everywhere
      {"", "en/pct_txt0", 2},  // a full name is taken as it is
  };
  for (const Case& c : cases) {
    const Bytes got = pictureInLanguage(find, c.language, c.name);
    if (c.first_byte == 0) {
      EXPECT_TRUE(got.empty()) << c.language << " " << c.name;
    } else {
      ASSERT_FALSE(got.empty()) << c.language << " " << c.name;
      EXPECT_EQ(got[0], c.first_byte) << c.language << " " << c.name;
    }
  }
}

// The game carries the English pictures of every picture with words, each different from the
// Russian one, and the intro's and the menu's source gives them while English is in use.
TEST(PictureSource, TheEmbeddedPicturesFollowTheLanguageInUse) {
  const char* const words[] = {"pict_site", "pict_text", "pict_text2", "pict_pr",
                               "pct_txt0",  "pct_txt1",  "pct_txt2",   "pct_txt3",
                               "pct_txt4",  "pct_txt5",  "pct_txt6",   "pct_txt7"};
  useLanguage("en", Catalogue());
  for (const char* name : words) {
    SCOPED_TRACE(name);
    const Bytes russian = findResource("PICTURE", name);
    const Bytes english = findResource("PICTURE", std::string("en/") + name);
    ASSERT_FALSE(english.empty());
    EXPECT_FALSE(std::equal(english.begin(), english.end(), russian.begin(), russian.end()));
    EXPECT_TRUE(same(embeddedPicture(name), english));
  }
  EXPECT_TRUE(same(embeddedPicture("pct_pal"), findResource("PICTURE", "pct_pal")));
  useLanguage("", Catalogue());
  for (const char* name : words)
    EXPECT_TRUE(same(embeddedPicture(name), findResource("PICTURE", name))) << name;
}

}  // namespace
}  // namespace dv
