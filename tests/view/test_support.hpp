#pragma once
// Shared by the window, report and shell tests: a scratch program folder and track files.

#include <array>
#include <string>

#include "support/temp_folder.hpp"

namespace dv::test {

// A track as the editor writes it: markers, then 16 terrain, 16 object and 16 character
// rows of 16 digits, CR LF. Starts as an empty room inside a stone frame.
struct Track {
  std::array<std::string, 16> tex, obj, chr;
  Track() {
    for (int y = 0; y < 16; ++y) {
      tex[y] = (y == 0 || y == 15) ? std::string(16, '1') : "1" + std::string(14, '0') + "1";
      obj[y] = std::string(16, '0');
      chr[y] = std::string(16, '0');
    }
  }
  Track& terrain(int x, int y, char c) { return tex[y][x] = c, *this; }
  Track& object(int x, int y, char c) { return obj[y][x] = c, *this; }
  Track& character(int x, int y, char c) { return chr[y][x] = c, *this; }
  std::string bytes() const {
    std::string s = "[season1]\r\n[level1]\r\n";
    for (const auto* layer : {&tex, &obj, &chr})
      for (const std::string& row : *layer) s += row + "\r\n";
    return s;
  }
};

}  // namespace dv::test
