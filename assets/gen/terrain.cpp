// The terrain sheet: empty space, the stone block and the ladder. Both drawn tiles repeat
// seamlessly: the stone in both directions, the ladder upwards onto itself.
#include <array>

#include "grid.hpp"
#include "sheets.hpp"

namespace dv::art {

namespace {

constexpr int kTileW = 40;
constexpr int kTileH = 30;

struct Ramp {
  Rgba light, base, dark, shadow;
};

// Two tones of brown stone, laid out so neighbouring stones differ.
constexpr Ramp kStoneA{rgb(204, 146, 90), rgb(166, 110, 62), rgb(138, 88, 48), rgb(98, 62, 34)};
constexpr Ramp kStoneB{rgb(170, 112, 72), rgb(134, 86, 52), rgb(112, 70, 42), rgb(78, 48, 30)};
constexpr Rgba kMortar = rgb(46, 30, 22);
constexpr Rgba kMortarDeep = rgb(30, 19, 14);

// The two stone colourings of the wall.
enum class Tone : bool { kA, kB };

// One course of stones: rows [top, top + height) with vertical joints at the given
// columns (joint columns are mortar; stones run between them, wrapping round the tile).
struct Course {
  int top;
  int height;
  std::array<int, 2> joints;
  std::array<Tone, 2> tone;  // tone of the stone that starts after each joint
};

constexpr std::array<Course, 3> kCourses{{
    {0, 9, {8, 27}, {Tone::kA, Tone::kB}},
    {10, 9, {17, 37}, {Tone::kB, Tone::kA}},
    {20, 9, {2, 22}, {Tone::kA, Tone::kB}},
}};

void drawStoneTile(Image& img, int ox) {
  img.fillRect(ox, 0, kTileW, kTileH, kMortar);
  for (std::size_t ci = 0; ci < kCourses.size(); ++ci) {
    const Course& c = kCourses[ci];
    for (int k = 0; k < 2; ++k) {
      const int start = c.joints[k] + 1;
      const int end = c.joints[1 - k];  // exclusive, may wrap
      const int width = (end - start + kTileW) % kTileW;
      const Ramp& r = c.tone[k] == Tone::kB ? kStoneB : kStoneA;
      const auto seed = static_cast<std::uint32_t>(ci * 7 + k + 1);
      for (int v = 0; v < c.height; ++v)
        for (int u = 0; u < width; ++u) {
          const int x = (start + u) % kTileW;
          const int y = c.top + v;
          const bool top = v == 0, left = u == 0;
          const bool bottom = v == c.height - 1, right = u == width - 1;
          Rgba col = r.base;
          const double n = noise(u, v, seed);
          if ((top && left) || (bottom && right)) {
            col = (bottom && right) ? kMortarDeep : r.dark;  // rounded corners
          } else if (top || (left && !bottom)) {
            col = r.light;
          } else if (bottom || right) {
            col = r.shadow;
          } else if (n < 0.20) {
            col = r.dark;
          } else if (n > 0.95) {
            col = r.light;
          }
          img.at(ox + x, y) = col;
        }
      // A pit or two per stone: a dark pixel with a lit lower edge.
      const int pu = 2 + static_cast<int>(noise(3, 5, seed) * (width - 5));
      const int pv = 2 + static_cast<int>(noise(7, 1, seed) * (c.height - 5));
      img.at(ox + (start + pu) % kTileW, c.top + pv) = r.shadow;
      img.at(ox + (start + pu) % kTileW, c.top + pv + 1) = r.light;
    }
  }
  // A small chip in one stone of the middle course.
  constexpr std::array<std::array<int, 2>, 3> chip{{{28, 12}, {29, 13}, {29, 14}}};
  for (auto [x, y] : chip) {
    img.at(ox + x, y) = kStoneB.shadow;
    img.at(ox + x + 1, y) = kStoneB.light;
  }
}

constexpr Rgba kRailLight = rgb(236, 196, 128);
constexpr Rgba kRailBase = rgb(204, 152, 86);
constexpr Rgba kRailShadow = rgb(146, 98, 50);
constexpr Rgba kRailGrain = rgb(176, 124, 66);
constexpr Rgba kRungTop = rgb(226, 178, 108);
constexpr Rgba kRungBottom = rgb(156, 104, 54);
constexpr Rgba kNail = rgb(178, 178, 184);

// Rails at columns 6-8 and 26-28; rungs every 10 rows, so the tile stacks onto itself.
void drawLadderTile(Image& img, int ox) {
  img.fillRect(ox, 0, kTileW, kTileH, rgb(0, 0, 0));
  for (int y = 0; y < kTileH; ++y) {
    if (y % 10 == 4) {
      for (int x = 9; x <= 25; ++x) {
        img.at(ox + x, y) = kRungTop;
        img.at(ox + x, y + 1) = kRungBottom;
      }
    }
  }
  for (int rail : {6, 26}) {
    for (int y = 0; y < kTileH; ++y) {
      img.at(ox + rail, y) = kRailLight;
      img.at(ox + rail + 1, y) = (y % 10 == 7 || y % 15 == 1) ? kRailGrain : kRailBase;
      img.at(ox + rail + 2, y) = kRailShadow;
    }
    for (int y = 4; y < kTileH; y += 10) img.at(ox + rail + 1, y) = kNail;
  }
}

}  // namespace

Image makeTextures() {
  Image img(3 * kTileW, kTileH, rgb(0, 0, 0));
  drawStoneTile(img, kTileW);
  drawLadderTile(img, 2 * kTileW);
  return img;
}

}  // namespace dv::art
