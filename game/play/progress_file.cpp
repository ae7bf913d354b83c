#include "play/progress_file.hpp"

#include <cstdlib>
#include <limits>

namespace dv {

std::optional<int64_t> parseProgress(std::string_view bytes) {
  std::string_view line = bytes.substr(0, bytes.find_first_of("\r\n"));
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!line.empty() && blank(line.front())) line.remove_prefix(1);
  while (!line.empty() && blank(line.back())) line.remove_suffix(1);
  bool negative = false;
  if (!line.empty() && (line.front() == '-' || line.front() == '+')) {
    negative = line.front() == '-';
    line.remove_prefix(1);
  }
  if (line.empty()) return std::nullopt;
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  int64_t value = 0;
  for (char c : line) {
    if (c < '0' || c > '9') return std::nullopt;
    int digit = c - '0';
    value = (value > (kMax - digit) / 10) ? kMax : value * 10 + digit;
  }
  return negative ? -value : value;
}

std::string progressLine(int16_t level) {
  std::string digits = std::to_string(std::abs(static_cast<int>(level)));
  return (level < 0 ? "-" : " ") + digits + " \r\n";
}

}  // namespace dv
