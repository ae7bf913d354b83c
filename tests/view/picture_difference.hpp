#pragma once
// Where two pictures of the same size differ, for the window tests.

#include <algorithm>

#include "platform/surface.hpp"

namespace dv::test {

// The bounding rectangle of the pixels that differ; all zero when the pictures are the same.
inline Rect difference(const Surface& a, const Surface& b) {
  int x0 = a.width(), y0 = a.height(), x1 = -1, y1 = -1;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y))
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  return x1 < 0 ? Rect{} : Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace dv::test
