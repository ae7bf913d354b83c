/*
 * Tests the .mo catalogue reader, the calls tr, trc and trf, and the choice of a player's
 * catalogue from the locale and a list of folders. moBytes and sharedTextCatalogue build catalogue
 * bytes by hand, so each test sets every offset and count itself. useLanguage installs one
 * catalogue for the whole process, so the Language fixture resets it after each test.
 * PlayerLanguage also saves, clears and restores the four locale variables around each test. A
 * refused catalogue must leave the Catalogue empty and the texts as written.
 */
#include "lang/catalogue.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "lang/text.hpp"
#include "support/temp_folder.hpp"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Writes v as four bytes at `at`, most significant byte first when big, so 28 is 1C 00 00 00
// little-endian and 00 00 00 1C big-endian; out must already reach at + 4.
void put(std::string& out, std::size_t at, std::uint32_t v, bool big) {
  for (int i = 0; i < 4; ++i) out[at + i] = char(big ? v >> (24 - 8 * i) : v >> (8 * i));
}

// The bytes of a .mo file holding `pairs` (original, translation), in either byte order.
std::string moBytes(const Pairs& pairs, bool big = false) {
  // The layout is a 28-byte header (magic at 0, count at 8, offsets of the two tables at 12 and
  // 16, other bytes zero), then n (length, offset) pairs for originals, then n for translations,
  // then the texts. With n = 4 the tables span 28–59 and 60–91 and the texts start at 92.
  const std::size_t n = pairs.size();
  std::string out(28 + 16 * n, '\0');
  put(out, 0, 0x950412de, big);
  put(out, 8, std::uint32_t(n), big);
  put(out, 12, 28, big);
  put(out, 16, std::uint32_t(28 + 8 * n), big);
  for (std::size_t i = 0; i < n; ++i) {
    for (int side = 0; side < 2; ++side) {
      const std::string& s = side ? pairs[i].second : pairs[i].first;
      const std::size_t entry = (side ? 28 + 8 * n : 28) + 8 * i;
      put(out, entry, std::uint32_t(s.size()), big);
      // The offset is where this text is about to be appended, and the NUL that follows is not
      // counted in its length; texts go original then translation, pair by pair.
      put(out, entry + 4, std::uint32_t(out.size()), big);
      out += s;
      out += '\0';
    }
  }
  return out;
}

const Pairs kPairs{{"", "Content-Type: text/plain; charset=UTF-8\n"},
                   {"Выход", "Quit"},
                   {"Файл «%1», строка %2: ", "%1, line %2: "},
                   {"Не переведено", ""}};

TEST(Catalogue, ReadsEitherByteOrder) {
  for (const bool big : {false, true}) {
    dv::Catalogue c;
    std::string error;
    ASSERT_TRUE(c.read(moBytes(kPairs, big), error)) << error;
    ASSERT_NE(c.find("Выход"), nullptr);
    EXPECT_EQ(*c.find("Выход"), "Quit");
    EXPECT_EQ(c.find("Не переведено"), nullptr) << "an empty translation is no translation";
    EXPECT_EQ(c.find(""), nullptr) << "the header is not a text";
    EXPECT_EQ(c.find("Вых"), nullptr);
  }
}

TEST(Catalogue, RefusesBytesThatAreNotAWholeCatalogue) {
  const std::string good = moBytes(kPairs);
  std::string bad_offset = good;
  // 28 + 8 + 4 is the offset field of the second original ("Выход"); setting it to the file's size
  // starts that text at the end.
  put(bad_offset, 28 + 8 + 4, std::uint32_t(good.size()), false);  // a text past the end
  std::string huge_count = good;
  // 0x10000000 entries would need 4 GiB of tables.
  put(huge_count, 8, 0x10000000, false);
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"not a catalogue", "# a .po file, not compiled\nmsgid \"\"\n"},
      {"header cut short", good.substr(0, 10)},
      {"tables cut short", good.substr(0, 40)},
      {"a text past the end", bad_offset},
      {"more texts than the file holds", huge_count},
  };
  for (const auto& [what, bytes] : cases) {
    dv::Catalogue c;
    std::string error;
    EXPECT_FALSE(c.read(bytes, error)) << what;
    EXPECT_FALSE(error.empty()) << what;
    EXPECT_TRUE(c.empty()) << what;
  }
}

