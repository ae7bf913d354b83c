#include "catalogue.hpp"

#include <cstdint>

namespace dv {
namespace {

constexpr std::uint32_t kMagic = 0x950412de;

class Reader {
 public:
  Reader(std::string_view bytes, bool swapped) : bytes_(bytes), swapped_(swapped) {}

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
    const std::size_t at = std::size_t(table) + std::size_t(index) * 8;
    if (!word(at, length) || !word(at + 4, offset)) return false;
    if (offset > bytes_.size() || bytes_.size() - offset < std::size_t(length)) return false;
    out = bytes_.substr(offset, length);
    return true;
  }

 private:
  std::string_view bytes_;
  bool swapped_;
};

}  // namespace

bool Catalogue::read(std::string_view bytes, std::string& error) {
  texts_.clear();
  std::uint32_t magic = 0;
  bool swapped = false;
  if (!Reader(bytes, false).word(0, magic) ||
      (magic != kMagic && (Reader(bytes, true).word(0, magic), magic != kMagic))) {
    error = "not a gettext catalogue";
    return false;
  }
  swapped = (Reader(bytes, false).word(0, magic), magic != kMagic);
  const Reader reader(bytes, swapped);
  std::uint32_t count = 0, originals = 0, translations = 0;
  if (!reader.word(8, count) || !reader.word(12, originals) || !reader.word(16, translations)) {
    error = "the catalogue's header is cut short";
    return false;
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    std::string_view original, translation;
    if (!reader.text(originals, i, original) || !reader.text(translations, i, translation)) {
      texts_.clear();
      error = "text " + std::to_string(i) + " lies outside the catalogue";
      return false;
    }
    // The header (empty original) and texts with a context or plural forms are not looked up.
    if (original.empty() || translation.empty()) continue;
    if (original.find('\0') != std::string_view::npos) continue;
    texts_.emplace(std::string(original), std::string(translation));
  }
  return true;
}

const std::string* Catalogue::find(std::string_view text) const {
  const auto it = texts_.find(std::string(text));
  return it == texts_.end() ? nullptr : &it->second;
}

}  // namespace dv
