#pragma once
// Text for the dialogs: a TrueType face from memory, drawn as UTF-8 (Cyrillic included). The
// backend renders it: SDL_ttf on the desktop, stb_truetype in the browser.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "platform/surface.hpp"

namespace dv {

class Font {
 public:
  // `ttf` must outlive the font (embedded resources do). pixel_size is the em height in
  // pixels. Throws std::runtime_error when the bytes are not a usable font.
  Font(std::span<const std::uint8_t> ttf, int pixel_size);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  int lineHeight() const;
  int textWidth(std::string_view utf8) const;
  // The height of `utf8` drawn wrapped within `width` pixels (0 for empty text).
  int wrappedHeight(std::string_view utf8, int width) const;
  // Draws `utf8` in colour `argb` over `dst`, anti-aliased, starting at the box's top-left,
  // wrapped at word breaks within the box's width when `wrap`, clipped to the box.
  void drawText(Surface& dst, Rect box, std::string_view utf8, std::uint32_t argb,
                bool wrap = true) const;

 private:
  struct Face;
  std::unique_ptr<Face> face_;
};

}  // namespace dv
