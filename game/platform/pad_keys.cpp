/*
 * Turns pad button and stick changes into key events by keeping, for each pad, its held D-pad and
 * stick direction bits and the key each pressed button sent. Every direction change goes through
 * directionChanges, which compares the union of all pads' bits before and after. A direction that
 * two pads hold therefore sends nothing until the last one lets go. Callers take held() before
 * they alter a pad, because that snapshot is the "was" side of the comparison. due_ holds each
 * direction's next repeat time: it is set on key-down and advanced by repeats.
 */
#include "platform/pad_keys.hpp"

#include <algorithm>

#include "play/key_codes.hpp"

namespace dv {
namespace {

// Indexed by Direction, so the order must match kUp, kDown, kLeft, kRight.
constexpr std::int16_t kArrow[] = {kKeyUp, kKeyDown, kKeyLeft, kKeyRight};

InputEvent keyEvent(InputEvent::Kind kind, std::int16_t code, bool repeat = false) {
  InputEvent e;
  e.kind = kind;
  e.key_code = code;
  e.repeat = repeat;
  return e;
}

// The key a button press sends; 0: none.
std::int16_t keyOf(PadButton b, const PadContext& context) {
  switch (b) {
    case PadButton::A:
      return context.confirm;
    case PadButton::Start:
      return context.in_play ? kKeyP : context.confirm;
    case PadButton::B:
    case PadButton::Back:
      return kKeyEscape;
    case PadButton::Y:
      return kKeyR;
    default:
      return 0;
  }
}

}  // namespace

unsigned PadKeys::held() const {
  unsigned bits = 0;
  // A direction counts as held if any pad holds it, through the D-pad or either stick axis.
  for (const auto& [id, p] : pads_) bits |= p.dpad | p.stick_x | p.stick_y;
  return bits;
}

std::vector<InputEvent> PadKeys::directionChanges(unsigned was, std::uint64_t now_ms) {
  const unsigned now_held = held();
  std::vector<InputEvent> out;
  for (int d = 0; d < kDirections; ++d) {
    const unsigned bit = 1u << d;
    // Key-ups go out before key-downs, so a stick swung from left to right gives Left's key-up,
    // then Right's key-down.
    if ((was & bit) && !(now_held & bit))
      out.push_back(keyEvent(InputEvent::Kind::KeyUp, kArrow[d]));
  }
  for (int d = 0; d < kDirections; ++d) {
    const unsigned bit = 1u << d;
    if (!(was & bit) && (now_held & bit)) {
      out.push_back(keyEvent(InputEvent::Kind::KeyDown, kArrow[d]));
      // The first repeat waits the longer delay: a press at 1000 ms repeats first at 1400.
      due_[d] = now_ms + kPadRepeatDelayMs;
    }
  }
  return out;
}

std::vector<InputEvent> PadKeys::button(int pad, PadButton b, bool down, const PadContext& context,
                                        std::uint64_t now_ms) {
  const unsigned was = held();
  Pad& p = pads_[pad];
  int direction = -1;
  switch (b) {
    case PadButton::Up:
      direction = kUp;
      break;
    case PadButton::Down:
      direction = kDown;
      break;
    case PadButton::Left:
      direction = kLeft;
      break;
    case PadButton::Right:
      direction = kRight;
      break;
    default:
      break;
  }
  if (direction >= 0) {
    const unsigned bit = 1u << direction;
    p.dpad = down ? (p.dpad | bit) : (p.dpad & ~bit);
    return directionChanges(was, now_ms);
  }
  if (down) {
    const std::int16_t key = keyOf(b, context);
    // Buttons with no key (X, Other) are dropped, and a button already down on this pad sends
    // nothing a second time.
    if (key == 0 || p.pressed.count(b)) return {};
    // The key is stored so that the release sends the same key even if the context changed
    // meanwhile: Start pressed in play sends P, and its release sends P's key-up.
    p.pressed[b] = key;
    return {keyEvent(InputEvent::Kind::KeyDown, key)};
  }
  const auto it = p.pressed.find(b);
  if (it == p.pressed.end()) return {};
  const std::int16_t key = it->second;
  p.pressed.erase(it);
  return {keyEvent(InputEvent::Kind::KeyUp, key)};
}

std::vector<InputEvent> PadKeys::axis(int pad, PadAxis a, int value, std::uint64_t now_ms) {
  if (a == PadAxis::Other) return {};
  const unsigned was = held();
  Pad& p = pads_[pad];
  const bool across = a == PadAxis::LeftX;
  unsigned bits = 0;
  // Inside the dead zone (−12000 … 12000) the axis holds no direction, so a stick back at centre
  // lets go.
  if (value < -kPadDeadZone) bits = 1u << (across ? kLeft : kUp);
  if (value > kPadDeadZone) bits = 1u << (across ? kRight : kDown);
  (across ? p.stick_x : p.stick_y) = bits;
  return directionChanges(was, now_ms);
}

std::vector<InputEvent> PadKeys::removed(int pad, std::uint64_t now_ms) {
  const auto it = pads_.find(pad);
  if (it == pads_.end()) return {};
  const unsigned was = held();
  std::vector<InputEvent> out;
  for (const auto& [b, key] : it->second.pressed)
    out.push_back(keyEvent(InputEvent::Kind::KeyUp, key));
  // Erased before directionChanges so that the gone pad's bits no longer count in held().
  pads_.erase(it);
  for (const InputEvent& e : directionChanges(was, now_ms)) out.push_back(e);
  return out;
}

std::vector<InputEvent> PadKeys::repeats(std::uint64_t now_ms) {
  const unsigned now_held = held();
  std::vector<std::pair<std::uint64_t, int>> due;
  for (int d = 0; d < kDirections; ++d)
    if ((now_held & (1u << d)) && due_[d] <= now_ms) due.emplace_back(due_[d], d);
  // Sorted by due time so that the repeats come out in time order. The pair order breaks ties by
  // direction.
  std::sort(due.begin(), due.end());
  std::vector<InputEvent> out;
  for (const auto& [when, d] : due) {
    out.push_back(keyEvent(InputEvent::Kind::KeyDown, kArrow[d], true));
    // Each direction repeats once per call. The next time steps from the last due time, but if
    // that is still behind it restarts from now: due 1400 and called at 1650 gives one repeat,
    // next at 1750.
    due_[d] = when + kPadRepeatMs;
    if (due_[d] <= now_ms) due_[d] = now_ms + kPadRepeatMs;
  }
  return out;
}

std::optional<std::uint64_t> PadKeys::nextRepeat() const {
  const unsigned now_held = held();
  std::optional<std::uint64_t> best;
  for (int d = 0; d < kDirections; ++d)
    if ((now_held & (1u << d)) && (!best || due_[d] < *best)) best = due_[d];
  return best;
}

}  // namespace dv
