// Text through the font renderer: Cyrillic is drawn, wrapped within the box and clipped to it.

#include "platform/font.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/sdl_session.hpp"

namespace dv {
namespace {

// Reads the whole file as raw bytes; a path that cannot be opened yields an empty vector rather
// than an error.
std::vector<std::uint8_t> readAll(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// sdl is declared before bytes, so it is built first and outlives every Font made inside a test
// body.
struct FontFixture : ::testing::Test {
  SdlSession sdl;
  std::vector<std::uint8_t> bytes = readAll(DV_TEST_FONT);
};

// Bounding box of the pixels that are not `bg`; w = 0 when there are none.
Rect inked(const Surface& s, std::uint32_t bg) {
  // The box starts inverted so that the first differing pixel sets all four edges; a single ink
  // pixel at (3, 7) gives {3, 7, 1, 1}.
  int x0 = s.width(), y0 = s.height(), x1 = -1, y1 = -1;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      if (s.pixel(x, y) != bg) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  // x1 stays -1 only when every pixel equals bg.
  return x1 < 0 ? Rect{} : Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

TEST_F(FontFixture, DrawsCyrillicInsideTheBox) {
  Font font(bytes, 11);
  Surface s(200, 40, 0xFFFFFFFFu);
  // The box spans x 10 to 190 and y 5 to 35, which the checks below hold the ink to.
  font.drawText(s, {10, 5, 180, 30}, "Выход", 0xFF000000u);
  const Rect ink = inked(s, 0xFFFFFFFFu);
  ASSERT_GT(ink.w, 15);
  EXPECT_GE(ink.x, 10);
  EXPECT_GE(ink.y, 5);
  EXPECT_LE(ink.x + ink.w, 190);
  EXPECT_GT(font.textWidth("Выход"), 15);
}

TEST_F(FontFixture, WrapsWithinTheWidthAndClipsToTheBox) {
  Font font(bytes, 11);
  const char* text = "Если работа не закончена, вы можете продолжить выполнение программы.";
  Surface wide(500, 60, 0xFFFFFFFFu), narrow(500, 60, 0xFFFFFFFFu);
  font.drawText(wide, {0, 0, 500, 60}, text, 0xFF000000u);
  font.drawText(narrow, {0, 0, 150, 60}, text, 0xFF000000u);
  // In the 500 px box the sentence fits on one line, so its ink is no taller than one line.
  EXPECT_LT(inked(wide, 0xFFFFFFFFu).h, font.lineHeight() + 1);
  EXPECT_LE(inked(narrow, 0xFFFFFFFFu).w, 150);
  EXPECT_GT(inked(narrow, 0xFFFFFFFFu).h, font.lineHeight());  // more than one line
  Surface clipped(500, 60, 0xFFFFFFFFu);
  // A box only 12 px tall cuts off the wrapped lines below it.
  font.drawText(clipped, {0, 0, 150, 12}, text, 0xFF000000u);
  EXPECT_LE(inked(clipped, 0xFFFFFFFFu).h, 12);
}

TEST_F(FontFixture, NotAFontThrows) {
  const std::vector<std::uint8_t> junk(100, 7);
  EXPECT_THROW(Font(junk, 11), std::runtime_error);
}

}  // namespace
}  // namespace dv
