// Gamepads as keys: each button's key in the menu and in play, the D-pad and the stick's dead
// zone as held arrows that repeat, and several pads acting as one.

#include "platform/pad_keys.hpp"

#include <gtest/gtest.h>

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

const PadContext kMenu{}, kPlay{.in_play = true};

TEST(PadKeys, EachButtonSendsItsKeyDownAndTheSameKeyUp) {
  struct Case {
    PadButton button;
    bool in_play;
    std::int16_t key;  // 0: nothing
  };
  const Case cases[] = {
      {PadButton::A, false, kKeyEnter},
      {PadButton::A, true, kKeyEnter},
      {PadButton::Start, false, kKeyEnter},
      {PadButton::Start, true, kKeyP},
      {PadButton::B, false, kKeyEscape},
      {PadButton::B, true, kKeyEscape},
      {PadButton::Back, false, kKeyEscape},
      {PadButton::Back, true, kKeyEscape},
      {PadButton::Y, false, kKeyR},
      {PadButton::Y, true, kKeyR},
      {PadButton::X, true, 0},
      {PadButton::Other, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.button)) + (c.in_play ? " in play" : " in the menu"));
    PadKeys pads;
    const auto down = pads.button(0, c.button, true, c.in_play ? kPlay : kMenu, 0);
    // Whatever has the keys when it goes up, the key-up is of the key that went down.
    const auto up = pads.button(0, c.button, false, c.in_play ? kMenu : kPlay, 50);
    if (c.key == 0) {
      EXPECT_TRUE(down.empty());
      EXPECT_TRUE(up.empty());
    } else {
      EXPECT_EQ(shown(down), Shown{"v" + std::to_string(c.key)});
      EXPECT_EQ(shown(up), Shown{"^" + std::to_string(c.key)});
    }
    EXPECT_TRUE(pads.repeats(5000).empty());  // buttons do not repeat
  }
}

TEST(PadKeys, AAndStartOutsidePlaySendTheConfirmingKeyTheContextNames) {
  const PadContext level_screen{.confirm = '3'};  // the digit of the furthest level
  PadKeys pads;
  EXPECT_EQ(shown(pads.button(0, PadButton::A, true, level_screen, 0)), Shown{"v51"});
  EXPECT_EQ(shown(pads.button(1, PadButton::Start, true, level_screen, 0)), Shown{"v51"});
  EXPECT_EQ(shown(pads.button(0, PadButton::A, false, kMenu, 0)), Shown{"^51"});
  EXPECT_EQ(shown(pads.button(0, PadButton::B, true, level_screen, 0)), Shown{"v27"});
}

TEST(PadKeys, ADPadDirectionIsHeldAndRepeatsLikeAHeldArrowKey) {
  PadKeys pads;
  EXPECT_EQ(shown(pads.button(0, PadButton::Left, true, kPlay, 1000)), Shown{"v37"});
  EXPECT_EQ(pads.nextRepeat(), 1400u);
  EXPECT_TRUE(pads.repeats(1399).empty());
  EXPECT_EQ(shown(pads.repeats(1400)), Shown{"r37"});
  EXPECT_EQ(shown(pads.repeats(1500)), Shown{"r37"});
  // A late look gives one repeat, not the ones it missed, and keeps the rhythm from there.
  EXPECT_EQ(shown(pads.repeats(2050)), Shown{"r37"});
  EXPECT_EQ(pads.nextRepeat(), 2150u);
  EXPECT_EQ(shown(pads.button(0, PadButton::Up, true, kPlay, 2100)), Shown{"v38"});
  // Left was due at 2150, Up's first repeat at 2500: earliest first.
  EXPECT_EQ(shown(pads.repeats(2500)), (Shown{"r37", "r38"}));
  EXPECT_EQ(pads.nextRepeat(), 2600u);
  EXPECT_EQ(shown(pads.button(0, PadButton::Left, false, kPlay, 2510)), Shown{"^37"});
  EXPECT_EQ(shown(pads.button(0, PadButton::Up, false, kPlay, 2520)), Shown{"^38"});
  EXPECT_FALSE(pads.nextRepeat().has_value());
  EXPECT_TRUE(pads.repeats(9000).empty());
}

TEST(PadKeys, TheLeftStickHoldsADirectionOnlyPastTheDeadZone) {
  struct Case {
    PadAxis axis;
    int value;
    Shown events;
  };
  const Case cases[] = {
      {PadAxis::LeftX, -32768, {"v37"}}, {PadAxis::LeftX, -12001, {"v37"}},
      {PadAxis::LeftX, -12000, {}},      {PadAxis::LeftX, 0, {}},
      {PadAxis::LeftX, 12000, {}},       {PadAxis::LeftX, 12001, {"v39"}},
      {PadAxis::LeftX, 32767, {"v39"}},  {PadAxis::LeftY, -20000, {"v38"}},
      {PadAxis::LeftY, 20000, {"v40"}},  {PadAxis::Other, 32767, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.axis)) + " at " + std::to_string(c.value));
    PadKeys pads;
    EXPECT_EQ(shown(pads.axis(0, c.axis, c.value, 0)), c.events);
  }
  // Swinging across: one direction ends as the other starts; back to the middle ends it.
  PadKeys pads;
  pads.axis(0, PadAxis::LeftX, -30000, 0);
  EXPECT_TRUE(pads.axis(0, PadAxis::LeftX, -20000, 10).empty());  // still held
  EXPECT_EQ(shown(pads.axis(0, PadAxis::LeftX, 30000, 20)), (Shown{"^37", "v39"}));
  EXPECT_EQ(shown(pads.axis(0, PadAxis::LeftX, 3000, 30)), Shown{"^39"});
}

TEST(PadKeys, SeveralPadsActAsOne) {
  PadKeys pads;
  // Left held on the D-pad of pad 1 and the stick of pad 2: held until both let go.
  EXPECT_EQ(shown(pads.button(1, PadButton::Left, true, kPlay, 0)), Shown{"v37"});
  EXPECT_TRUE(pads.axis(2, PadAxis::LeftX, -30000, 10).empty());
  EXPECT_TRUE(pads.button(1, PadButton::Left, false, kPlay, 20).empty());
  EXPECT_EQ(shown(pads.axis(2, PadAxis::LeftX, 0, 30)), Shown{"^37"});
  // Unplugging a pad lets go of what only it held: its buttons and its directions.
  pads.button(1, PadButton::Down, true, kPlay, 40);
  pads.button(2, PadButton::Down, true, kPlay, 50);
  pads.button(2, PadButton::Right, true, kPlay, 60);
  pads.button(2, PadButton::A, true, kMenu, 70);
  EXPECT_EQ(shown(pads.removed(2, 80)), (Shown{"^13", "^39"}));
  EXPECT_EQ(shown(pads.removed(1, 90)), Shown{"^40"});
  EXPECT_TRUE(pads.removed(3, 100).empty());  // never seen
  EXPECT_FALSE(pads.nextRepeat().has_value());
}

}  // namespace
}  // namespace dv
