/*
 * Compares each poll's pad readings with the previous poll's and hands the differences to PadKeys.
 * Slots are visited up to the larger of the new and old counts, so a pad missing from a shorter
 * list is taken as disconnected and its keys are released. A disconnected slot is reset to an
 * empty reading, so a pad that returns starts fresh.
 */
#include "platform/pad_poll.hpp"

#include <algorithm>
#include <cmath>

namespace dv {
namespace {

// Indices 4 to 7, 10 and 11 give Other, which poll skips.
PadButton standardButton(int index) {
  switch (index) {
    case 0:
      return PadButton::A;
    case 1:
      return PadButton::B;
    case 2:
      return PadButton::X;
    case 3:
      return PadButton::Y;
    case 8:
      return PadButton::Back;
    case 9:
      return PadButton::Start;
    case 12:
      return PadButton::Up;
    case 13:
      return PadButton::Down;
    case 14:
      return PadButton::Left;
    case 15:
      return PadButton::Right;
    default:
      return PadButton::Other;
  }
}

void append(std::vector<InputEvent>& out, std::vector<InputEvent> more) {
  out.insert(out.end(), more.begin(), more.end());
}

}  // namespace

int padAxisValue(double value) {
  // NaN or infinity counts as centred. Scaling, for example: 0.5 gives lround(16383.5) = 16384.
  if (!std::isfinite(value)) return 0;
  return static_cast<int>(std::lround(std::clamp(value, -1.0, 1.0) * 32767));
}

std::vector<InputEvent> PadPoll::poll(const std::vector<PadReading>& pads,
                                      const PadContext& context, std::uint64_t now_ms) {
  std::vector<InputEvent> out;
  const std::size_t slots = std::max(pads.size(), last_.size());
  last_.resize(slots);
  for (std::size_t i = 0; i < slots; ++i) {
    const int pad = static_cast<int>(i);
    const PadReading now = i < pads.size() ? pads[i] : PadReading{};
    PadReading& was = last_[i];
    if (!now.connected) {
      if (was.connected) append(out, keys_.removed(pad, now_ms));
      was = PadReading{};
      continue;
    }
    for (int b = 0; b < PadReading::kButtons; ++b) {
      const PadButton button = standardButton(b);
      if (button == PadButton::Other || now.buttons[b] == was.buttons[b]) continue;
      append(out, keys_.button(pad, button, now.buttons[b], context, now_ms));
    }
    // Compared after conversion, so float changes that round to the same value send nothing. A
    // newly connected pad always reports both axes, so a stick that is already pushed holds its
    // direction.
    if (padAxisValue(now.left_x) != padAxisValue(was.left_x) || !was.connected)
      append(out, keys_.axis(pad, PadAxis::LeftX, padAxisValue(now.left_x), now_ms));
    if (padAxisValue(now.left_y) != padAxisValue(was.left_y) || !was.connected)
      append(out, keys_.axis(pad, PadAxis::LeftY, padAxisValue(now.left_y), now_ms));
    was = now;
  }
  return out;
}

}  // namespace dv