// A catalogue of `count` entries whose translations all point at one text of `text_bytes`.
std::string sharedTextCatalogue(std::uint32_t count, std::size_t text_bytes) {
  // The originals "k0", "k1" and so on are stored once after the tables, and every translation
  // entry points at one shared run of text_bytes 't' at the end, so the file holds that text once
  // while copying each translation would take count × text_bytes.
  std::string out(28 + 16 * std::size_t(count), '\0');
  put(out, 0, 0x950412de, false);
  put(out, 8, count, false);
  put(out, 12, 28, false);
  put(out, 16, 28 + 8 * count, false);
  std::string originals;
  const std::size_t originals_at = out.size();
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::string key = "k" + std::to_string(i);
    put(out, 28 + 8 * std::size_t(i), std::uint32_t(key.size()), false);
    put(out, 28 + 8 * std::size_t(i) + 4, std::uint32_t(originals_at + originals.size()), false);
    originals += key + '\0';
  }
  out += originals;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t entry = 28 + 8 * std::size_t(count) + 8 * std::size_t(i);
    put(out, entry, std::uint32_t(text_bytes), false);
    // out.size() is here the end of the originals, where the shared text goes after this loop, so
    // every entry gets the same offset.
    put(out, entry + 4, std::uint32_t(out.size()), false);
  }
  out += std::string(text_bytes, 't');
  return out;
}

// Catalogues whose texts would take more than the bound are refused before they are copied;
// a catalogue of many short texts within it is read.
TEST(Catalogue, RefusesACatalogueWhoseTextsWouldTakeTooMuchMemory) {
  const struct {
    const char* what;
    std::uint32_t count;
    std::size_t text_bytes;
    bool read;
  } cases[] = {
      {"100 entries sharing one 1 MiB text", 100, 1u << 20, false},
      {"17 entries sharing one 1 MiB text", 17, 1u << 20, false},
      {"20,000 short entries", 20000, 40, true},
      {"15 entries sharing one 1 MiB text", 15, 1u << 20, true},
  };
  // The cases place the bound between 15 and 17 copies of 1 MiB: 17 MiB is refused with a message
  // naming MiB, 15 MiB is read, and 20,000 × 40 = 800,000 bytes are read.
  for (const auto& c : cases) {
    dv::Catalogue catalogue;
    std::string error;
    EXPECT_EQ(catalogue.read(sharedTextCatalogue(c.count, c.text_bytes), error), c.read)
        << c.what << ": " << error;
    if (c.read) {
      ASSERT_NE(catalogue.find("k0"), nullptr) << c.what;
      EXPECT_EQ(catalogue.find("k0")->size(), c.text_bytes) << c.what;
    } else {
      EXPECT_TRUE(catalogue.empty()) << c.what;
      EXPECT_NE(error.find("MiB"), std::string::npos) << c.what << ": " << error;
    }
  }
}

class Language : public ::testing::Test {
 protected:
  // Without this reset, the language set by one test would carry into the next.
  void TearDown() override { dv::useLanguage("", dv::Catalogue()); }
};

// trf fills %1 and %2 in order, and a translation may move them. "object\x04Выход" is the key that
// trc("object", …) finds. In the last case "%%" is copied as it stands, and %4, with three
// arguments, stays.
TEST_F(Language, LooksUpAndFillsInTheTranslationsOwnOrder) {
  EXPECT_STREQ(dv::tr("Выход"), "Выход") << "no catalogue: the text as written";
  EXPECT_EQ(dv::trf("Файл «%1», строка %2: ", {"a.trk", "3"}), "Файл «a.trk», строка 3: ");
  dv::Catalogue c;
  std::string error;
  ASSERT_TRUE(c.read(moBytes({{"Выход", "Quit"},
                              {"object\x04Выход", "Exit"},
                              {"Файл «%1», строка %2: ", "line %2 of %1: "},
                              {"%1 из %3", "%3%%: %1 %4"}}),
                     error));
  dv::useLanguage("en", std::move(c));
  EXPECT_EQ(dv::currentLanguage(), "en");
  EXPECT_STREQ(dv::tr("Выход"), "Quit");
  EXPECT_STREQ(dv::tr("Справка"), "Справка") << "a text the catalogue lacks stays as written";
  EXPECT_STREQ(dv::trc("object", "Выход"), "Exit") << "the same words in another context";
  EXPECT_STREQ(dv::trc("button", "Выход"), "Выход");
  EXPECT_EQ(dv::trf("Файл «%1», строка %2: ", {"a.trk", "3"}), "line 3 of a.trk: ");
  EXPECT_EQ(dv::trf("%1 из %3", {"x", "y", "z"}), "z%%: x %4")
      << "a number with no argument stays as it is";
}

