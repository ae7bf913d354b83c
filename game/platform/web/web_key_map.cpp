/*
 * Maps a KeyboardEvent.code to a virtual-key code: letters and top-row digits become their own
 * ASCII character, Numpad1 to Numpad9 and F1 to F12 are computed from their number, the other keys
 * come from a name table, and anything unmatched gives 0.
 */
#include "web/web_key_map.hpp"

#include <utility>

#include "play/key_codes.hpp"

namespace dv {
namespace {

// Keys with no computed rule. The left and right Shift, Control and Alt keys share one code each,
// as do the two Enter keys; Numpad0 is listed here because the numpad range below starts at 1.
constexpr std::pair<std::string_view, std::int16_t> kNamed[] = {
    {"Backspace", 8},
    {"Tab", kKeyTab},
    {"Enter", kKeyEnter},
    {"NumpadEnter", kKeyEnter},
    {"ShiftLeft", 16},
    {"ShiftRight", 16},
    {"ControlLeft", 17},
    {"ControlRight", 17},
    {"AltLeft", 18},
    {"AltRight", 18},
    {"Pause", 19},
    {"CapsLock", 20},
    {"Escape", kKeyEscape},
    {"Space", kKeySpace},
    {"PageUp", 33},
    {"PageDown", 34},
    {"End", 35},
    {"Home", 36},
    {"ArrowLeft", kKeyLeft},
    {"ArrowUp", kKeyUp},
    {"ArrowRight", kKeyRight},
    {"ArrowDown", kKeyDown},
    {"Insert", 45},
    {"Delete", 46},
    {"Numpad0", 96},
    {"NumpadMultiply", 106},
    {"NumpadAdd", 107},
    {"NumpadSubtract", 109},
    {"NumpadDecimal", 110},
    {"NumpadDivide", 111},
    {"Semicolon", 186},
    {"Equal", 187},
    {"Comma", 188},
    {"Minus", 189},
    {"Period", 190},
    {"Slash", 191},
    {"Backquote", 192},
    {"BracketLeft", 219},
    {"Backslash", 220},
    {"BracketRight", 221},
    {"Quote", 222},
};

// The number after `prefix` in `code` when it is a single value within [low, high].
int numberAfter(std::string_view code, std::string_view prefix, int low, int high) {
  // Accepts one or two digits after the prefix: "F12" passes, while "F" and "F123" do not, and
  // "NumpadEnter" fails on its first non-digit.
  if (!code.starts_with(prefix) || code.size() == prefix.size() || code.size() > prefix.size() + 2)
    return -1;
  int n = 0;
  for (char c : code.substr(prefix.size())) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n >= low && n <= high ? n : -1;
}

}  // namespace

std::int16_t virtualKeyFromCode(std::string_view code) {
  if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
    return std::int16_t(code[3]);
  if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9')
    return std::int16_t(code[5]);
  // Numpad7 gives 96+7=103, and F5 below gives 111+5=116.
  if (const int n = numberAfter(code, "Numpad", 1, 9); n > 0) return std::int16_t(96 + n);
  if (const int n = numberAfter(code, "F", 1, 12); n > 0) return std::int16_t(111 + n);
  for (const auto& [name, key] : kNamed)
    if (name == code) return key;
  return 0;
}

}  // namespace dv
