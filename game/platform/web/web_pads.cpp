/*
 * Samples the browser's gamepads into one PadReading per slot and feeds the list to PadPoll, which
 * turns changes and held directions into input events appended to the caller's queue.
 */
#include "web/web_pads.hpp"

#include <emscripten/html5.h>

#include <cstring>

namespace dv {

std::vector<PadReading> readWebPads() {
  std::vector<PadReading> pads;
  // A failed sample gives no slots, so poll then reports no pad connected.
  if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return pads;
  const int count = emscripten_get_num_gamepads();
  for (int i = 0; i < count; ++i) {
    PadReading reading;
    EmscriptenGamepadEvent state{};
    // Slots that are disconnected or not in the standard mapping are still pushed unfilled, so the
    // list keeps one entry per slot.
    if (emscripten_get_gamepad_status(i, &state) == EMSCRIPTEN_RESULT_SUCCESS && state.connected &&
        std::strcmp(state.mapping, "standard") == 0) {
      reading.connected = true;
      for (int b = 0; b < PadReading::kButtons && b < state.numButtons; ++b)
        reading.buttons[static_cast<std::size_t>(b)] = state.digitalButton[b] != 0;
      // The left stick is read from axes 0 and 1 only when both exist.
      if (state.numAxes > 1) {
        reading.left_x = state.axis[0];
        reading.left_y = state.axis[1];
      }
    }
    pads.push_back(reading);
  }
  return pads;
}

bool WebPads::poll(const PadContext& context, std::uint64_t now_ms, std::deque<InputEvent>& out) {
  const std::vector<PadReading> pads = readWebPads();
  for (const InputEvent& e : poll_.poll(pads, context, now_ms)) out.push_back(e);
  for (const PadReading& pad : pads)
    if (pad.connected) return true;
  return false;
}

void WebPads::repeats(std::uint64_t now_ms, std::deque<InputEvent>& out) {
  for (const InputEvent& e : poll_.repeats(now_ms)) out.push_back(e);
}

}  // namespace dv
