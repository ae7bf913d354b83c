/*
 * Reads a replay recording one step at a time. nextChar refills a fixed buffer from the stream and
 * keeps the absolute offset of that buffer for error positions. keyOf maps each recording letter
 * to a key code, and next turns the characters into steps. A bare key letter or '.' is a step on
 * its own, while the keys between '(' and ')' make up one step. Errors carry 1-based character
 * positions.
 */
#include "play/replay_input.hpp"

#include <sstream>

#include "play/key_codes.hpp"

namespace dv {
namespace {

// The key code of a recording letter, or 0.
int16_t keyOf(char c) {
  // A return of 0 is read by the caller as "not a key letter".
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
    default:
      return 0;
  }
}

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

[[noreturn]] void fail(std::size_t at, const std::string& what) {
  throw ReplayInputError("input character " + std::to_string(at + 1) + ": " + what);
}

std::string shown(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u > 0x20 && u < 0x7f) return std::string("'") + c + "'";
  static const char kHex[] = "0123456789abcdef";
  return std::string("byte 0x") + kHex[u >> 4] + kHex[u & 15];
}

}  // namespace

bool ReplayInputReader::nextChar(char& c) {
  if (pos_ == len_) {
    // The offset moves past the bytes already consumed before the buffer is refilled, so offset_ +
    // pos_ stays an absolute position.
    offset_ += len_;
    pos_ = len_ = 0;
    if (in_.eof()) return false;
    in_.read(buf_, sizeof buf_);
    if (in_.bad()) throw ReplayReadError("the recording cannot be read");
    len_ = static_cast<std::size_t>(in_.gcount());
    // A read that yields no bytes ends the recording.
    if (len_ == 0) return false;
  }
  c = buf_[pos_++];
  return true;
}

bool ReplayInputReader::next(std::vector<int16_t>& keys) {
  keys.clear();
  return next([&keys](int16_t k) { keys.push_back(k); });
}

bool ReplayInputReader::next(const std::function<void(int16_t)>& key) {
  bool in_group = false;
  std::size_t group_start = 0;
  for (char c; nextChar(c);) {
    // at is the 0-based position of c, and fail adds 1 for the message.
    const std::size_t at = offset_ + pos_ - 1;
    if (isBlank(c)) continue;
    if (c == '(') {
      if (in_group) fail(at, "'(' inside a group");
      in_group = true;
      group_start = at;
    } else if (c == ')') {
      if (!in_group) fail(at, "')' without '('");
      // An empty "()" is still a step, one with no keys.
      return true;
    } else if (c == '.') {
      if (in_group) fail(at, "'.' inside a group");
      return true;
    } else if (int16_t code = keyOf(c)) {
      key(code);
      // Outside a group, each key letter ends a step by itself.
      if (!in_group) return true;
    } else {
      fail(at, shown(c) + " is not one of . U D L R k z r ( )");
    }
  }
  // An unclosed group is reported at its '(', even though its keys have already been handed to
  // key.
  if (in_group) fail(group_start, "'(' is never closed");
  return false;
}

std::vector<std::vector<int16_t>> parseReplayInput(const std::string& text) {
  std::istringstream in(text);
  ReplayInputReader reader(in);
  std::vector<std::vector<int16_t>> steps;
  // Every step's key list is copied into the result; an empty recording gives no steps.
  for (std::vector<int16_t> keys; reader.next(keys);) steps.push_back(keys);
  return steps;
}

}  // namespace dv
