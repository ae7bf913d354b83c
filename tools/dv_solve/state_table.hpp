#pragma once
// The states a search has stored: fixed-length byte keys in one array, numbered in the
// order they were added, with one flat open-addressing index (linear probing, at most
// two thirds full) for finding a key again.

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

  // Bytes held now, and the most that one more insert can make it hold at once (while
  // the index grows, the old and the new index are both alive).
  std::size_t bytes() const;
  std::size_t bytesForOneMore() const;

 private:
  static constexpr std::uint32_t kEmpty = 0xffffffffu;
  std::uint64_t hashOf(const std::uint8_t* key) const;
  bool indexFull() const { return (count_ + 1) * 3 > slots_.size() * 2; }
  void grow();

  std::size_t key_bytes_;
  std::size_t count_ = 0;
  std::vector<std::uint8_t> keys_;
  std::vector<std::uint32_t> slots_;  // kEmpty or a key number; size a power of two
};

}  // namespace dv
