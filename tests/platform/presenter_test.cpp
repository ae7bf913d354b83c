// The surface client area: pixel for pixel at its own size, stretched otherwise.

#include "platform/presenter.hpp"

#include <gtest/gtest.h>

namespace dv {
namespace {

TEST(SurfacePresenter, StretchesThePictureToTheClientArea) {
  Surface pict(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      pict.setPixel(x, y, 0xFF000000u | std::uint32_t(x / 40 << 8 | y / 30));
  SurfacePresenter same(640, 480), big(1280, 600);
  same.present(pict);
  big.present(pict);
  EXPECT_EQ(same.image().pixel(639, 479), pict.pixel(639, 479));
  EXPECT_EQ(same.image().pixel(40, 30), pict.pixel(40, 30));
  // ×2 across, ×1.25 down: client (x, y) shows picture (x / 2, y / 1.25).
  for (auto [x, y] : {std::pair{0, 0}, {81, 38}, {1279, 599}, {700, 300}}) {
    const int px = x / 2, py = static_cast<int>((2LL * y + 1) * 480 / 1200);
    EXPECT_EQ(big.image().pixel(x, y), pict.pixel(px, py)) << x << "," << y;
  }
  EXPECT_EQ(big.presentCount(), 1);
}

}  // namespace
}  // namespace dv
