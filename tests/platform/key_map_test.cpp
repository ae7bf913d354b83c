// Keys by position to the virtual-key codes of the game's handlers.

#include "platform/key_map.hpp"

#include <SDL_keyboard.h>
#include <SDL_scancode.h>
#include <gtest/gtest.h>

namespace dv {
namespace {

// Each row pairs a key position with the code the game's handlers expect; digits and letters map
// in order (A 65 to Z 90, 0 48 to 9 57), and an unknown scancode must give 0.
TEST(KeyMap, GameKeysAndLettersAndDigits) {
  const struct {
    SDL_Scancode sc;
    int vk;
  } table[] = {
      {SDL_SCANCODE_LEFT, 37},   {SDL_SCANCODE_UP, 38},     {SDL_SCANCODE_RIGHT, 39},
      {SDL_SCANCODE_DOWN, 40},   {SDL_SCANCODE_P, 80},      {SDL_SCANCODE_R, 82},
      {SDL_SCANCODE_K, 75},      {SDL_SCANCODE_ESCAPE, 27}, {SDL_SCANCODE_PERIOD, 190},
      {SDL_SCANCODE_COMMA, 188}, {SDL_SCANCODE_SLASH, 191}, {SDL_SCANCODE_A, 65},
      {SDL_SCANCODE_Z, 90},      {SDL_SCANCODE_0, 48},      {SDL_SCANCODE_1, 49},
      {SDL_SCANCODE_9, 57},      {SDL_SCANCODE_RETURN, 13}, {SDL_SCANCODE_SPACE, 32},
      {SDL_SCANCODE_TAB, 9},     {SDL_SCANCODE_F1, 112},    {SDL_SCANCODE_KP_0, 96},
      {SDL_SCANCODE_KP_9, 105},  {SDL_SCANCODE_UNKNOWN, 0},
  };
  for (const auto& row : table) {
    // The scancode's name goes into the failure message, so a wrong row is named rather than shown
    // only as a number.
    EXPECT_EQ(virtualKeyFromScancode(row.sc), row.vk) << SDL_GetScancodeName(row.sc);
  }
}

// Shift, Ctrl and Alt are one bit each (1, 2, 4), and the left and right keys of a modifier set
// the same bit.
TEST(KeyMap, ModifierBits) {
  EXPECT_EQ(shiftFromModifiers(KMOD_NONE), 0);
  EXPECT_EQ(shiftFromModifiers(KMOD_LSHIFT), 1);
  EXPECT_EQ(shiftFromModifiers(KMOD_RCTRL), 2);
  EXPECT_EQ(shiftFromModifiers(KMOD_LALT), 4);
  // Right Shift, left Ctrl and right Alt together give 1 | 2 | 4 = 7.
  EXPECT_EQ(shiftFromModifiers(KMOD_RSHIFT | KMOD_LCTRL | KMOD_RALT), 7);
}

}  // namespace
}  // namespace dv
