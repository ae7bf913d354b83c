/*
 * Scans the progress number one byte at a time with a state machine, so the same scan serves a
 * whole string in parseProgress and a source read in 512-byte pieces in readProgress. readProgress
 * stops reading as soon as feed returns false. The states run from leading blanks through an
 * optional sign and the digits to trailing blanks, and any unexpected byte moves the scan to
 * kWrong for good.
 */
#include "play/progress_file.hpp"

#include <cstdlib>
#include <limits>

namespace dv {
namespace {

// The first line's number, byte by byte: blanks, an optional sign, digits, blanks.
class ProgressScan {
 public:
  // Takes the next byte; false once the outcome is settled (line end or a wrong byte).
  bool feed(char c) {
    // A line end settles the outcome without changing the state, so "12\r\n" gives 12 and an empty
    // first line gives nullopt.
    if (c == '\r' || c == '\n') return false;
    const bool blank = c == ' ' || c == '\t';
    const bool digit = c >= '0' && c <= '9';
    switch (state_) {
      case State::kLead:
        if (blank) return true;
        if (c == '-' || c == '+') {
          negative_ = c == '-';
          state_ = State::kSign;
          return true;
        }
        break;
      // After a sign, only a digit is accepted, so "- 5" is wrong.
      case State::kSign:
        break;
      case State::kDigits:
        if (blank) {
          state_ = State::kTrail;
          return true;
        }
        break;
      // Once trailing blanks have started, any further non-blank byte, even a digit, makes the
      // number wrong, so "12 3" gives nullopt.
      case State::kTrail:
        if (blank) return true;
        state_ = State::kWrong;
        return false;
      case State::kWrong:
        return false;
    }
    if (!digit) {
      state_ = State::kWrong;
      return false;
    }
    state_ = State::kDigits;
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    const int d = c - '0';
    // The value saturates at the int64 maximum rather than overflowing, and negating that maximum
    // still fits.
    value_ = (value_ > (kMax - d) / 10) ? kMax : value_ * 10 + d;
    return true;
  }

  std::optional<int64_t> result() const {
    // Blanks alone, a lone sign, or a line stopped by a wrong byte all give nullopt.
    if (state_ != State::kDigits && state_ != State::kTrail) return std::nullopt;
    return negative_ ? -value_ : value_;
  }

 private:
  enum class State { kLead, kSign, kDigits, kTrail, kWrong };
  State state_ = State::kLead;
  bool negative_ = false;
  int64_t value_ = 0;
};

}  // namespace

std::optional<int64_t> parseProgress(std::string_view bytes) {
  ProgressScan scan;
  for (char c : bytes) {
    if (!scan.feed(c)) break;
  }
  return scan.result();
}

std::optional<int64_t> readProgress(ByteSource& source) {
  ProgressScan scan;
  char buf[512];
  while (const std::size_t n = source.read(buf, sizeof buf)) {
    for (std::size_t i = 0; i < n; ++i) {
      if (!scan.feed(buf[i])) return scan.result();
    }
  }
  return scan.result();
}

std::string progressLine(int16_t level) {
  // The absolute value is taken in int, so level -32768 gives "32768" without overflow. Level 7
  // gives " 7 \r\n" and -3 gives "-3 \r\n".
  std::string digits = std::to_string(std::abs(static_cast<int>(level)));
  return (level < 0 ? "-" : " ") + digits + " \r\n";
}

}  // namespace dv
