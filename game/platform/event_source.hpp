#pragma once
// Input as the windows see it, and where the event loop gets it from.

#include <cstdint>

namespace dv {

struct InputEvent {
  enum class Kind {
    KeyDown,
    KeyUp,
    MouseDown,
    MouseUp,
    MouseMove,
    Exposed,
    SizeChanged,
    CloseRequest,
    QuitRequest,  // from outside the program: a termination signal, the session ending
  };
  Kind kind = Kind::KeyDown;
  std::uint32_t native_window = 0;  // the on-screen window it came from (0: unknown)
  std::int16_t key_code = 0;        // Windows virtual-key code (key events)
  std::int16_t shift = 0;           // 1 Shift, 2 Ctrl, 4 Alt (key and mouse events)
  bool repeat = false;              // key-down from auto-repeat
  int x = 0, y = 0;                 // pointer position in the window's pixels (mouse events)
  int button = 0;                   // 1 left, 2 middle, 3 right (mouse button events)
};

class EventSource {
 public:
  virtual ~EventSource() = default;
  // Takes the next waiting event; false when none is waiting.
  virtual bool poll(InputEvent& out) = 0;
  // True when poll() would give an event.
  virtual bool pending() = 0;
  // Blocks for at most timeout_ms (negative: no limit, 0: not at all) until an event waits.
  // New input from outside the program may be read only here: a loop waits between its
  // rounds of polls.
  virtual void wait(int timeout_ms) = 0;
};

}  // namespace dv
