// Rectangle copies: 1:1, stretched, colour-keyed, blended, clipped, and refused.

#include "platform/pixel_ops.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/surface.hpp"

namespace dv {
namespace {

constexpr std::uint32_t R = 0xFFFF0000u;  // pure red, the key
constexpr std::uint32_t B = 0xFF000000u;
constexpr std::uint32_t W = 0xFFFFFFFFu;
constexpr std::uint32_t G = 0xFF00FF00u;

// A surface whose pixel (x, y) is `pick(x, y)`.
template <class F>
std::unique_ptr<Surface> make(int w, int h, F pick) {
  auto s = std::make_unique<Surface>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s->setPixel(x, y, pick(x, y));
  return s;
}
// A distinct opaque colour per pixel.
std::uint32_t code(int x, int y) {
  return 0xFF000000u | std::uint32_t(y << 8 | x) << 4;
}

TEST(PixelOps, OpaqueCopyIsPixelForPixel) {
  auto src = make(8, 6, code);
  Surface dst(10, 10, W);
  copyPixels(dst, {1, 2, 5, 3}, *src, {2, 1, 5, 3});
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      const bool inside = x >= 1 && x < 6 && y >= 2 && y < 5;
      EXPECT_EQ(dst.pixel(x, y), inside ? code(x + 1, y - 1) : W) << x << "," << y;
    }
}

TEST(PixelOps, CopiesAreClippedToTheDestination) {
  auto src = make(30, 40, code);
  Surface dst(64, 48, W);
  copyPixelsKeyed(dst, {50, -10, 30, 40}, *src, {0, 0, 30, 40}, 0xFF0000);
  EXPECT_EQ(dst.pixel(50, 0), code(0, 10));
  EXPECT_EQ(dst.pixel(63, 29), code(13, 39));
  EXPECT_EQ(dst.pixel(49, 0), W);
  EXPECT_EQ(dst.pixel(50, 30), W);
}

TEST(PixelOps, KeyedCopySkipsPureRedWhateverItsAlpha) {
  // Odd widths exercise the vector body and the scalar tail alike.
  for (int w : {1, 3, 4, 7, 9, 40}) {
    auto src = make(w, 2, [](int x, int y) {
      if ((x + y) % 3 == 0) return R;
      if ((x + y) % 3 == 1) return std::uint32_t{0x00FF0000u};  // red with alpha 0
      return 0xFFFE0000u;                                       // nearly red: drawn
    });
    Surface dst(w, 2, G);
    copyPixelsKeyed(dst, {0, 0, w, 2}, *src, {0, 0, w, 2}, 0xFF0000);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < w; ++x)
        EXPECT_EQ(dst.pixel(x, y), (x + y) % 3 == 2 ? 0xFFFE0000u : G) << w << ":" << x;
  }
}

TEST(PixelOps, AllRedSourceChangesNothing) {
  auto src = make(40, 30, [](int, int) { return R; });
  auto dst = make(40, 30, code);
  copyPixelsKeyed(*dst, {0, 0, 40, 30}, *src, {0, 0, 40, 30}, 0xFF0000);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(dst->pixel(x, y), code(x, y));
}

TEST(PixelOps, UnequalSizesStretchEachAxisByItsOwnFactor) {
  auto src = make(2, 2, [](int x, int y) { return code(x, y); });
  Surface dst(6, 4);
  copyPixels(dst, {0, 0, 6, 4}, *src, {0, 0, 2, 2});  // ×3 across, ×2 down
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(dst.pixel(x, y), code(x / 3, y / 2)) << x << "," << y;
  // Shrinking samples pixel centres: 4 → 2 keeps pixels 1 and 3.
  auto wide = make(4, 1, code);
  Surface narrow(2, 1);
  copyPixels(narrow, {0, 0, 2, 1}, *wide, {0, 0, 4, 1});
  EXPECT_EQ(narrow.pixel(0, 0), code(1, 0));
  EXPECT_EQ(narrow.pixel(1, 0), code(3, 0));
}

