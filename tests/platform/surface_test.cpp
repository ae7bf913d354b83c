// Surfaces: device-context handles, decoding pictures from memory into ARGB8888.

#include "platform/surface.hpp"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace dv {
namespace {

// A 3×1 RGB PNG: pure red, pure blue, (10, 20, 30).
constexpr std::array<std::uint8_t, 73> kTinyPng = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x94,
    0x82, 0x83, 0xe3, 0x00, 0x00, 0x00, 0x10, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
    0xcf, 0x00, 0x04, 0xff, 0xb9, 0x44, 0xe4, 0x00, 0x0d, 0x61, 0x02, 0x3b, 0xf7, 0x8b, 0x3c,
    0x66, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// A handle is nonzero, differs between surfaces and leads back to its surface only while that
// surface lives; once a is destroyed its old handle, like 0, finds nothing.
TEST(Surface, DeviceContextNamesTheSurfaceWhileItLives) {
  std::int32_t dc = 0;
  {
    Surface a(4, 4), b(4, 4);
    EXPECT_NE(a.dc(), 0);
    EXPECT_NE(a.dc(), b.dc());
    EXPECT_EQ(surfaceFromDc(a.dc()), &a);
    EXPECT_EQ(surfaceFromDc(b.dc()), &b);
    dc = a.dc();
  }
  EXPECT_EQ(surfaceFromDc(dc), nullptr);
  EXPECT_EQ(surfaceFromDc(0), nullptr);
}

TEST(Surface, NewSurfaceIsFilledAndRowsFollowThePitch) {
  Surface s(5, 3, 0xFF123456u);
  EXPECT_GE(s.pitch(), 5 * 4);
  // The expectations fit x, y, width, height: columns -2..1 and rows 1..9, clipped to 5×3, paint
  // columns 0–1 of rows 1–2, so (2,2) and row 0 keep the fill colour.
  s.fillRect({-2, 1, 4, 9}, 0xFFFFFFFFu);
  EXPECT_EQ(s.pixel(0, 0), 0xFF123456u);
  EXPECT_EQ(s.pixel(1, 2), 0xFFFFFFFFu);
  EXPECT_EQ(s.pixel(2, 2), 0xFF123456u);
}

TEST(Surface, DecodesAPngIntoOpaqueArgb) {
  auto s = Surface::decode(kTinyPng);
  ASSERT_EQ(s->width(), 3);
  ASSERT_EQ(s->height(), 1);
  // Channels land as 0xAARRGGBB with alpha forced to FF, so (10, 20, 30) becomes 0xFF0A141E.
  EXPECT_EQ(s->pixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(s->pixel(1, 0), 0xFF0000FFu);
  EXPECT_EQ(s->pixel(2, 0), 0xFF0A141Eu);
  EXPECT_NE(surfaceFromDc(s->dc()), nullptr);
}

// An empty span, non-PNG bytes and a stream cut to 40 of its 73 bytes all throw rather than yield
// a surface.
TEST(Surface, BadPictureBytesThrow) {
  const std::array<std::uint8_t, 8> junk = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_THROW(Surface::decode(junk), std::runtime_error);
  EXPECT_THROW(Surface::decode({}), std::runtime_error);
  auto cut = std::span<const std::uint8_t>(kTinyPng).first(40);
  EXPECT_THROW(Surface::decode(cut), std::runtime_error);
}

}  // namespace
}  // namespace dv
