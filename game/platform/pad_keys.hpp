#pragma once
// Gamepads as the keyboard: what each pad's buttons and left stick mean as key events.
// The D-pad and the left stick (past a dead zone) are the arrow keys, held as long as they are
// held: a key-down when a direction starts, the key-down again every kPadRepeatMs after
// kPadRepeatDelayMs while it stays held (as a held key repeats), a key-up when it ends. A and
// Start are Enter (or the confirming key the context names), B and Back Esc, Y is R; in play
// Start is P instead. Several pads act as one: a direction is held while any pad holds it.
// Free of SDL: the event source feeds it.

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/event_source.hpp"
#include "play/key_codes.hpp"

namespace dv {

enum class PadButton { A, B, X, Y, Back, Start, Up, Down, Left, Right, Other };
enum class PadAxis { LeftX, LeftY, Other };

// What has the keys when a button goes down.
struct PadContext {
  bool in_play = false;              // the game is being played: Start pauses
  std::int16_t confirm = kKeyEnter;  // the key of A, and of Start outside play
};

inline constexpr int kPadDeadZone = 12000;  // of ±32767: a stick past it holds a direction
inline constexpr std::uint64_t kPadRepeatDelayMs = 400;
inline constexpr std::uint64_t kPadRepeatMs = 100;

class PadKeys {
 public:
  // A button of pad `pad` went down or up at `now_ms`, `context` being what has the keys. A
  // button that goes up sends the key-up of the key its going down sent.
  std::vector<InputEvent> button(int pad, PadButton b, bool down, const PadContext& context,
                                 std::uint64_t now_ms);
  // An axis of pad `pad` moved to `value` (−32768 … 32767; up and left are negative).
  std::vector<InputEvent> axis(int pad, PadAxis a, int value, std::uint64_t now_ms);
  // Pad `pad` went away: whatever only it held is let go.
  std::vector<InputEvent> removed(int pad, std::uint64_t now_ms);
  // The repeats of the held directions due by `now_ms`, in time order (at most one per
  // direction: a late call does not make up for the repeats it missed).
  std::vector<InputEvent> repeats(std::uint64_t now_ms);
  // When the next repeat is due; none while no direction is held.
  std::optional<std::uint64_t> nextRepeat() const;

 private:
  enum Direction { kUp, kDown, kLeft, kRight, kDirections };
  struct Pad {
    unsigned dpad = 0, stick_x = 0, stick_y = 0;  // bits 1 << Direction
    std::map<PadButton, std::int16_t> pressed;    // button -> the key its press sent
  };
  unsigned held() const;
  // Key events for the change from the directions held before (`was`) to now.
  std::vector<InputEvent> directionChanges(unsigned was, std::uint64_t now_ms);

  std::map<int, Pad> pads_;
  std::uint64_t due_[kDirections] = {};  // next repeat of each held direction
};

}  // namespace dv
