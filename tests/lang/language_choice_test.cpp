/*
 * Table-driven check of chooseLanguage, which picks a catalogue language from the four locale
 * variables and the languages that have catalogues, "" standing for the texts as written.
 */
#include "lang/language_choice.hpp"

#include <gtest/gtest.h>

namespace {

// The environment is {LANGUAGE, LC_ALL, LC_MESSAGES, LANG}.
struct Case {
  const char* what;
  dv::LocaleEnvironment env;
  std::vector<std::string> available;
  const char* expected;  // "" is the texts as written (Russian)
};

const std::vector<std::string> kEnglish{"en"};

// The order the cases fix is this: LC_ALL, then LC_MESSAGES, then LANG decide the locale, and C,
// POSIX, no locale or Russian give "". LANGUAGE's colon list, with empty entries skipped, goes
// first only when that locale is neither C nor empty, and it defers to the locale when none of its
// languages is available. language_COUNTRY wins over language, and the codeset and @modifier are
// ignored. Any other language without a catalogue gives "en", even with none available.
TEST(LanguageChoice, FollowsTheLocaleAsGettextDoes) {
  const Case cases[] = {
      {"no locale at all", {"", "", "", ""}, kEnglish, ""},
      {"C", {"", "", "", "C"}, kEnglish, ""},
      {"C with a codeset", {"", "", "", "C.UTF-8"}, kEnglish, ""},
      {"POSIX", {"", "POSIX", "", ""}, kEnglish, ""},
      {"Russian", {"", "", "", "ru_RU.UTF-8"}, kEnglish, ""},
      {"Russian of another country", {"", "", "", "ru_UA.KOI8-U"}, kEnglish, ""},
      {"English", {"", "", "", "en_US.UTF-8"}, kEnglish, "en"},
      {"English by its language alone", {"", "", "", "en"}, kEnglish, "en"},
      {"a language with no catalogue", {"", "", "", "de_DE.UTF-8"}, kEnglish, "en"},
      {"a language with no catalogue, none at all", {"", "", "", "de_DE"}, {}, "en"},
      {"its catalogue once there is one", {"", "", "", "de_DE.UTF-8@euro"}, {"en", "de"}, "de"},
      {"the country's catalogue before the language's",
       {"", "", "", "pt_BR"},
       {"pt", "pt_BR"},
       "pt_BR"},
      {"the language's when the country has none", {"", "", "", "pt_PT"}, {"pt", "pt_BR"}, "pt"},
      {"LC_ALL before LANG", {"", "en_GB.UTF-8", "", "ru_RU.UTF-8"}, kEnglish, "en"},
      {"LC_ALL C before LANG", {"", "C", "", "en_US.UTF-8"}, kEnglish, ""},
      {"LC_MESSAGES before LANG", {"", "", "ru_RU.UTF-8", "en_US.UTF-8"}, kEnglish, ""},
      {"LC_ALL before LC_MESSAGES", {"", "ru_RU", "en_US", ""}, kEnglish, ""},
      {"LANGUAGE before the locale", {"ru", "", "", "en_US.UTF-8"}, kEnglish, ""},
      {"LANGUAGE's list in order", {"fr:de:en", "", "", "ru_RU"}, {"en", "de"}, "de"},
      {"LANGUAGE with nothing available: the locale decides",
       {"fr:it", "", "", "ru_RU.UTF-8"},
       kEnglish,
       ""},
      {"LANGUAGE set aside in the C locale", {"en", "", "", "C"}, kEnglish, ""},
      {"LANGUAGE set aside with no locale", {"en", "", "", ""}, kEnglish, ""},
      {"LANGUAGE with empty entries", {"::en", "", "", "de_DE"}, kEnglish, "en"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dv::chooseLanguage(c.env, c.available), c.expected) << c.what;
  }
}

}  // namespace
