/*
 * Builds anti-aliased coverage masks: `sampled` tests 4 by 4 points inside each pixel against a
 * shape predicate and stores the fraction hit as alpha on white. The polygon and stroke masks only
 * supply that predicate, while `grownMask` dilates an existing mask by taking the strongest alpha
 * within a round neighbourhood.
 */
#include "shapes.hpp"

#include <algorithm>
#include <cmath>

namespace dv::art {
namespace {

constexpr int kSub = 4;  // samples per pixel along each axis

template <class Inside>
Image sampled(int width, int height, Inside inside) {
  Image out(width, height, Rgba{255, 255, 255, 0});
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      int hits = 0;
      // The sample points sit at the centres of a 4 by 4 subgrid, offsets 0.125, 0.375, 0.625 and
      // 0.875 of a pixel.
      for (int j = 0; j < kSub; ++j)
        for (int i = 0; i < kSub; ++i) hits += inside(x + (i + 0.5) / kSub, y + (j + 0.5) / kSub);
      // Hits run 0..16 and are scaled to 0..255 with rounding: 8 hits give (2040 + 8) / 16 = 128.
      out.at(x, y).a = static_cast<std::uint8_t>((hits * 255 + kSub * kSub / 2) / (kSub * kSub));
    }
  return out;
}

double segmentDistance(Point p, Point a, Point b) {
  const double vx = b.x - a.x, vy = b.y - a.y;
  const double len2 = vx * vx + vy * vy;
  // A zero-length segment gives t = 0, so the distance is measured to point a.
  double t = len2 > 0 ? ((p.x - a.x) * vx + (p.y - a.y) * vy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * vx), p.y - (a.y + t * vy));
}

}  // namespace

Image polygonMask(int width, int height, const std::vector<Point>& c) {
  return sampled(width, height, [&](double px, double py) {
    bool in = false;
    // j trails i and starts at the last corner, so the closing edge is tested too; each edge
    // crossed by a ray running right from the sample flips the even-odd state.
    for (std::size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
      if ((c[i].y > py) != (c[j].y > py) &&
          px < (c[j].x - c[i].x) * (py - c[i].y) / (c[j].y - c[i].y) + c[i].x)
        in = !in;
    }
    return in;
  });
}

Image strokeMask(int width, int height, const std::vector<Point>& line, double thickness) {
  return sampled(width, height, [&](double px, double py) {
    for (std::size_t i = 1; i < line.size(); ++i)
      if (segmentDistance({px, py}, line[i - 1], line[i]) <= thickness / 2) return true;
    return false;
  });
}

Image grownMask(const Image& mask, int radius) {
  Image out(mask.width(), mask.height(), Rgba{255, 255, 255, 0});
  for (int y = 0; y < mask.height(); ++y)
    for (int x = 0; x < mask.width(); ++x) {
      int best = 0;
      // The loop stops once a fully covered neighbour has been found, since nothing can exceed
      // 255.
      for (int dy = -radius; dy <= radius && best < 255; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
          // The extra `+ radius` makes the pen rounder; for radius 2, offset (1, 2) passes because
          // 5 ≤ 6, while (2, 2) fails because 8 > 6.
          if (dx * dx + dy * dy > radius * radius + radius) continue;
          if (!mask.contains(x + dx, y + dy)) continue;
          best = std::max<int>(best, mask.at(x + dx, y + dy).a);
        }
      out.at(x, y).a = static_cast<std::uint8_t>(best);
    }
  return out;
}

}  // namespace dv::art
