#pragma once
// The order of track file names, in which the game numbers its levels and the editor lists
// them: "level2" before "level10". Header only, standard library only.

#include <cstddef>
#include <string_view>

namespace dv {

namespace name_order_detail {

constexpr bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

constexpr char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Compares the digit runs starting at a[i] and b[j] by value and moves i, j past them.
// Returns <0, 0 or >0.
constexpr int compareNumbers(std::string_view a, std::size_t& i, std::string_view b,
                             std::size_t& j) {
  while (i + 1 < a.size() && a[i] == '0' && isDigit(a[i + 1])) ++i;
  while (j + 1 < b.size() && b[j] == '0' && isDigit(b[j + 1])) ++j;
  const std::size_t a_start = i, b_start = j;
  while (i < a.size() && isDigit(a[i])) ++i;
  while (j < b.size() && isDigit(b[j])) ++j;
  const std::size_t a_len = i - a_start, b_len = j - b_start;
  if (a_len != b_len) return a_len < b_len ? -1 : 1;
  return a.substr(a_start, a_len).compare(b.substr(b_start, b_len));
}

}  // namespace name_order_detail

// Strict weak order on the bytes of two names: runs of ASCII digits compare by their value,
// ASCII letters without regard to case, other bytes by value; names still equal that way
// (e.g. "A1" and "a01") fall back to plain byte order.
constexpr bool naturalLess(std::string_view a, std::string_view b) {
  using namespace name_order_detail;
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (isDigit(a[i]) && isDigit(b[j])) {
      const int order = compareNumbers(a, i, b, j);
      if (order != 0) return order < 0;
      continue;
    }
    const auto ca = static_cast<unsigned char>(lowerAscii(a[i]));
    const auto cb = static_cast<unsigned char>(lowerAscii(b[j]));
    if (ca != cb) return ca < cb;
    ++i;
    ++j;
  }
  if (i < a.size() || j < b.size()) return j < b.size();
  return a < b;
}

}  // namespace dv
