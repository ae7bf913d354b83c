// Pixel grids written as text: one string per row, one character per pixel, each
// character looked up in a palette. '.' and ' ' are always clear.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "image.hpp"

namespace dv::art {

using Grid = std::vector<std::string_view>;

class Palette {
 public:
  Palette() = default;
  Palette(std::initializer_list<std::pair<char, Rgba>> entries);

  // Adds or replaces entries; returns *this so palettes can be derived in one expression.
  Palette& set(char key, Rgba colour);
  Palette with(std::initializer_list<std::pair<char, Rgba>> entries) const;

  bool has(char key) const;
  // The colour of key; a key missing from the palette is a programming error and aborts.
  Rgba operator[](char key) const;

 private:
  std::array<Rgba, 128> colours_{};
  std::array<bool, 128> present_{};
};

int gridWidth(const Grid& g);

// Draws g with its top-left corner at (x, y); clear characters leave dst unchanged. All
// rows of g must have the same length (a ragged grid aborts: it is a typing slip).
void paintGrid(Image& dst, int x, int y, const Grid& g, const Palette& pal);

// Where paintOutlined's ring goes: over what is already drawn too, so a part painted over
// another stays apart, or only on clear pixels.
enum class Ring : bool { kOnClear, kOverDrawn };

// Like paintGrid, but first rings the drawn shape with a 1-pixel line of outline colour
// (on the four sides of every drawn pixel), placed as ring says.
void paintOutlined(Image& dst, int x, int y, const Grid& g, const Palette& pal, Rgba outline,
                   Ring ring = Ring::kOverDrawn);

// Rings every opaque pixel of img with outline on its clear four-neighbours.
void outlineShape(Image& img, Rgba outline);

// A stable pseudo-random number in [0, 1) for a pixel, the same on every run.
double noise(int x, int y, std::uint32_t seed);

// Mixes a and b: t = 0 gives a, t = 1 gives b. Opaque result.
Rgba mix(Rgba a, Rgba b, double t);

}  // namespace dv::art
