#pragma once
// The clock the error reports of the tests read: 15 March 2004, 14:05:33.

#include <ctime>

namespace dv::test {

inline std::tm fixedTime() {
  std::tm t{};
  t.tm_year = 2004 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 15;
  t.tm_hour = 14;
  t.tm_min = 5;
  t.tm_sec = 33;
  return t;
}

}  // namespace dv::test
