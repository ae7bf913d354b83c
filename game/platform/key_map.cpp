/*
 * Turns SDL key positions and modifier states into the Windows virtual-key codes and shift bits
 * the game's handlers use. Runs of keys (letters, digits, keypad digits, F1 to F12) are mapped by
 * offset from the first key of the run, and the remaining keys by an explicit table. Any key not
 * listed comes out as 0.
 */
#include "platform/key_map.hpp"

#include <SDL_keyboard.h>
#include <SDL_scancode.h>

#include "play/key_codes.hpp"

namespace dv {

std::int16_t virtualKeyFromScancode(int scancode) {
  const auto sc = static_cast<SDL_Scancode>(scancode);
  // Letters map to the upper-case ASCII codes, so SDL_SCANCODE_C gives 'C'.
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
    return std::int16_t('A' + (sc - SDL_SCANCODE_A));
  // SDL orders the digit row 1..9, 0.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
    return std::int16_t('1' + (sc - SDL_SCANCODE_1));
  // In SDL 0 follows 9, so it cannot join the range above and is handled on its own.
  if (sc == SDL_SCANCODE_0) return '0';
  // Keypad digits: KP_1 gives 97, and so on up to KP_9 giving 105. KP_0 is 96, in the switch
  // below.
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
    return std::int16_t(97 + (sc - SDL_SCANCODE_KP_1));
  // F1 gives 112, and F12 gives 123.
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
    return std::int16_t(112 + (sc - SDL_SCANCODE_F1));
  switch (sc) {
    case SDL_SCANCODE_KP_0:
      return 96;
    case SDL_SCANCODE_BACKSPACE:
      return 8;
    case SDL_SCANCODE_TAB:
      return kKeyTab;
    case SDL_SCANCODE_RETURN:
    // Both Enter keys give the same code, so the Alt+Enter toggle in the event loop fires from
    // either one.
    case SDL_SCANCODE_KP_ENTER:
      return kKeyEnter;
    case SDL_SCANCODE_LSHIFT:
    // Left and right variants of a modifier share a single code.
    case SDL_SCANCODE_RSHIFT:
      return 16;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
      return 17;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
      return 18;
    case SDL_SCANCODE_PAUSE:
      return 19;
    case SDL_SCANCODE_CAPSLOCK:
      return 20;
    case SDL_SCANCODE_ESCAPE:
      return kKeyEscape;
    case SDL_SCANCODE_SPACE:
      return kKeySpace;
    case SDL_SCANCODE_PAGEUP:
      return 33;
    case SDL_SCANCODE_PAGEDOWN:
      return 34;
    case SDL_SCANCODE_END:
      return 35;
    case SDL_SCANCODE_HOME:
      return 36;
    case SDL_SCANCODE_LEFT:
      return kKeyLeft;
    case SDL_SCANCODE_UP:
      return kKeyUp;
    case SDL_SCANCODE_RIGHT:
      return kKeyRight;
    case SDL_SCANCODE_DOWN:
      return kKeyDown;
    case SDL_SCANCODE_INSERT:
      return 45;
    case SDL_SCANCODE_DELETE:
      return 46;
    case SDL_SCANCODE_KP_MULTIPLY:
      return 106;
    case SDL_SCANCODE_KP_PLUS:
      return 107;
    case SDL_SCANCODE_KP_MINUS:
      return 109;
    case SDL_SCANCODE_KP_PERIOD:
      return 110;
    case SDL_SCANCODE_KP_DIVIDE:
      return 111;
    case SDL_SCANCODE_SEMICOLON:
      return 186;
    case SDL_SCANCODE_EQUALS:
      return 187;
    case SDL_SCANCODE_COMMA:
      return 188;
    case SDL_SCANCODE_MINUS:
      return 189;
    case SDL_SCANCODE_PERIOD:
      return 190;
    case SDL_SCANCODE_SLASH:
      return 191;
    case SDL_SCANCODE_GRAVE:
      return 192;
    case SDL_SCANCODE_LEFTBRACKET:
      return 219;
    case SDL_SCANCODE_BACKSLASH:
      return 220;
    case SDL_SCANCODE_RIGHTBRACKET:
      return 221;
    case SDL_SCANCODE_APOSTROPHE:
      return 222;
    default:
      // 0 marks a key the game has no code for.
      return 0;
  }
}

// The result uses the bits of InputEvent::shift. KMOD_SHIFT, KMOD_CTRL and KMOD_ALT each cover
// both the left and right keys, and several bits may be set together.
std::int16_t shiftFromModifiers(unsigned modifiers) {
  std::int16_t bits = 0;
  if (modifiers & KMOD_SHIFT) bits |= 1;
  if (modifiers & KMOD_CTRL) bits |= 2;
  if (modifiers & KMOD_ALT) bits |= 4;
  return bits;
}

}  // namespace dv