TEST(PixelOps, StretchedKeyedCopySkipsRed) {
  auto src = make(2, 1, [](int x, int) { return x == 0 ? R : W; });
  Surface dst(4, 2, G);
  copyPixelsKeyed(dst, {0, 0, 4, 2}, *src, {0, 0, 2, 1}, 0xFF0000);
  EXPECT_EQ(dst.pixel(0, 0), G);
  EXPECT_EQ(dst.pixel(1, 1), G);
  EXPECT_EQ(dst.pixel(2, 0), W);
  EXPECT_EQ(dst.pixel(3, 1), W);
}

TEST(PixelOps, RefusedCopiesLeaveTheDestination) {
  auto src = make(120, 30, code);
  struct Case {
    const char* what;
    Rect d, s;
  } cases[] = {
      {"source past the right edge", {0, 0, 40, 30}, {120, 0, 40, 30}},
      {"source above the top", {0, 0, 40, 30}, {0, -1, 40, 30}},
      {"zero width", {0, 0, 0, 30}, {0, 0, 40, 30}},
      {"negative height", {0, 0, 40, -30}, {0, 0, 40, 30}},
      {"destination wholly outside", {-40, 0, 40, 30}, {0, 0, 40, 30}},
  };
  for (const auto& c : cases) {
    Surface dst(40, 30, W);
    copyPixels(dst, c.d, *src, c.s);
    copyPixelsKeyed(dst, c.d, *src, c.s, 0xFF0000);
    blendPixels(dst, c.d, *src, c.s, 128);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) ASSERT_EQ(dst.pixel(x, y), W) << c.what;
  }
}

TEST(PixelOps, BlendIsSourceTimesAlphaPlusDestinationTimesTheRest) {
  auto src = make(1, 1, [](int, int) { return 0xFFC86432u; });  // 200, 100, 50
  for (int a : {1, 64, 128, 200, 254, 255}) {
    Surface dst(1, 1, 0xFF1E5AF0u);  // 30, 90, 240
    blendPixels(dst, {0, 0, 1, 1}, *src, {0, 0, 1, 1}, a);
    auto mix = [a](std::uint32_t s, std::uint32_t d) { return s * a / 255 + d * (255 - a) / 255; };
    const std::uint32_t want = 0xFF000000u | mix(200, 30) << 16 | mix(100, 90) << 8 | mix(50, 240);
    EXPECT_EQ(dst.pixel(0, 0), want) << "alpha " << a;
  }
}

// Whole rows at every level, against the formula pixel by pixel, the alpha byte kept.
TEST(PixelOps, BlendOfRowsMatchesTheFormulaAtEveryLevel) {
  std::uint32_t seed = 777;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 7; };
  auto src = make(37, 3, [&](int, int) { return next(); });
  auto start = make(37, 3, [&](int, int) { return next(); });
  for (int a = 1; a <= 255; ++a) {
    Surface dst(37, 3);
    copyPixels(dst, {0, 0, 37, 3}, *start, {0, 0, 37, 3});
    blendPixels(dst, {0, 0, 37, 3}, *src, {0, 0, 37, 3}, a);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 37; ++x) {
        const std::uint32_t sp = src->pixel(x, y), dp = start->pixel(x, y);
        std::uint32_t want = dp & 0xFF000000u;
        for (int sh : {0, 8, 16}) {
          const std::uint32_t sc = (sp >> sh) & 0xFF, dc = (dp >> sh) & 0xFF;
          want |= (sc * a / 255 + dc * (255 - a) / 255) << sh;
        }
        ASSERT_EQ(dst.pixel(x, y), want) << "alpha " << a << " at " << x << "," << y;
      }
  }
}

