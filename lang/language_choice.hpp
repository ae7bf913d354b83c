#pragma once
// Which language the programs speak, from the locale's environment as gettext reads it.
#include <string>
#include <vector>

namespace dv {

// The locale variables in the order that decides: the first one set and not empty wins.
struct LocaleEnvironment {
  std::string language;     // LANGUAGE: a colon list of preferences, e.g. "de:en"
  std::string lc_all;       // LC_ALL
  std::string lc_messages;  // LC_MESSAGES
  std::string lang;         // LANG
};

// The environment of this process.
LocaleEnvironment currentLocaleEnvironment();

// The catalogue to use: one of `available` (names like "en", "pt_BR"), or "" for the texts as
// written, which are Russian. A Russian locale, "C", "POSIX" (with any codeset) and no locale at
// all give ""; any other locale gives the first available match of its full name, then of its
// language alone ("pt_BR.UTF-8@euro" tries "pt_BR", then "pt"), and "en" when nothing matches.
// LANGUAGE's list is tried in order; LANGUAGE is set aside when the locale is "C" or "POSIX",
// as gettext does.
std::string chooseLanguage(const LocaleEnvironment& env, const std::vector<std::string>& available);

}  // namespace dv
