// A 640×480 picture on client areas of other sizes: its own shape at the largest factor that
// fits, centred, black around it; whole factors pixel for pixel, other factors the sharp scale
// (every pixel k×k, then linearly down), so a one-pixel stroke keeps the same weight wherever
// it lies; and a part of the picture drawn alone gives exactly what a whole frame gives.

#include "platform/presenter.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/changed_area.hpp"
#include "platform/letterbox.hpp"
#include "platform/pixel_ops.hpp"

namespace dv {
namespace {

struct Fit {
  Size area;
  Rect placed;
};

TEST(Letterbox, ThePictureTakesTheLargestPlaceOfItsShapeCentred) {
  const Fit cases[] = {
      {{640, 480}, {0, 0, 640, 480}},
      {{1280, 720}, {160, 0, 960, 720}},
      {{1920, 1080}, {240, 0, 1440, 1080}},
      {{800, 600}, {0, 0, 800, 600}},
      {{1024, 768}, {0, 0, 1024, 768}},
      {{1366, 768}, {171, 0, 1024, 768}},
      {{1280, 1024}, {0, 32, 1280, 960}},
      {{2560, 1440}, {320, 0, 1920, 1440}},
      {{1280, 960}, {0, 0, 1280, 960}},
      {{320, 200}, {26, 0, 267, 200}},
      {{0, 0}, {0, 0, 0, 0}},
  };
  for (const Fit& c : cases) {
    EXPECT_EQ(fitPicture({640, 480}, c.area), c.placed) << c.area.w << "x" << c.area.h;
  }
}

// A picture with one-pixel strokes, single pixels and flat blocks of many colours.
void fillTestPicture(Surface& s, unsigned seed) {
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) {
      std::uint32_t c =
          0xFF000000u |
          ((std::uint32_t(x / 40) * 53 + std::uint32_t(y / 30) * 97 + seed * 31) * 0x01030507u &
           0x00FFFFFFu);
      if (x % 9 == 4 || y % 7 == 3) c = 0xFFFFFFFFu;
      if ((x * 7 + y * 13 + int(seed)) % 101 == 0) c = 0xFF00FF00u;
      s.setPixel(x, y, c);
    }
}

// The sharp scale written out plainly in floating point: the k-fold picture averaged over the
// output pixel's area, i.e. the source pixels weighted by how much of the output pixel each
// covers.
double channelAt(const Surface& pic, Rect placed, int x, int y, int shift) {
  auto cover = [](int i, int n, int m, int s) {
    const double lo = double(i) * n / m, hi = double(i + 1) * n / m;
    return std::max(0.0, std::min(hi, s + 1.0) - std::max(lo, double(s))) * m / n;
  };
  const int ox = x - placed.x, oy = y - placed.y;
  const int sx = ox * pic.width() / placed.w, sy = oy * pic.height() / placed.h;
  double sum = 0;
  for (int py = sy; py <= std::min(sy + 1, pic.height() - 1); ++py)
    for (int px = sx; px <= std::min(sx + 1, pic.width() - 1); ++px)
      sum += cover(ox, pic.width(), placed.w, px) * cover(oy, pic.height(), placed.h, py) *
             double((pic.pixel(px, py) >> shift) & 0xFF);
  return sum;
}

TEST(SurfacePresenter, OnEveryDisplaySizeThePictureKeepsItsShapeWithBlackBars) {
  Surface pict(640, 480);
  fillTestPicture(pict, 1);
  const Size sizes[] = {{1280, 720}, {1920, 1080}, {800, 600}, {1024, 768},
                        {1280, 960}, {1920, 1440}, {640, 480}, {1366, 768}};
  for (const Size area : sizes) {
    SCOPED_TRACE(std::to_string(area.w) + "x" + std::to_string(area.h));
    SurfacePresenter screen(area.w, area.h);
    screen.present(pict);
    const Surface& out = screen.image();
    const Rect p = fitPicture({640, 480}, area);
    EXPECT_EQ(p.w * 480, p.h * 640);  // the shape is kept
    const bool whole = p.w % 640 == 0;
    int bad = 0, worst = 0;
    for (int y = 0; y < area.h; ++y) {
      for (int x = 0; x < area.w; ++x) {
        const std::uint32_t got = out.pixel(x, y) & 0xFFFFFFu;
        if (x < p.x || x >= p.x + p.w || y < p.y || y >= p.y + p.h) {
          bad += got != 0;  // bars are black
        } else if (whole) {
          const int k = p.w / 640;
          bad += got != (pict.pixel((x - p.x) / k, (y - p.y) / k) & 0xFFFFFFu);
        } else {
          for (int shift : {0, 8, 16}) {
            const double want = channelAt(pict, p, x, y, shift);
            worst = std::max(worst, int(std::lround(std::abs(want - ((got >> shift) & 0xFF)))));
          }
        }
      }
    }
    EXPECT_EQ(bad, 0);
    // Weights are kept in 64ths and each blend rounds down: a few steps from the exact value.
    EXPECT_LE(worst, 4);
  }
}

TEST(SurfacePresenter, EveryOnePixelStrokeKeepsTheSameWeightAtAFractionalFactor) {
  // White one-pixel columns on black at every phase of the 1.25 and 1.6 scales: each stroke
  // shows as the same amount of white (a nearest-pixel stretch draws some one pixel wide and
  // some two), and each has a column at least three quarters white: the edge stays sharp.
  Surface pict(640, 480);
  for (int x = 8; x < 632; x += 6) pict.fillRect({x, 0, 1, 480}, 0xFFFFFFFFu);
  for (const Size area : {Size{800, 600}, Size{1024, 768}, Size{1280, 720}}) {
    SCOPED_TRACE(std::to_string(area.w) + "x" + std::to_string(area.h));
    SurfacePresenter screen(area.w, area.h);
    screen.present(pict);
    const Rect p = fitPicture({640, 480}, area);
    const double factor = p.w / 640.0;
    const int y = p.y + p.h / 2;
    for (int x = 8; x < 632; x += 6) {
      const int from = p.x + int((x - 1) * factor), to = p.x + int((x + 2) * factor);
      double sum = 0;
      int brightest = 0;
      for (int ox = from; ox <= to; ++ox) {
        const int g = int(screen.image().pixel(ox, y) >> 8 & 0xFF);
        sum += g / 255.0;
        brightest = std::max(brightest, g);
      }
      EXPECT_NEAR(sum, factor, 0.07) << "stroke at " << x;
      EXPECT_GE(brightest, 191) << "stroke at " << x;
    }
  }
}

TEST(Letterbox, APartDrawnAloneGivesWhatTheWholeFrameGives) {
  // Picture A drawn whole; then a rectangle of it changed (picture B) and only that rectangle
  // drawn: the area must equal B drawn whole, pixel for pixel, and nothing outside the
  // rectangle's reach may have been written.
  Surface a(640, 480), b(640, 480);
  fillTestPicture(a, 1);
  const Rect changes[] = {{0, 0, 40, 30},   {600, 450, 40, 30}, {37, 61, 1, 1},  {123, 0, 205, 480},
                          {0, 200, 640, 7}, {631, 477, 9, 3},   {0, 0, 640, 480}};
  for (const Size area : {Size{1280, 720}, Size{800, 600}, Size{1920, 1080}, Size{1024, 768},
                          Size{1280, 960}, Size{640, 480}}) {
    for (const Rect& c : changes) {
      SCOPED_TRACE(std::to_string(area.w) + "x" + std::to_string(area.h) + " change " +
                   std::to_string(c.x) + "," + std::to_string(c.y) + " " + std::to_string(c.w) +
                   "x" + std::to_string(c.h));
      copyPixels(b, {0, 0, 640, 480}, a, {0, 0, 640, 480});
      for (int y = c.y; y < c.y + c.h; ++y)
        for (int x = c.x; x < c.x + c.w; ++x) b.setPixel(x, y, a.pixel(x, y) ^ 0x00A5C3E1u);
      Letterbox box({640, 480}, area);
      std::vector<std::uint32_t> part(std::size_t(area.w) * area.h, 0x12345678u);
      std::vector<std::uint32_t> whole(part.size(), 0x12345678u);
      const PixelTarget pt{part.data(), area.w * 4, area.w, area.h};
      const PixelTarget wt{whole.data(), area.w * 4, area.w, area.h};
      box.drawBars(pt);
      box.draw(a, {0, 0, 640, 480}, pt);
      const std::vector<std::uint32_t> before = part;
      const Rect reach = box.draw(b, c, pt);
      EXPECT_EQ(reach, box.reach(c));
      box.drawBars(wt);
      box.draw(b, {0, 0, 640, 480}, wt);
      int differ = 0, outside = 0;
      for (int y = 0; y < area.h; ++y)
        for (int x = 0; x < area.w; ++x) {
          const std::size_t i = std::size_t(y) * area.w + x;
          differ += part[i] != whole[i];
          const bool in =
              x >= reach.x && x < reach.x + reach.w && y >= reach.y && y < reach.y + reach.h;
          outside += !in && part[i] != before[i];
        }
      EXPECT_EQ(differ, 0);
      EXPECT_EQ(outside, 0);
    }
  }
}

TEST(Letterbox, TheWideAndThePlainRowLoopsGiveTheSamePixels) {
  if (!wideScalerAvailable())
    GTEST_SKIP() << "this processor has no AVX2: only the plain loops run";
  // Areas with whole, blended and shrinking factors, odd sizes and an offset, each drawn
  // whole and in parts whose edges fall inside and between the wide groups of eight.
  Surface picture(640, 480);
  fillTestPicture(picture, 7);
  const Rect parts[] = {{0, 0, 640, 480}, {3, 5, 17, 11}, {601, 1, 39, 479}, {8, 8, 8, 8}};
  for (const Size area : {Size{1280, 720}, Size{800, 600}, Size{1920, 1080}, Size{1023, 767},
                          Size{1366, 768}, Size{333, 250}, Size{641, 481}, Size{640, 480}}) {
    Letterbox wide({640, 480}, area, ScalerPath::kWideWhereAvailable);
    Letterbox plain({640, 480}, area, ScalerPath::kPlain);
    for (const Rect& part : parts) {
      SCOPED_TRACE(std::to_string(area.w) + "x" + std::to_string(area.h) + " part " +
                   std::to_string(part.x) + "," + std::to_string(part.y) + " " +
                   std::to_string(part.w) + "x" + std::to_string(part.h));
      std::vector<std::uint32_t> a(std::size_t(area.w) * area.h, 0x12345678u);
      std::vector<std::uint32_t> b(a.size(), 0x12345678u);
      EXPECT_EQ(wide.draw(picture, part, {a.data(), area.w * 4, area.w, area.h}),
                plain.draw(picture, part, {b.data(), area.w * 4, area.w, area.h}));
      std::size_t first_difference = a.size();
      for (std::size_t i = 0; i < a.size() && first_difference == a.size(); ++i)
        if (a[i] != b[i]) first_difference = i;
      EXPECT_EQ(first_difference, a.size())
          << "at " << first_difference % area.w << "," << first_difference / area.w;
    }
  }
}

// The changed area marks every block of one level cell that an added rectangle touches, clipped
// to the picture, and gives them back as runs joined along each band of blocks.
TEST(ChangedArea, RectanglesMarkTheBlocksTheyTouchJoinedAlongEachBand) {
  struct Case {
    const char* what;
    std::vector<Rect> added;
    std::vector<Rect> rects;
  };
  const Case cases[] = {
      {"nothing", {}, {}},
      {"one pixel", {{41, 31, 1, 1}}, {{40, 30, 40, 30}}},
      {"a sprite across four blocks", {{70, 50, 30, 40}}, {{40, 30, 80, 30}, {40, 60, 80, 30}}},
      {"clipped at the top left", {{-10, -10, 20, 20}}, {{0, 0, 40, 30}}},
      {"wholly outside or empty", {{640, 0, 5, 5}, {0, -40, 5, 40}, {3, 3, 0, 9}}, {}},
      {"two runs on one band", {{0, 0, 1, 1}, {600, 10, 1, 1}}, {{0, 0, 40, 30}, {600, 0, 40, 30}}},
      {"far outside, no wrap", {{2147483000, 0, 2000, 10}}, {}},
  };
  for (const Case& c : cases) {
    ChangedArea area(640, 480);
    for (const Rect& r : c.added) area.add(r);
    EXPECT_EQ(area.rects(), c.rects) << c.what;
    EXPECT_EQ(area.empty(), c.rects.empty()) << c.what;
  }
  // A picture whose size is not whole blocks: the last ones are cut at its edge.
  ChangedArea odd(100, 50);
  odd.addAll();
  EXPECT_EQ(odd.rects(), (std::vector<Rect>{{0, 0, 100, 30}, {0, 30, 100, 20}}));
  ChangedArea more(100, 50);
  more.add({90, 40, 1, 1});
  odd.clear();
  odd.add({0, 0, 1, 1});
  odd.add(more);
  EXPECT_EQ(odd.rects(), (std::vector<Rect>{{0, 0, 40, 30}, {80, 30, 20, 20}}));
}

// A surface presenter draws only the changed rectangles after its first present, and the whole
// area again after show() or when the picture's size changes.
TEST(SurfacePresenter, APartialPresentDrawsOnlyTheChangedRectangles) {
  Surface a(640, 480), b(640, 480);
  fillTestPicture(a, 1);
  fillTestPicture(b, 2);
  SurfacePresenter screen(640, 480);
  const Rect part{40, 30, 80, 60};
  screen.presentChanged(a, {&part, 1});  // the first present is whole
  EXPECT_EQ(screen.lastDrawnPixels(), 640L * 480);
  EXPECT_EQ(screen.image().pixel(600, 400), a.pixel(600, 400));
  screen.presentChanged(b, {&part, 1});
  EXPECT_EQ(screen.lastDrawnPixels(), 80L * 60);
  EXPECT_EQ(screen.image().pixel(50, 40), b.pixel(50, 40));
  EXPECT_EQ(screen.image().pixel(600, 400), a.pixel(600, 400));  // the caller vouched for it
  screen.show();
  screen.presentChanged(b, {&part, 1});
  EXPECT_EQ(screen.image().pixel(600, 400), b.pixel(600, 400));
  Surface small(320, 240);
  screen.presentChanged(small, {&part, 1});
  EXPECT_EQ(screen.lastDrawnPixels(), 320L * 240);
}

}  // namespace
}  // namespace dv
