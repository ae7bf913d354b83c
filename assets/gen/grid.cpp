/*
 * Implements the text-grid painter. A Palette is a 128-slot table indexed by ASCII key, with a
 * flag for each slot that has been set. paintGrid checks a grid's rows, then paints its non-clear
 * characters through the palette. The two outline functions add a 1-pixel ring on four-neighbours.
 * noise and mix are stateless colour helpers.
 */
#include "grid.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace dv::art {

namespace {

bool isClear(char c) {
  return c == '.' || c == ' ';
}

// Keys are used as array indexes, so any byte of 128 or more, including a negative char, aborts
// instead of reaching past the 128 slots.
std::size_t slot(char key) {
  const auto k = static_cast<unsigned char>(key);
  if (k >= 128) {
    std::fprintf(stderr, "art: palette key outside ASCII\n");
    std::abort();
  }
  return k;
}

}  // namespace

Palette::Palette(std::initializer_list<std::pair<char, Rgba>> entries) {
  for (const auto& [k, c] : entries) set(k, c);
}

Palette& Palette::set(char key, Rgba colour) {
  colours_[slot(key)] = colour;
  present_[slot(key)] = true;
  return *this;
}

Palette Palette::with(std::initializer_list<std::pair<char, Rgba>> entries) const {
  // Works on a copy, so the palette it is called on stays unchanged.
  Palette p = *this;
  for (const auto& [k, c] : entries) p.set(k, c);
  return p;
}

bool Palette::has(char key) const {
  return present_[slot(key)];
}

Rgba Palette::operator[](char key) const {
  if (!has(key)) {
    std::fprintf(stderr, "art: grid character '%c' has no colour in its palette\n", key);
    std::abort();
  }
  return colours_[slot(key)];
}

int gridWidth(const Grid& g) {
  std::size_t w = 0;
  for (auto row : g) w = std::max(w, row.size());
  return static_cast<int>(w);
}

void paintGrid(Image& dst, int x, int y, const Grid& g, const Palette& pal) {
  // Every row is checked against row 0 before any pixel is drawn. An empty grid passes and draws
  // nothing.
  for (std::size_t j = 0; j < g.size(); ++j)
    if (g[j].size() != g[0].size()) {
      std::fprintf(stderr, "art: grid row %zu is %zu wide, row 0 is %zu: \"%.*s\"\n", j,
                   g[j].size(), g[0].size(), static_cast<int>(g[j].size()), g[j].data());
      std::abort();
    }
  for (std::size_t j = 0; j < g.size(); ++j)
    for (std::size_t i = 0; i < g[j].size(); ++i) {
      const char c = g[j][i];
      if (!isClear(c)) dst.put(x + static_cast<int>(i), y + static_cast<int>(j), pal[c]);
    }
}

void paintOutlined(Image& dst, int x, int y, const Grid& g, const Palette& pal, Rgba outline,
                   Ring ring) {
  auto solid = [&](int i, int j) {
    return j >= 0 && j < static_cast<int>(g.size()) && i >= 0 &&
           i < static_cast<int>(g[j].size()) && !isClear(g[j][i]);
  };
  const int h = static_cast<int>(g.size());
  const int w = gridWidth(g);
  // The scan runs one cell beyond the grid on every side so the ring can lie outside it. Because
  // only four-neighbours count, a lone pixel gets a plus of four ring pixels and the diagonal
  // corners stay empty.
  for (int j = -1; j <= h; ++j)
    for (int i = -1; i <= w; ++i)
      if (!solid(i, j) &&
          (solid(i - 1, j) || solid(i + 1, j) || solid(i, j - 1) || solid(i, j + 1)))
        if (ring == Ring::kOverDrawn || (dst.contains(x + i, y + j) && dst.at(x + i, y + j).a == 0))
          dst.put(x + i, y + j, outline);
  paintGrid(dst, x, y, g, pal);
}

void outlineShape(Image& img, Rgba outline) {
  // Neighbours are read from an unchanged copy. Reading img itself would let each new outline
  // pixel count as solid, and the ring would spread across the image.
  const Image src = img;
  auto solid = [&](int i, int j) { return src.contains(i, j) && src.at(i, j).a != 0; };
  for (int j = 0; j < img.height(); ++j)
    for (int i = 0; i < img.width(); ++i)
      if (!solid(i, j) &&
          (solid(i - 1, j) || solid(i + 1, j) || solid(i, j - 1) || solid(i, j + 1)))
        img.at(i, j) = outline;
}

double noise(int x, int y, std::uint32_t seed) {
  std::uint32_t h = seed * 0x9E3779B1u;
  h ^= static_cast<std::uint32_t>(x) * 0x85EBCA77u;
  h = (h << 13) | (h >> 19);
  h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE3Du;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  // h >> 8 keeps 24 bits, so dividing by 2 to the 24 gives at least 0 and less than 1.
  return (h >> 8) / static_cast<double>(1u << 24);
}

Rgba mix(Rgba a, Rgba b, double t) {
  // Each channel rounds to nearest, so halfway between 0 and 255 gives 128. The alpha comes from
  // rgb, not from a or b.
  auto lerp = [t](int u, int v) { return static_cast<int>(u + (v - u) * t + 0.5); };
  return rgb(lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b));
}

}  // namespace dv::art
