/*
 * Compares names one byte at a time, except that where both sides have a digit the whole digit
 * runs are compared by value, so "level2" sorts before "level10". Other bytes compare after ASCII
 * letters are lowered. Names that still tie fall back to plain byte order, which keeps the
 * ordering strict.
 */
#include "play/natural_order.hpp"

#include <cstddef>

namespace dv {
namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

char lowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Compares the digit runs starting at a[i] and b[j] by value and moves i, j past them.
// Returns <0, 0 or >0.
int compareNumbers(std::string_view a, std::size_t& i, std::string_view b, std::size_t& j) {
  while (i < a.size() && a[i] == '0' && i + 1 < a.size() && isDigit(a[i + 1])) ++i;
  while (j < b.size() && b[j] == '0' && j + 1 < b.size() && isDigit(b[j + 1])) ++j;
  // Leading zeros are skipped but the last digit is kept, so "007" and "7" both compare from "7",
  // and "0" stays "0".
  std::size_t ai = i, bj = j;
  while (i < a.size() && isDigit(a[i])) ++i;
  while (j < b.size() && isDigit(b[j])) ++j;
  std::size_t alen = i - ai, blen = j - bj;
  // Once leading zeros are gone, the longer run is the larger number, so "12" is above "9"; runs
  // of equal length compare digit by digit.
  if (alen != blen) return alen < blen ? -1 : 1;
  return a.substr(ai, alen).compare(b.substr(bj, blen));
}

}  // namespace

bool naturalLess(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (isDigit(a[i]) && isDigit(b[j])) {
      int c = compareNumbers(a, i, b, j);
      if (c != 0) return c < 0;
      continue;
    }
    char ca = lowerAscii(a[i]), cb = lowerAscii(b[j]);
    if (ca != cb) return static_cast<unsigned char>(ca) < static_cast<unsigned char>(cb);
    ++i;
    ++j;
  }
  // When only one name has run out, the shorter name sorts first, so "a" comes before "a1".
  if ((i < a.size()) != (j < b.size())) return j < b.size();
  // This tie-break orders "a01" and "A1", which compare equal above, by their raw bytes.
  return a < b;
}

}  // namespace dv
