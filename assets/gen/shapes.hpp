// Smooth shapes for the logo and the title card: coverage masks (alpha 0..255) sampled
// 4 by 4 per pixel, painted with paintCoverage.
#pragma once

#include <vector>

#include "image.hpp"

namespace dv::art {

struct Point {
  double x, y;
};

// The coverage of a polygon (even-odd rule) on a width × height mask.
Image polygonMask(int width, int height, const std::vector<Point>& corners);
// The coverage of a band of the given thickness along a polyline.
Image strokeMask(int width, int height, const std::vector<Point>& line, double thickness);
// The mask grown by `radius` pixels in every direction (a round pen): for outlines.
Image grownMask(const Image& mask, int radius);

}  // namespace dv::art