// Blending over black without reading the destination gives exactly blendPixels over opaque
// black: every level (and above 255), every byte value, 1:1, stretched and clipped; nothing at
// levels of 0 or below, nothing from a source rectangle outside its surface.
TEST(PixelOps, BlendOverBlackIsTheBlendOverOpaqueBlack) {
  // Every byte value in every channel, with alpha bytes that must not matter.
  auto src = make(64, 12, [](int x, int y) {
    const std::uint32_t v = std::uint32_t(y * 64 + x) & 0xFF;
    return (std::uint32_t(x * 4) << 24) | v << 16 | (255 - v) << 8 | ((v * 7) & 0xFF);
  });
  struct Case {
    const char* what;
    Rect d, s;
  };
  const Case cases[] = {
      {"1:1", {3, 2, 64, 12}, {0, 0, 64, 12}},
      {"stretched", {0, 0, 70, 20}, {0, 0, 64, 12}},
      {"clipped", {-5, -3, 64, 12}, {0, 0, 64, 12}},
      {"source outside", {0, 0, 10, 10}, {60, 0, 10, 10}},
  };
  for (const Case& c : cases) {
    for (int a : {-1, 0, 1, 2, 100, 128, 200, 250, 254, 255, 300}) {
      // `got` starts from another colour: what is drawn must not depend on it, and the rest
      // keeps it.
      Surface want(70, 20, B), got(70, 20, 0x12345678u);
      blendPixels(want, c.d, *src, c.s, a);
      blendPixelsOverBlack(got, c.d, *src, c.s, a);
      for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 70; ++x) {
          const bool inside = a > 0 && c.s.x + c.s.w <= 64 && x >= c.d.x && x < c.d.x + c.d.w &&
                              y >= c.d.y && y < c.d.y + c.d.h;
          const std::uint32_t expect = inside ? want.pixel(x, y) : 0x12345678u;
          ASSERT_EQ(got.pixel(x, y), expect)
              << c.what << ", alpha " << a << " at " << x << "," << y;
        }
    }
  }
}

TEST(PixelOps, BlendAtZeroOrBelowDrawsNothing) {
  auto src = make(4, 4, code);
  for (int a : {0, -1, -3}) {
    Surface dst(4, 4, W);
    blendPixels(dst, {0, 0, 4, 4}, *src, {0, 0, 4, 4}, a);
    EXPECT_EQ(dst.pixel(2, 2), W) << a;
  }
}

}  // namespace
}  // namespace dv

namespace dv {
namespace {

// A sheet that knows its key runs must draw exactly what a plain one draws, clipped or not.
TEST(PixelOps, KeyRunsGiveTheSamePictureAsTheFullScan) {
  std::uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
  auto sheet = make(90, 40, [&](int, int) { return next() % 3 ? R : 0xFF000000u | next(); });
  auto plain = make(90, 40, [&](int x, int y) { return sheet->pixel(x, y); });
  sheet->buildKeyRuns(0xFF0000);
  ASSERT_NE(sheet->keyRuns(0xFF0000), nullptr);
  EXPECT_EQ(sheet->keyRuns(0x0000FF), nullptr);
  for (int trial = 0; trial < 300; ++trial) {
    const Rect s{int(next() % 60), int(next() % 10), 1 + int(next() % 30), 1 + int(next() % 30)};
    // Every other trial stretches (or shrinks) the rectangle.
    const bool stretch = trial % 2;
    const Rect d{int(next() % 80) - 30, int(next() % 60) - 30, stretch ? 1 + int(next() % 45) : s.w,
                 stretch ? 1 + int(next() % 45) : s.h};
    Surface a(50, 40, G), b(50, 40, G);
    copyPixelsKeyed(a, d, *sheet, s, 0xFF0000);
    copyPixelsKeyed(b, d, *plain, s, 0xFF0000);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 50; ++x) ASSERT_EQ(a.pixel(x, y), b.pixel(x, y)) << "trial " << trial;
  }
}

TEST(PixelOps, WritingToASheetForgetsItsKeyRuns) {
  auto sheet = make(8, 1, [](int x, int) { return x < 4 ? R : W; });
  sheet->buildKeyRuns(0xFF0000);
  sheet->setPixel(1, 0, G);  // now not key: must be drawn
  EXPECT_EQ(sheet->keyRuns(0xFF0000), nullptr);
  Surface dst(8, 1, B);
  copyPixelsKeyed(dst, {0, 0, 8, 1}, *sheet, {0, 0, 8, 1}, 0xFF0000);
  EXPECT_EQ(dst.pixel(1, 0), G);
  EXPECT_EQ(dst.pixel(0, 0), B);
}

}  // namespace
}  // namespace dv
