/*
 * Stores packed states as fixed-length keys in one byte array, numbered by insertion order. A
 * power-of-two index of key numbers finds them by linear probing. insert grows the index before
 * probing and appends new keys. grow doubles the index and reinserts every stored key from the
 * array. bytes and bytesForOneMore give the memory figures that the solver's budget checks use.
 */
#include "state_table.hpp"

#include <algorithm>
#include <cstring>

namespace dv {

StateTable::StateTable(std::size_t key_bytes)
    : key_bytes_(key_bytes == 0 ? 1 : key_bytes), slots_(1u << 16, kEmpty) {}

// FNV-1a, then a final mix so that linear probing sees well spread low bits.
std::uint64_t StateTable::hashOf(const std::uint8_t* key) const {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (std::size_t i = 0; i < key_bytes_; ++i) h = (h ^ key[i]) * 0x100000001b3ull;
  // The extra shifts and multiply mix FNV's high bits into the low ones that the mask keeps.
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  return h;
}

void StateTable::grow() {
  // After the swap, slots_ is the doubled index and `old` holds the previous one until it is
  // freed.
  std::vector<std::uint32_t> old(slots_.size() * 2, kEmpty);
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (std::uint32_t n = 0; n < count_; ++n) {
    std::size_t i = hashOf(key(n)) & mask;
    while (slots_[i] != kEmpty) i = (i + 1) & mask;
    slots_[i] = n;
  }
}

std::uint32_t StateTable::insert(const std::uint8_t* k, bool& added) {
  // Growing first keeps an empty slot, so the probe below always ends. With 65536 slots, the grow
  // happens when count_ is 43690, since 43691 × 3 > 131072.
  if (indexFull()) grow();
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = hashOf(k) & mask;
  while (slots_[i] != kEmpty) {
    if (std::memcmp(key(slots_[i]), k, key_bytes_) == 0) {
      added = false;
      return slots_[i];
    }
    i = (i + 1) & mask;
  }
  const auto n = static_cast<std::uint32_t>(count_++);
  slots_[i] = n;
  // Key n starts at byte n × key_bytes_, as key() expects.
  keys_.insert(keys_.end(), k, k + key_bytes_);
  added = true;
  return n;
}

std::size_t StateTable::bytes() const {
  return keys_.capacity() + slots_.capacity() * sizeof(std::uint32_t);
}

std::size_t StateTable::bytesForOneMore() const {
  std::size_t keys = keys_.capacity();
  // Models a reallocation as at least doubling the capacity, or exactly the needed size if that is
  // larger.
  if (keys_.size() + key_bytes_ > keys) keys = std::max(keys * 2, keys_.size() + key_bytes_);
  std::size_t slots = slots_.capacity();
  // During grow, the old slots and a new index twice their size are both alive.
  if (indexFull()) slots += slots_.size() * 2;
  return keys + slots * sizeof(std::uint32_t);
}

}  // namespace dv
