#pragma once
// The states a search has stored: fixed-length byte keys in one array, numbered in the
// order they were added, with an open-addressing index for finding a key again.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dv {

class StateTable {
 public:
  explicit StateTable(std::size_t key_bytes);

  // Number of the stored key equal to `key` (key_bytes long), adding it when new.
  // `added` tells which happened.
  std::uint32_t insert(const std::uint8_t* key, bool& added);

  const std::uint8_t* key(std::uint32_t n) const { return keys_.data() + n * key_bytes_; }
  std::size_t size() const { return count_; }
  std::size_t keyBytes() const { return key_bytes_; }

 private:
  static constexpr std::uint32_t kEmpty = 0xffffffffu;
  std::uint64_t hashOf(const std::uint8_t* key) const;
  void grow();

  std::size_t key_bytes_;
  std::size_t count_ = 0;
  std::vector<std::uint8_t> keys_;
  std::vector<std::uint32_t> slots_;  // kEmpty or a key number; size a power of two
};

}  // namespace dv
