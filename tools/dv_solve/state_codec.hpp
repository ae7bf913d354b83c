#pragma once
// Rule states (play/rule_state.hpp) as short fixed-length bit strings: the difference from
// the state the level was loaded in, packed.
//
// Per key: the player's cell (8 bits); per guard and hunter its cell and act (11 bits);
// the gold and coal counters (as many bits as the level has gold or coal cells need); the
// two lazy flags; one bit per cell that held something collectable when the level was
// loaded (set while it still lies there: only those cells ever change, and a reload puts
// them all back). A level with five guards and twenty such cells packs into 12 bytes.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "play/rule_state.hpp"

namespace dv {

class StateCodec {
 public:
  explicit StateCodec(const RuleState& start);

  std::size_t bytes() const { return bytes_; }

  // Writes bytes() bytes. False when `s` does not have this level's shape (a character
  // off the grid, an act outside 0..7, a counter beyond the level's cells, another number
  // of enemies): the rules never make one without the K key, which the search does not
  // press.
  bool encode(const RuleState& s, std::uint8_t* out) const;

  // The state back; the player's act is 0 (every step clears it).
  void decode(const std::uint8_t* key, RuleState& s) const;

 private:
  RuleState start_;
  std::vector<int> cells_;  // [row * 16 + column] of the collectable cells at load
  int gold_bits_ = 0;
  int coal_bits_ = 0;
  std::size_t bytes_ = 0;
};

}  // namespace dv
