/*
 * Turns glue-returned malloc'ed strings into std::string while freeing them, and writes ARGB
 * pixels as RGBA bytes with alpha always opaque.
 */
#include "web/web_glue.hpp"

#include <cstdlib>

namespace dv {

std::optional<std::string> pageText(char* owned) {
  if (!owned) return std::nullopt;
  std::string s(owned);
  std::free(owned);
  return s;
}

void argbToRgba(const std::uint32_t* argb, std::uint8_t* rgba, int count) {
  for (int i = 0; i < count; ++i, rgba += 4) {
    const std::uint32_t p = argb[i];
    rgba[0] = std::uint8_t(p >> 16);
    rgba[1] = std::uint8_t(p >> 8);
    rgba[2] = std::uint8_t(p);
    rgba[3] = 0xFF;
  }
}

}  // namespace dv
