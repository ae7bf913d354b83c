/*
 * Parses the bytes of a .mo catalogue into lookup maps. The magic word picks the byte order. The
 * words at 8, 12 and 16 give the entry count and the offsets of two tables of (length, offset)
 * pairs. The entry with an empty original is the header and supplies the plural rule. Other
 * entries go either to the plain map or, keyed by their singular, to the counted map. find and
 * findPlural only read those maps.
 */
#include "catalogue.hpp"

#include <cstdint>

namespace dv {
namespace {

constexpr std::uint32_t kMagic = 0x950412de;
// What one entry costs besides its texts: its map node, its strings, its hash bucket.
constexpr std::size_t kEntryCost = 128;

class Reader {
 public:
  Reader(std::string_view bytes, bool swapped) : bytes_(bytes), swapped_(swapped) {}

  // The first test keeps `bytes_.size() - at` from wrapping when `at` lies past the end. Unswapped
  // means little-endian: the bytes 01 02 03 04 give 0x04030201.
  bool word(std::size_t at, std::uint32_t& out) const {
    if (at > bytes_.size() || bytes_.size() - at < 4) return false;
    std::uint32_t b[4];
    for (int i = 0; i < 4; ++i) b[i] = static_cast<unsigned char>(bytes_[at + i]);
    out = swapped_ ? (b[0] << 24 | b[1] << 16 | b[2] << 8 | b[3])
                   : (b[3] << 24 | b[2] << 16 | b[1] << 8 | b[0]);
    return true;
  }

  // The string of table entry `index` (length, then offset) of the table at `table`.
  bool text(std::uint32_t table, std::uint32_t index, std::string_view& out) const {
    std::uint32_t length = 0, offset = 0;
    // The arithmetic is in size_t, so a large table offset plus index × 8 cannot wrap at 32 bits.
    const std::size_t at = std::size_t(table) + std::size_t(index) * 8;
    if (!word(at, length) || !word(at + 4, offset)) return false;
    // Written as a subtraction for the same reason as in word(), so offset + length never
    // overflows.
    if (offset > bytes_.size() || bytes_.size() - offset < std::size_t(length)) return false;
    out = bytes_.substr(offset, length);
    return true;
  }

 private:
  std::string_view bytes_;
  bool swapped_;
};

}  // namespace

// The rule is reset too, so Plural-Forms from an earlier read cannot carry over to this catalogue.
void Catalogue::clear() {
  texts_.clear();
  plurals_.clear();
  rule_ = PluralRule();
}

bool Catalogue::read(std::string_view bytes, std::string& error) {
  clear();
  std::uint32_t magic = 0;
  bool swapped = false;
  // The magic is tried little-endian, then big-endian; failing here means neither reading matched.
  if (!Reader(bytes, false).word(0, magic) ||
      (magic != kMagic && (Reader(bytes, true).word(0, magic), magic != kMagic))) {
    error = "not a gettext catalogue";
    return false;
  }
  // Swapped means the magic only matched when read big-endian.
  swapped = (Reader(bytes, false).word(0, magic), magic != kMagic);
  const Reader reader(bytes, swapped);
  std::uint32_t count = 0, originals = 0, translations = 0;
  if (!reader.word(8, count) || !reader.word(12, originals) || !reader.word(16, translations)) {
    error = "the catalogue's header is cut short";
    return false;
  }
  std::size_t held = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::string_view original, translation;
    if (!reader.text(originals, i, original) || !reader.text(translations, i, translation)) {
      clear();
      error = "text " + std::to_string(i) + " lies outside the catalogue";
      return false;
    }
    // Checked before anything is copied: entries may all point at the same long text.
    held += kEntryCost + original.size() + translation.size();
    // If each translation is 1 MiB, `held` passes 16 MiB at i = 15, since 16 × (1 MiB + 128) is
    // already over the limit.
    if (held > kMaxCatalogueBytes) {
      clear();
      error = "its texts would take more than " + std::to_string(kMaxCatalogueBytes >> 20) +
              " MiB (at text " + std::to_string(i) + ")";
      return false;
    }
    if (original.empty()) {  // the header
      const std::size_t at = translation.find("Plural-Forms:");
      if (at == std::string_view::npos) continue;
      const std::size_t end = translation.find('\n', at);
      std::string why;
      // "Plural-Forms:" is 13 characters long, so the value starts right after the colon and runs
      // to the end of its line or of the header.
      if (!rule_.read(
              translation.substr(at + 13, end == std::string_view::npos ? end : end - at - 13),
              why)) {
        clear();
        error = "Plural-Forms: " + why;
        return false;
      }
      continue;
    }
    // An untranslated entry is not stored, so find() returns nullptr and the caller keeps the
    // original text.
    if (translation.empty()) continue;
    // A counted original holds "singular\0plural"; only the singular becomes the key.
    const std::size_t plural = original.find('\0');
    if (plural == std::string_view::npos) {
      texts_.emplace(std::string(original), std::string(translation));
      continue;
    }
    // A counted text: "one\0other" and its forms, each ended by \0 but the last.
    std::vector<std::string> forms;
    // "a\0b\0c" gives three forms; a translation ending in \0 adds an empty last form, which
    // findPlural treats as missing.
    for (std::size_t begin = 0;;) {
      const std::size_t end = translation.find('\0', begin);
      forms.emplace_back(
          translation.substr(begin, end == std::string_view::npos ? end : end - begin));
      if (end == std::string_view::npos) break;
      begin = end + 1;
    }
    // emplace keeps the first entry when a key repeats, in both maps.
    plurals_.emplace(std::string(original.substr(0, plural)), std::move(forms));
  }
  return true;
}

const std::string* Catalogue::findPlural(std::string_view one, unsigned long n) const {
  const auto it = plurals_.find(std::string(one));
  if (it == plurals_.end()) return nullptr;
  const unsigned long form = rule_.form(n);
  if (form >= it->second.size() || it->second[form].empty()) return nullptr;
  return &it->second[form];
}

const std::string* Catalogue::find(std::string_view text) const {
  // The maps are keyed by std::string, so the view is copied before the lookup.
  const auto it = texts_.find(std::string(text));
  return it == texts_.end() ? nullptr : &it->second;
}

}  // namespace dv
