// Module API's TransparentBlit and AlphaBlit through device-context handles.

#include "view/api_blit.hpp"

#include <gtest/gtest.h>

#include "platform/surface.hpp"

namespace dv {
namespace {

// The opacity sits in bits 16 to 23 of the blend value, with the other bytes zero: 128 gives
// 0x00800000.
TEST(ApiBlit, BlendValueCarriesTheOpacityInItsThirdByte) {
  const struct {
    int alpha;
    std::int32_t value;
  } table[] = {
      {0, 0x00000000}, {1, 0x00010000}, {128, 0x00800000}, {251, 0x00FB0000}, {255, 0x00FF0000}};
  for (const auto& row : table) EXPECT_EQ(alphaBlendValue(row.alpha), row.value) << row.alpha;
}

TEST(ApiBlit, AlphaBlitAtZeroHalfAndFull) {
  Surface src(4, 4, 0xFFC86432u), dst(4, 4, 0xFF1E5AF0u);
  // Zero and negative opacities must leave the destination untouched.
  for (int a : {0, -1, -3}) {
    AlphaBlit(dst.dc(), 0, 0, 4, 4, src.dc(), 0, 0, 4, 4, a);
    EXPECT_EQ(dst.pixel(1, 1), 0xFF1E5AF0u) << a;
  }
  // This half-opacity blend covers only columns 0 and 1.
  AlphaBlit(dst.dc(), 0, 0, 2, 4, src.dc(), 0, 0, 2, 4, 128);
  // 200·128/255 + 30·127/255 = 100 + 14; 100·128/255 + 90·127/255 = 50 + 44;
  // 50·128/255 + 240·127/255 = 25 + 119.
  EXPECT_EQ(dst.pixel(1, 1), 0xFF725E90u);
  // Full opacity copies the source exactly into columns 2 and 3.
  AlphaBlit(dst.dc(), 2, 0, 2, 4, src.dc(), 0, 0, 2, 4, 255);
  EXPECT_EQ(dst.pixel(3, 3), 0xFFC86432u);
}

TEST(ApiBlit, TransparentBlitLeavesOutTheColourGivenAsColorref) {
  Surface src(3, 1), dst(3, 1, 0xFF000000u);
  src.setPixel(0, 0, 0xFFFF0000u);  // pure red
  src.setPixel(1, 0, 0xFF0000FFu);  // pure blue
  src.setPixel(2, 0, 0xFF00FF00u);
  // The key is read as a COLORREF (0x00BBGGRR), so 255 means red: the red pixel is skipped and the
  // blue one is copied.
  TransparentBlit(dst.dc(), 0, 0, 3, 1, src.dc(), 0, 0, 3, 1, 255);
  EXPECT_EQ(dst.pixel(0, 0), 0xFF000000u);
  EXPECT_EQ(dst.pixel(1, 0), 0xFF0000FFu);
  Surface dst2(3, 1, 0xFF000000u);
  TransparentBlit(dst2.dc(), 0, 0, 3, 1, src.dc(), 0, 0, 3, 1, 0x00FF0000);  // COLORREF blue
  EXPECT_EQ(dst2.pixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(dst2.pixel(1, 0), 0xFF000000u);
}

TEST(ApiBlit, TransparentBlitStretchesWhenSizesDiffer) {
  Surface src(1, 2), dst(3, 4, 0xFF000000u);
  src.setPixel(0, 0, 0xFF0000FFu);
  src.setPixel(0, 1, 0xFFFF0000u);
  // Stretching 1×2 to 3×4 gives each source row two destination rows: row 1 takes blue from source
  // row 0, and row 2 comes from the red row, which is keyed out and stays black.
  TransparentBlit(dst.dc(), 0, 0, 3, 4, src.dc(), 0, 0, 1, 2, 255);
  EXPECT_EQ(dst.pixel(2, 1), 0xFF0000FFu);
  EXPECT_EQ(dst.pixel(2, 2), 0xFF000000u);
}

TEST(ApiBlit, UnknownDeviceContextsDrawNothing) {
  Surface dst(2, 2, 0xFF000000u), src(2, 2, 0xFFFFFFFFu);
  // Neither 12345 nor 0 is a surface's handle, so every call here draws nothing.
  TransparentBlit(dst.dc(), 0, 0, 2, 2, 12345, 0, 0, 2, 2, 255);
  AlphaBlit(dst.dc(), 0, 0, 2, 2, 0, 0, 0, 2, 2, 255);
  TransparentBlit(0, 0, 0, 2, 2, src.dc(), 0, 0, 2, 2, 255);
  EXPECT_EQ(dst.pixel(1, 1), 0xFF000000u);
}

}  // namespace
}  // namespace dv
