#pragma once
// Gamepads through SDL's game-controller API (SDL's mapping database, and
// SDL_GAMECONTROLLERCONFIG for more): each controller is opened when SDL announces it (those
// present at start-up included) and closed when it is unplugged; its buttons and left stick
// become key events as PadKeys says.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>

#include "platform/event_source.hpp"
#include "platform/pad_keys.hpp"

union SDL_Event;
struct _SDL_GameController;

namespace dv {

class SdlPads {
 public:
  SdlPads() = default;
  ~SdlPads();
  SdlPads(const SdlPads&) = delete;
  SdlPads& operator=(const SdlPads&) = delete;

  // Takes `e` when it is a game-controller event (true), appending its key events to `out`;
  // `context` (asked only for a button) as PadKeys::button takes it.
  bool take(const SDL_Event& e, const std::function<PadContext()>& context,
            std::deque<InputEvent>& out);
  // Appends the repeats due at `now_ms` to `out`.
  void repeats(std::uint64_t now_ms, std::deque<InputEvent>& out);
  std::optional<std::uint64_t> nextRepeat() const { return keys_.nextRepeat(); }

 private:
  PadKeys keys_;
  std::map<std::int32_t, _SDL_GameController*> open_;  // by SDL's joystick instance id
};

}  // namespace dv
