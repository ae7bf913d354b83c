/*
 * Decodes embedded PNG sheets into surfaces and fixes their alpha: opaque sheets keep every colour
 * with full alpha, and keyed sheets turn mostly transparent pixels into the key colour.
 */
#include "view/sheet_loader.hpp"

namespace dv {

std::unique_ptr<Surface> loadOpaqueSheet(std::span<const std::uint8_t> png) {
  auto s = Surface::decode(png);
  for (int y = 0; y < s->height(); ++y) {
    std::uint32_t* row = s->row(y);
    for (int x = 0; x < s->width(); ++x) row[x] |= 0xFF000000u;
  }
  return s;
}

std::unique_ptr<Surface> loadKeyedSheet(std::span<const std::uint8_t> png) {
  auto s = Surface::decode(png);
  for (int y = 0; y < s->height(); ++y) {
    std::uint32_t* row = s->row(y);
    for (int x = 0; x < s->width(); ++x) {
      // The cut is at alpha 0x80: alpha 0x7F becomes the key 0xFFFF0000, while alpha 0x80 keeps
      // its colour with alpha forced full.
      row[x] = (row[x] >> 24) < 0x80 ? 0xFFFF0000u : (row[x] | 0xFF000000u);
    }
  }
  s->buildKeyRuns(0xFF0000);  // keyed copies from the sheet then touch only its figures
  return s;
}

}  // namespace dv
