// Surface::decode for the browser backend: stb_image reads the picture.

#include <stb/stb_image.h>

#include <stdexcept>
#include <string>

#include "platform/surface.hpp"

namespace dv {

std::unique_ptr<Surface> Surface::decode(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) throw std::runtime_error("picture: no data");
  int w = 0, h = 0, channels = 0;
  // The final 4 asks stb for RGBA whatever the file holds, so p below steps four bytes per pixel.
  stbi_uc* rgba = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
  if (!rgba) throw std::runtime_error(std::string("picture: ") + stbi_failure_reason());
  std::unique_ptr<Surface> out;
  try {
    out = std::make_unique<Surface>(w, h);
  } catch (...) {
    // The stb buffer is freed here because nothing else owns it yet.
    stbi_image_free(rgba);
    throw;
  }
  const stbi_uc* p = rgba;
  for (int y = 0; y < h; ++y) {
    std::uint32_t* row = out->row(y);
    // Repacks RGBA bytes into one ARGB word: bytes 0x10,0x20,0x30,0xFF become 0xFF102030.
    for (int x = 0; x < w; ++x, p += 4)
      row[x] =
          std::uint32_t(p[3]) << 24 | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
  }
  stbi_image_free(rgba);
  return out;
}

}  // namespace dv
