#pragma once
// Gamepads through the browser's Gamepad API, read at each poll. Only pads the browser maps to
// the standard layout are read (others have no known meaning for their buttons); their keys are
// PadKeys' mapping, the desktop's, through PadPoll.

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "platform/event_source.hpp"
#include "platform/pad_poll.hpp"

namespace dv {

// Every gamepad slot the browser reports now; an empty list where it has no Gamepad API.
std::vector<PadReading> readWebPads();

class WebPads {
 public:
  // Reads the pads and appends the key events of what changed since the last poll to `out`;
  // true when a pad is connected.
  bool poll(const PadContext& context, std::uint64_t now_ms, std::deque<InputEvent>& out);
  // Appends the repeats of held directions due at `now_ms` to `out`.
  void repeats(std::uint64_t now_ms, std::deque<InputEvent>& out);
  std::optional<std::uint64_t> nextRepeat() const { return poll_.nextRepeat(); }

 private:
  PadPoll poll_;
};

}  // namespace dv
