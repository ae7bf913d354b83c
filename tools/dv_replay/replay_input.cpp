/*
 * Turns a key recording's text into per-step key lists in a single scan that skips blanks. A key
 * letter outside a group becomes a one-key step, '.' becomes an empty step, and a group's keys
 * become one step at ')'. For example, "U (LR) ." gives {{Up}, {Left, Right}, {}}. Errors throw
 * through fail.
 */
#include "replay_input.hpp"

#include "play/key_codes.hpp"

namespace dv {
namespace {

// The key code of a recording letter, or 0.
int16_t keyOf(char c) {
  switch (c) {
    case 'U':
      return kKeyUp;
    case 'D':
      return kKeyDown;
    case 'L':
      return kKeyLeft;
    case 'R':
      return kKeyRight;
    case 'k':
      return kKeyK;
    case 'z':
      return kKeySlash;
    case 'r':
      return kKeyR;
    // A return of 0 also means "not in the alphabet": the parser's if-with-initializer treats 0 as
    // false.
    default:
      return 0;
  }
}

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// at is a 0-based index; the message counts characters from 1.
[[noreturn]] void fail(std::size_t at, const std::string& what) {
  throw ReplayInputError("input character " + std::to_string(at + 1) + ": " + what);
}

// Printable ASCII is shown quoted, and any other byte as two hex digits, for example "byte 0xc3".
std::string shown(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u > 0x20 && u < 0x7f) return std::string("'") + c + "'";
  static const char kHex[] = "0123456789abcdef";
  return std::string("byte 0x") + kHex[u >> 4] + kHex[u & 15];
}

}  // namespace

std::vector<std::vector<int16_t>> parseReplayInput(const std::string& text) {
  std::vector<std::vector<int16_t>> steps;
  bool in_group = false;
  std::size_t group_start = 0;
  std::vector<int16_t> group;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (isBlank(c)) continue;
    if (c == '(') {
      if (in_group) fail(i, "'(' inside a group");
      in_group = true;
      group_start = i;
      group.clear();
    } else if (c == ')') {
      if (!in_group) fail(i, "')' without '('");
      in_group = false;
      // An empty group "()" is accepted and gives an empty step, the same as '.'.
      steps.push_back(group);
    } else if (c == '.') {
      if (in_group) fail(i, "'.' inside a group");
      steps.emplace_back();
    } else if (int16_t key = keyOf(c)) {
      if (in_group) {
        group.push_back(key);
      } else {
        steps.push_back({key});
      }
    } else {
      fail(i, shown(c) + " is not one of . U D L R k z r ( )");
    }
  }
  // The error names the position of the unclosed '(', not the end of the text.
  if (in_group) fail(group_start, "'(' is never closed");
  return steps;
}

}  // namespace dv
