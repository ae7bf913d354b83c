// Gamepads read by polling, in the standard layout: what changed between two polls becomes
// the same key events as the desktop's pads send; a pad that goes away lets go.

#include "platform/pad_poll.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "play/key_codes.hpp"

namespace dv {
namespace {

// "v38" key-down, "r38" its auto-repeat, "^38" key-up.
std::vector<std::string> shown(const std::vector<InputEvent>& events) {
  std::vector<std::string> out;
  for (const InputEvent& e : events) {
    const char* kind = e.kind == InputEvent::Kind::KeyUp ? "^" : e.repeat ? "r" : "v";
    out.push_back(kind + std::to_string(e.key_code));
  }
  return out;
}
using Shown = std::vector<std::string>;

PadReading pad(std::vector<int> buttons = {}, double x = 0, double y = 0) {
  PadReading r;
  r.connected = true;
  for (int b : buttons) r.buttons[static_cast<std::size_t>(b)] = true;
  r.left_x = x;
  r.left_y = y;
  return r;
}

const PadContext kMenu{}, kPlay{.in_play = true};

TEST(PadPoll, EachStandardButtonIsTheDesktopsKey) {
  struct Case {
    int button;
    const PadContext& context;
    Shown down_then_up;
  };
  const std::string enter = std::to_string(kKeyEnter), esc = std::to_string(kKeyEscape);
  const Case cases[] = {
      {0, kMenu, {"v" + enter, "^" + enter}},
      {9, kMenu, {"v" + enter, "^" + enter}},
      {9, kPlay, {"v" + std::to_string(kKeyP), "^" + std::to_string(kKeyP)}},
      {1, kPlay, {"v" + esc, "^" + esc}},
      {8, kMenu, {"v" + esc, "^" + esc}},
      {3, kPlay, {"v" + std::to_string(kKeyR), "^" + std::to_string(kKeyR)}},
      {12, kPlay, {"v" + std::to_string(kKeyUp), "^" + std::to_string(kKeyUp)}},
      {13, kPlay, {"v" + std::to_string(kKeyDown), "^" + std::to_string(kKeyDown)}},
      {14, kPlay, {"v" + std::to_string(kKeyLeft), "^" + std::to_string(kKeyLeft)}},
      {15, kPlay, {"v" + std::to_string(kKeyRight), "^" + std::to_string(kKeyRight)}},
      {2, kPlay, {}},   // X means nothing
      {4, kPlay, {}},   // shoulder buttons neither
      {10, kPlay, {}},  // nor the stick's press
  };
  for (const Case& c : cases) {
    PadPoll poll;
    Shown got = shown(poll.poll({pad()}, c.context, 0));
    EXPECT_EQ(got, Shown{}) << "a pad at rest, button " << c.button;
    got = shown(poll.poll({pad({c.button})}, c.context, 10));
    const Shown still = shown(poll.poll({pad({c.button})}, c.context, 20));
    const Shown up = shown(poll.poll({pad()}, c.context, 30));
    got.insert(got.end(), up.begin(), up.end());
    EXPECT_EQ(got, c.down_then_up) << "button " << c.button;
    EXPECT_EQ(still, Shown{}) << "a button still held sends nothing new, " << c.button;
  }
}

TEST(PadPoll, TheStickPastTheDeadZoneHoldsAnArrowThatRepeats) {
  PadPoll poll;
  const std::string left = std::to_string(kKeyLeft), down = std::to_string(kKeyDown);
  EXPECT_EQ(shown(poll.poll({pad({}, -0.2, 0.1)}, kPlay, 0)), Shown{});  // inside the dead zone
  EXPECT_EQ(shown(poll.poll({pad({}, -0.9, 0.1)}, kPlay, 100)), Shown{"v" + left});
  EXPECT_EQ(poll.nextRepeat(), 100 + kPadRepeatDelayMs);
  EXPECT_EQ(shown(poll.repeats(100 + kPadRepeatDelayMs)), Shown{"r" + left});
  EXPECT_EQ(shown(poll.poll({pad({}, -0.9, 0.8)}, kPlay, 600)), Shown{"v" + down});
  EXPECT_EQ(shown(poll.poll({pad({}, 0, 0)}, kPlay, 700)), (Shown{"^" + left, "^" + down}));
  EXPECT_EQ(poll.nextRepeat(), std::nullopt);
}

TEST(PadPoll, APadThatGoesAwayLetsGoAndTwoPadsActAsOne) {
  PadPoll poll;
  const std::string up = std::to_string(kKeyUp), enter = std::to_string(kKeyEnter);
  // Within a poll, buttons in the layout's order.
  EXPECT_EQ(shown(poll.poll({pad({12, 0}), pad({12})}, kMenu, 0)), (Shown{"v" + enter, "v" + up}));
  // The first pad unplugged: its Enter goes up, the second still holds up.
  PadReading gone;
  EXPECT_EQ(shown(poll.poll({gone, pad({12})}, kMenu, 10)), Shown{"^" + enter});
  // The list shrinks: the second pad is gone too.
  EXPECT_EQ(shown(poll.poll({}, kMenu, 20)), Shown{"^" + up});
  // Plugged in again holding nothing: nothing happens.
  EXPECT_EQ(shown(poll.poll({pad(), pad()}, kMenu, 30)), Shown{});
}

TEST(PadPoll, AxisValuesAreClampedOntoThePadScale) {
  struct Case {
    double value;
    int scaled;
  };
  const Case cases[] = {
      {0, 0},
      {1, 32767},
      {-1, -32767},
      {0.5, 16384},
      {2.5, 32767},
      {-7, -32767},
      {std::numeric_limits<double>::quiet_NaN(), 0},
      {std::numeric_limits<double>::infinity(), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(padAxisValue(c.value), c.scaled) << c.value;
}

}  // namespace
}  // namespace dv
