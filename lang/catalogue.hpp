#pragma once
// A compiled gettext catalogue (.mo file): the translation of each text as written.
#include <string>
#include <string_view>
#include <unordered_map>

namespace dv {

class Catalogue {
 public:
  // Reads the bytes of a .mo file, either byte order. Returns false and says why in `error`
  // (the catalogue is then empty) when the bytes are not a whole catalogue.
  bool read(std::string_view bytes, std::string& error);

  // The translation of `text`, or nullptr when the catalogue has none (or an empty one).
  const std::string* find(std::string_view text) const;

  bool empty() const { return texts_.empty(); }

 private:
  std::unordered_map<std::string, std::string> texts_;
};

}  // namespace dv
