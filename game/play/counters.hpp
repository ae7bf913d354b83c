#pragma once
// Arithmetic on the model's signed 16-bit counters.

#include <cstdint>
#include <limits>

#include "lang/text.hpp"
#include "play/game_error.hpp"

namespace dv {

// counter + 1; GameError 6 (overflow) instead of wrapping past 32767.
inline void addOne(int16_t& counter) {
  if (counter == std::numeric_limits<int16_t>::max()) {
    throw GameError(kErrOverflow, tr("Переполнение: счётчик больше 32767"));
  }
  ++counter;
}

}  // namespace dv
