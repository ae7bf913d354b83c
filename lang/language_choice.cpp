/*
 * Picks the catalogue name from the locale environment. The first non-empty of LC_ALL, LC_MESSAGES
 * and LANG decides whether to translate at all. Then each LANGUAGE entry, and after them that
 * locale, is matched against the available names, with "en" as the last resort.
 */
#include "language_choice.hpp"

#include <algorithm>
#include <cstdlib>

namespace dv {
namespace {

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// "pt_BR.UTF-8@euro" -> "pt_BR".
std::string stripCodeset(const std::string& locale) {
  // Without '.' or '@', find_first_of gives npos and substr keeps the whole name.
  return locale.substr(0, locale.find_first_of(".@"));
}

bool isPlain(const std::string& locale) {
  const std::string name = stripCodeset(locale);
  return name == "C" || name == "POSIX";
}

bool isRussian(const std::string& name) {
  return name == "ru" || name.rfind("ru_", 0) == 0;
}

bool has(const std::vector<std::string>& available, const std::string& name) {
  return std::find(available.begin(), available.end(), name) != available.end();
}

// The catalogue for one locale name: "" for Russian, the best available match, or nothing.
bool match(const std::string& locale, const std::vector<std::string>& available, std::string& out) {
  const std::string name = stripCodeset(locale);
  // Skips the empty entries that "de::en" or a trailing colon produce.
  if (name.empty()) return false;
  // Within LANGUAGE, a "ru" or "C" entry ends the search with "" before any later entry is tried.
  if (isPlain(name) || isRussian(name)) {
    out.clear();
    return true;
  }
  if (has(available, name)) {
    out = name;
    return true;
  }
  // "pt_BR" tries "pt"; a name without '_' is tested again as itself.
  const std::string language = name.substr(0, name.find('_'));
  if (has(available, language)) {
    out = language;
    return true;
  }
  return false;
}

}  // namespace

LocaleEnvironment currentLocaleEnvironment() {
  return {variable("LANGUAGE"), variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG")};
}

std::string chooseLanguage(const LocaleEnvironment& env,
                           const std::vector<std::string>& available) {
  std::string locale = env.lc_all;
  if (locale.empty()) locale = env.lc_messages;
  if (locale.empty()) locale = env.lang;
  if (locale.empty() || isPlain(locale)) return "";
  std::string out;
  // The `<=` lets the entry after the last colon be tried; an empty LANGUAGE yields one empty
  // entry, which match rejects.
  for (std::size_t from = 0; from <= env.language.size();) {
    std::size_t to = env.language.find(':', from);
    if (to == std::string::npos) to = env.language.size();
    if (match(env.language.substr(from, to - from), available, out)) return out;
    from = to + 1;
  }
  if (match(locale, available, out)) return out;
  // "en" is returned even when it is not among `available`.
  return "en";
}

}  // namespace dv
