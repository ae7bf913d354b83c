// The page's keys give the desktop's codes: the same physical key, the same code.

#include "web/web_key_map.hpp"

#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/key_map.hpp"

namespace dv {
namespace {

// SameKey pairs a page key name with the SDL scancode of the same physical key; a null code means
// the name is taken, in order, from the generated names list below.
struct SameKey {
  const char* code;  // KeyboardEvent.code
  SDL_Scancode scancode;
};

// Checks each key from both sides: the desktop table must know the scancode (a nonzero code), and
// the web table must give that same virtual-key code for the page's name.
TEST(WebKeyMap, EveryKeyTheGameKnowsHasTheDesktopsCode) {
  std::vector<SameKey> keys = {
      {"Digit0", SDL_SCANCODE_0},
      {"Numpad0", SDL_SCANCODE_KP_0},
      {"Enter", SDL_SCANCODE_RETURN},
      {"NumpadEnter", SDL_SCANCODE_KP_ENTER},
      {"Escape", SDL_SCANCODE_ESCAPE},
      {"Space", SDL_SCANCODE_SPACE},
      {"Tab", SDL_SCANCODE_TAB},
      {"Backspace", SDL_SCANCODE_BACKSPACE},
      {"ShiftLeft", SDL_SCANCODE_LSHIFT},
      {"ShiftRight", SDL_SCANCODE_RSHIFT},
      {"ControlLeft", SDL_SCANCODE_LCTRL},
      {"ControlRight", SDL_SCANCODE_RCTRL},
      {"AltLeft", SDL_SCANCODE_LALT},
      {"AltRight", SDL_SCANCODE_RALT},
      {"Pause", SDL_SCANCODE_PAUSE},
      {"CapsLock", SDL_SCANCODE_CAPSLOCK},
      {"PageUp", SDL_SCANCODE_PAGEUP},
      {"PageDown", SDL_SCANCODE_PAGEDOWN},
      {"End", SDL_SCANCODE_END},
      {"Home", SDL_SCANCODE_HOME},
      {"ArrowLeft", SDL_SCANCODE_LEFT},
      {"ArrowUp", SDL_SCANCODE_UP},
      {"ArrowRight", SDL_SCANCODE_RIGHT},
      {"ArrowDown", SDL_SCANCODE_DOWN},
      {"Insert", SDL_SCANCODE_INSERT},
      {"Delete", SDL_SCANCODE_DELETE},
      {"NumpadMultiply", SDL_SCANCODE_KP_MULTIPLY},
      {"NumpadAdd", SDL_SCANCODE_KP_PLUS},
      {"NumpadSubtract", SDL_SCANCODE_KP_MINUS},
      {"NumpadDecimal", SDL_SCANCODE_KP_PERIOD},
      {"NumpadDivide", SDL_SCANCODE_KP_DIVIDE},
      {"Semicolon", SDL_SCANCODE_SEMICOLON},
      {"Equal", SDL_SCANCODE_EQUALS},
      {"Comma", SDL_SCANCODE_COMMA},
      {"Minus", SDL_SCANCODE_MINUS},
      {"Period", SDL_SCANCODE_PERIOD},
      {"Slash", SDL_SCANCODE_SLASH},
      {"Backquote", SDL_SCANCODE_GRAVE},
      {"BracketLeft", SDL_SCANCODE_LEFTBRACKET},
      {"Backslash", SDL_SCANCODE_BACKSLASH},
      {"BracketRight", SDL_SCANCODE_RIGHTBRACKET},
      {"Quote", SDL_SCANCODE_APOSTROPHE},
  };
  // The letters, the digit row, the keypad's digits and F1..F12, by position.
  for (int i = 0; i < 26; ++i) keys.push_back({nullptr, SDL_Scancode(SDL_SCANCODE_A + i)});
  // The generated names follow the same order as the null-code entries pushed into keys: 26
  // letters, then Digit1..9, Numpad1..9, F1..F12. Digit0 and Numpad0 sit in the literal list
  // because SDL's digit scancodes run 1..9 and then 0.
  std::vector<std::string> names;
  for (int i = 0; i < 26; ++i) names.push_back(std::string("Key") + char('A' + i));
  for (int i = 1; i <= 9; ++i) {
    names.push_back("Digit" + std::to_string(i));
    keys.push_back({nullptr, SDL_Scancode(SDL_SCANCODE_1 + i - 1)});
  }
  for (int i = 1; i <= 9; ++i) {
    names.push_back("Numpad" + std::to_string(i));
    keys.push_back({nullptr, SDL_Scancode(SDL_SCANCODE_KP_1 + i - 1)});
  }
  for (int i = 1; i <= 12; ++i) {
    names.push_back("F" + std::to_string(i));
    keys.push_back({nullptr, SDL_Scancode(SDL_SCANCODE_F1 + i - 1)});
  }
  // Counts the null-code entries used so far; every literal entry carries its own code, so the
  // k-th null entry takes names[k]. For example, the first (SDL_SCANCODE_A) takes "KeyA" and the
  // 27th (SDL_SCANCODE_1) takes "Digit1".
  std::size_t generated = 0;
  for (const SameKey& k : keys) {
    const std::string code = k.code ? k.code : names[generated++];
    const std::int16_t desktop = virtualKeyFromScancode(k.scancode);
    // A 0 here would mean the desktop has no code for the key, and the equality below could then
    // pass against a web table that also gives 0.
    EXPECT_NE(desktop, 0) << code;
    EXPECT_EQ(virtualKeyFromCode(code), desktop) << code;
  }
}

// Malformed names must give 0: the empty string, bare prefixes, two letters, a lowercase letter,
// numbers out of range (Digit10, Numpad10, F0, F13) and trailing text (F1x). Well-formed keys that
// the game binds to nothing must also give 0.
TEST(WebKeyMap, KeysTheGameHasNoCodeForGiveNone) {
  for (const char* code : {"", "Key", "KeyAB", "Keya", "Digit", "Digit10", "Numpad10", "Numpad",
                           "F0", "F13", "F1x", "MetaLeft", "ContextMenu", "IntlBackslash"})
    EXPECT_EQ(virtualKeyFromCode(code), 0) << '"' << code << '"';
}

}  // namespace
}  // namespace dv
