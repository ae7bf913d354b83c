#pragma once
// The texts the player and the designer see. Code writes each text in Russian, exactly as the
// programs show it with no catalogue, inside tr() or trf(); po/deep-vein.pot is made from
// those calls. Load the language once at start-up, before any other thread runs; after that
// the lookups only read.
//
// The catalogues are read here (catalogue.hpp), not through the C library's gettext: glibc's
// gettext translates only when the locale the environment names is installed on the machine,
// and gives up otherwise, whatever LANGUAGE says. Tried with LANG=de_DE.UTF-8 not installed
// and LANGUAGE=en, it returned the Russian texts as written, where the player asked for
// English. Reading the .mo files ourselves makes the language depend only on the environment
// and the catalogues shipped with the programs (language_choice.hpp says which is chosen).
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace dv {

class Catalogue;

// The text in the language in use, or `text` itself.
const char* tr(const char* text);

// tr() of a text whose words mean something else elsewhere: `context` tells the uses apart
// (a gettext message context); the text as written when the catalogue has no such entry.
const char* trc(const char* context, const char* text);

// The text for the count `n`: the catalogue's form for n of its counted text `one` (a gettext
// plural entry, msgid `one`, msgid_plural `few`), else the texts as written, counted as
// Russian counts: `one` for 1, 21, 31 … (not 11), `few` for 2 to 4, 22 to 24 … (not 12 to 14),
// `many` for every other count.
const char* trn(const char* one, const char* few, const char* many, unsigned long n);

// tr(pattern) with %1 … %9 replaced by the arguments, in the translation's own order.
std::string trf(const char* pattern, std::initializer_list<std::string_view> args);

// Marks a text for the catalogue without translating it here (for tables; tr() it on use).
constexpr const char* trNoop(const char* text) {
  return text;
}

// The folders that may hold <language>/LC_MESSAGES/deep-vein.mo for a program in
// `executable_folder`: a portable copy's locale/ beside it, then the installed share/locale.
std::vector<std::string> localeFolders(const std::string& executable_folder);

// The languages that have a catalogue in one of `folders`, sorted, each once.
std::vector<std::string> availableLanguages(const std::vector<std::string>& folders);

// Chooses the language from this process's locale and loads its catalogue from the first of
// `folders` that has one. Returns "" or why the catalogue could not be used (the texts then
// stay as written).
std::string usePlayerLanguage(const std::vector<std::string>& folders);

// usePlayerLanguage(localeFolders(folder of the running executable)).
std::string usePlayerLanguage();

// Uses `catalogue` under the name `language` ("" and an empty catalogue: the texts as written).
void useLanguage(const std::string& language, Catalogue catalogue);

// The language in use: "" for the texts as written, else the catalogue's name ("en").
const std::string& currentLanguage();

}  // namespace dv
