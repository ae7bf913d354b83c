/*
 * Holds the process-wide language and catalogue, looks texts up in it and loads the catalogue for
 * the player's locale. The single InUse state behind inUse() is written by useLanguage() and read
 * by tr(), trc(), trn() and trf(). usePlayerLanguage() chooses a language, finds its .mo file in
 * the locale folders, reads it whole with readCatalogueFile and installs it, falling back to no
 * language when anything fails.
 */
#include "text.hpp"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "catalogue.hpp"
#include "language_choice.hpp"

namespace dv {
namespace {

constexpr const char* kDomainFile = "LC_MESSAGES/deep-vein.mo";

// The bytes of the catalogue at `path`, at most kMaxCatalogueBytes of them: false and why in
// `error` for a file that is not a regular one, is larger, or cannot be read whole.
bool readCatalogueFile(const std::string& path, std::string& bytes, std::string& error) {
  std::error_code ec;
  const std::filesystem::file_status st = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::is_regular_file(st)) {
    error = "not a regular file";
    return false;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxCatalogueBytes) {
    error = ec ? ec.message() : "larger than " + std::to_string(kMaxCatalogueBytes >> 20) + " MiB";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "it does not open";
    return false;
  }
  // One byte beyond the bound tells a file that grew since it was measured.
  bytes.resize(static_cast<std::size_t>(size) + 1);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // gcount() differs from size both when the file shrank and when the extra byte arrived.
  if (in.bad() || static_cast<std::uintmax_t>(in.gcount()) != size) {
    error = in.bad() ? "a read failed" : "it changed while it was read";
    bytes.clear();
    return false;
  }
  bytes.resize(static_cast<std::size_t>(size));
  return true;
}

struct InUse {
  std::string language;
  Catalogue catalogue;
};

InUse& inUse() {
  // A function-local static, built on first use.
  static InUse state;
  return state;
}

}  // namespace

const char* tr(const char* text) {
  const std::string* found = inUse().catalogue.find(text);
  // The pointer points into the catalogue in use and stays valid until useLanguage() replaces it.
  return found ? found->c_str() : text;
}

const char* trc(const char* context, const char* text) {
  // The key is context, byte 0x04, then text: gettext's layout for a message with context.
  const std::string* found = inUse().catalogue.find(std::string(context) + '\x04' + text);
  return found ? found->c_str() : text;
}

const char* trn(const char* one, const char* few, const char* many, unsigned long n) {
  if (const std::string* found = inUse().catalogue.findPlural(one, n)) return found->c_str();
  // The fallback goes by the last digits: 112 ends in 12 and gives many, 21 gives one, 23 gives
  // few, 5 and 10 give many.
  const unsigned long last2 = n % 100, last = n % 10;
  if (last2 >= 11 && last2 <= 14) return many;
  if (last == 1) return one;
  if (last >= 2 && last <= 4) return few;
  return many;
}

std::string trf(const char* pattern, std::initializer_list<std::string_view> args) {
  const std::string_view from = tr(pattern);
  std::string out;
  out.reserve(from.size());
  for (std::size_t i = 0; i < from.size(); ++i) {
    // %1 to %9 take args[0] to args[8]; a number beyond the arguments is copied as it stands. The
    // pattern "%2 of %1" with args {"3", "5"} gives "5 of 3".
    if (from[i] == '%' && i + 1 < from.size() && from[i + 1] >= '1' && from[i + 1] <= '9') {
      const std::size_t n = std::size_t(from[i + 1] - '1');
      if (n < args.size()) {
        out += *(args.begin() + n);
        ++i;
        continue;
      }
    }
    out += from[i];
  }
  return out;
}

std::vector<std::string> localeFolders(const std::string& executable_folder) {
  return {executable_folder + "/locale", executable_folder + "/../share/locale"};
}

std::vector<std::string> availableLanguages(const std::vector<std::string>& folders) {
  std::vector<std::string> out;
  for (const std::string& folder : folders) {
    std::error_code ec;
    // A folder that is missing or unreadable sets ec and is skipped without an error.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
      const std::string name = it->path().filename().string();
      if (std::filesystem::is_regular_file(it->path() / kDomainFile, ec)) out.push_back(name);
    }
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::string usePlayerLanguage(const std::vector<std::string>& folders) {
  const std::string language =
      chooseLanguage(currentLocaleEnvironment(), availableLanguages(folders));
  if (language.empty()) {
    useLanguage("", Catalogue());
    return "";
  }
  for (const std::string& folder : folders) {
    const std::string path = folder + "/" + language + "/" + kDomainFile;
    std::error_code ec;
    // The first folder holding the file is used; a file there that cannot be read or parsed ends
    // the search with its error, and later folders are not tried.
    if (!std::filesystem::exists(path, ec)) continue;
    std::string bytes, error;
    Catalogue catalogue;
    if (!readCatalogueFile(path, bytes, error) || !catalogue.read(bytes, error)) {
      useLanguage("", Catalogue());
      return path + ": " + error;
    }
    useLanguage(language, std::move(catalogue));
    return "";
  }
  // No folder held the chosen language's file, so the texts stay as written without an error.
  useLanguage("", Catalogue());
  return "";
}

std::string usePlayerLanguage() {
  std::error_code ec;
  // On Linux this link names the running executable; when it cannot be read, folders are looked
  // for from the current directory.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return usePlayerLanguage(localeFolders(ec ? "." : self.parent_path().string()));
}

void useLanguage(const std::string& language, Catalogue catalogue) {
  inUse().language = language;
  inUse().catalogue = std::move(catalogue);
}

const std::string& currentLanguage() {
  return inUse().language;
}

}  // namespace dv
