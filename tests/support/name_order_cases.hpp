#pragma once
// Track names in the game's order, as bytes: each name sorts strictly before every later
// one. Both programs' orders are checked against this one table.

#include <string_view>
#include <vector>

namespace dv::test {

inline const std::vector<std::string_view>& namesInOrder() {
  static const std::vector<std::string_view> names = {
      "",
      "9",
      "10",
      "A",
      "a",
      "a0",
      "a00",
      "a000",
      "A1",
      "a01",
      "a1",
      "a2",
      "a9b",
      "a10",
      "a10b",
      "B",
      "b",
      "caf\xc3\xa9",  // UTF-8 é: by its bytes, 0xC3 before 0xE9
      "caf\xe9",      // Latin-1 é, not UTF-8
      "level",
      "level1.trk",
      "level2.trk",
      "Level3.trk",
      "level10.trk",
      "level10a.trk",
      "level100.trk",
      "x",
      "z0",
      "\xe9"
      "9",
      "\xe9"
      "10",
  };
  return names;
}

}  // namespace dv::test
