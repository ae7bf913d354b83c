#pragma once
// A compiled gettext catalogue (.mo file): the translation of each text as written.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "plural_rule.hpp"

namespace dv {

// The largest .mo file read, and the most its texts may take once held (each text counted with
// its share of the tables): far above the project's own catalogues (tens of kilobytes), far
// below what a catalogue whose entries all point at one long text would otherwise hold.
inline constexpr std::size_t kMaxCatalogueBytes = 16u << 20;

class Catalogue {
 public:
  // Reads the bytes of a .mo file, either byte order. Returns false and says why in `error`
  // (the catalogue is then empty) when the bytes are not a whole catalogue, when its texts
  // would take more than kMaxCatalogueBytes, or when its header names plural forms that are
  // not an expression gettext reads.
  bool read(std::string_view bytes, std::string& error);

  // The translation of `text`, or nullptr when the catalogue has none (or an empty one).
  const std::string* find(std::string_view text) const;

  // The form for the count `n` of the counted text whose singular original is `one` (its
  // catalogue's Plural-Forms choose it), or nullptr when the catalogue has none (or an empty
  // one).
  const std::string* findPlural(std::string_view one, unsigned long n) const;

  bool empty() const { return texts_.empty() && plurals_.empty(); }

 private:
  void clear();

  std::unordered_map<std::string, std::string> texts_;
  std::unordered_map<std::string, std::vector<std::string>> plurals_;
  PluralRule rule_;
};

}  // namespace dv