class PlayerLanguage : public Language {
 protected:
  // Saves each variable that is set and then unsets all four, so only what a test sets decides the
  // language.
  void SetUp() override {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
      if (const char* v = getenv(name)) saved_.emplace_back(name, v);
      unsetenv(name);
    }
  }
  void TearDown() override {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
    // Unsetting first keeps a variable that the test set, but that was not set before, from
    // surviving.
    for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
    Language::TearDown();
  }
  void install(const std::string& folder, const std::string& language, const std::string& bytes) {
    const std::string dir = folder + "/" + language + "/LC_MESSAGES";
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/deep-vein.mo", std::ios::binary) << bytes;
  }
  std::vector<std::pair<std::string, std::string>> saved_;
  dv::test::TempFolder temp_;
};

// Folders are searched in order, so the portable "en" (Quit) wins over the installed one (Exit);
// availableLanguages names each language once, de before en though en is met first, and skips the
// folder that does not exist. An empty return from usePlayerLanguage means no problem, and fr_FR,
// with no catalogue, falls to en.
TEST_F(PlayerLanguage, TakesTheCatalogueOfTheLocaleFromTheFirstFolderThatHasIt) {
  const std::string portable = temp_.file("bin/locale"), installed = temp_.file("share/locale");
  install(portable, "en", moBytes({{"Выход", "Quit"}}));
  install(installed, "en", moBytes({{"Выход", "Exit"}}));
  install(installed, "de", moBytes({{"Выход", "Beenden"}}));
  const std::vector<std::string> folders{portable, installed, temp_.file("none")};
  EXPECT_EQ(dv::availableLanguages(folders), (std::vector<std::string>{"de", "en"}));

  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"ru_RU.UTF-8", "", "Выход"}, {"C", "", "Выход"},      {"en_US.UTF-8", "en", "Quit"},
      {"de_AT", "de", "Beenden"},   {"fr_FR", "en", "Quit"},
  };
  for (const auto& [locale, language, text] : cases) {
    setenv("LANG", locale, 1);
    EXPECT_EQ(dv::usePlayerLanguage(folders), "") << locale;
    EXPECT_EQ(dv::currentLanguage(), language) << locale;
    EXPECT_STREQ(dv::tr("Выход"), text) << locale;
  }
}

TEST_F(PlayerLanguage, ABrokenCatalogueIsReportedAndTheTextsStayAsWritten) {
  install(temp_.path(), "en", "not a catalogue");
  setenv("LANG", "en_US.UTF-8", 1);
  const std::string problem = dv::usePlayerLanguage({temp_.path()});
  EXPECT_NE(problem.find("en/LC_MESSAGES/deep-vein.mo"), std::string::npos) << problem;
  EXPECT_EQ(dv::currentLanguage(), "");
  EXPECT_STREQ(dv::tr("Выход"), "Выход");
}

// Files that are not a catalogue the size of one are refused before they are read whole; the
// texts stay as written and the problem names the file and why.
TEST_F(PlayerLanguage, AnOversizedOrHostileCatalogueFileIsRefused) {
  setenv("LANG", "en_US.UTF-8", 1);
  const std::string plural_bomb =
      moBytes({{"", "Plural-Forms: nplurals=2; plural=" + std::string(50000, '!') + "n;\n"},
               {"Выход", "Quit"}});
  struct Case {
    const char* what;
    std::uintmax_t sparse_size;  // 0: `bytes` instead
    std::string bytes;
    const char* reason;
  };
  // Sparse cases grow an empty file with resize_file, so only the size check can refuse them
  // before any read. The others write real bytes whose plural rule or copied texts exceed a bound.
  const Case cases[] = {
      {"a sparse file past the bound", dv::kMaxCatalogueBytes + 1, "", "larger than 16 MiB"},
      {"a sparse 2 GiB file", std::uintmax_t(2) << 30, "", "larger than 16 MiB"},
      {"a plural rule of 50,000 '!'", 0, plural_bomb, "nests too deeply"},
      {"texts past the bound", 0, sharedTextCatalogue(40, 1u << 20), "more than 16 MiB"},
  };
  for (const Case& c : cases) {
    dv::test::TempFolder folder;
    install(folder.path(), "en", c.bytes);
    const std::string file = folder.path() + "/en/LC_MESSAGES/deep-vein.mo";
    if (c.sparse_size) std::filesystem::resize_file(file, c.sparse_size);
    const std::string problem = dv::usePlayerLanguage({folder.path()});
    EXPECT_NE(problem.find(file), std::string::npos) << c.what << ": " << problem;
    EXPECT_NE(problem.find(c.reason), std::string::npos) << c.what << ": " << problem;
    EXPECT_EQ(problem.find('\n'), std::string::npos) << c.what << ": one line";
    EXPECT_EQ(dv::currentLanguage(), "") << c.what;
    EXPECT_STREQ(dv::tr("Выход"), "Выход") << c.what;
  }
}

}  // namespace
