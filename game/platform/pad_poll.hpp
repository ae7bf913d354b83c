#pragma once
// Gamepads that are read, not announced (the browser's Gamepad API): each poll hands over
// what every pad holds now, in the W3C "standard" layout, and the changes since the last poll
// become key events through PadKeys, the same mapping as the desktop's. A pad that is gone
// (or no longer in the standard layout) lets go of what it held.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/event_source.hpp"
#include "platform/pad_keys.hpp"

namespace dv {

// One pad as a poll reads it. Buttons by the standard layout's numbers: 0 A, 1 B, 2 X, 3 Y,
// 8 Back, 9 Start, 12 up, 13 down, 14 left, 15 right; axes 0 and 1 the left stick, −1 … 1,
// up and left negative.
struct PadReading {
  static constexpr int kButtons = 16;
  bool connected = false;
  std::array<bool, kButtons> buttons{};
  double left_x = 0, left_y = 0;
};

class PadPoll {
 public:
  // The key events for the change from the last poll to `pads` (index = the pad's slot),
  // `context` being what has the keys.
  std::vector<InputEvent> poll(const std::vector<PadReading>& pads, const PadContext& context,
                               std::uint64_t now_ms);
  std::vector<InputEvent> repeats(std::uint64_t now_ms) { return keys_.repeats(now_ms); }
  std::optional<std::uint64_t> nextRepeat() const { return keys_.nextRepeat(); }

 private:
  PadKeys keys_;
  std::vector<PadReading> last_;
};

// A stick value −1 … 1 on the ±32767 scale PadKeys takes (clamped).
int padAxisValue(double value);

}  // namespace dv
