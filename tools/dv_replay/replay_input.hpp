#pragma once
// The key recording a replay plays: one entry per step, each the keys pressed before it.
//
// Alphabet: '.' no key, 'U' 'D' 'L' 'R' arrows, 'k' K, 'z' slash, 'r' R; "(...)" puts
// several keys before one step, in the given order. Blanks and line ends are ignored.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace dv {

struct ReplayInputError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Windows virtual-key codes per step. Throws ReplayInputError naming the position of
// the first character outside the alphabet or of an unbalanced parenthesis.
std::vector<std::vector<int16_t>> parseReplayInput(const std::string& text);

}  // namespace dv
