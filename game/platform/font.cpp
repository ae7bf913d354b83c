/*
 * Draws UTF-8 text with SDL_ttf, holding one TTF_Font opened from memory. Each measuring or
 * drawing call copies the string_view into a NUL-terminated string for the library, and both
 * wrappedHeight and drawText render a whole surface per call.
 */
#include "platform/font.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <stdexcept>
#include <string>

namespace dv {

Font::Font(std::span<const std::uint8_t> ttf, int pixel_size) {
  SDL_RWops* rw =
      ttf.empty() ? nullptr : SDL_RWFromConstMem(ttf.data(), static_cast<int>(ttf.size()));
  // The 1 tells SDL_ttf to close the RWops with the font. The memory itself is not copied, so the
  // bytes must outlive the font.
  font_ = rw ? TTF_OpenFontRW(rw, 1, pixel_size) : nullptr;
  if (!font_) throw std::runtime_error(std::string("font: ") + TTF_GetError());
}

Font::~Font() {
  TTF_CloseFont(font_);
}

int Font::lineHeight() const {
  return TTF_FontLineSkip(font_);
}

int Font::textWidth(std::string_view utf8) const {
  int w = 0, h = 0;
  const std::string s(utf8);
  // Returns 0 when the text cannot be measured.
  if (TTF_SizeUTF8(font_, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

int Font::wrappedHeight(std::string_view utf8, int width) const {
  if (utf8.empty() || width < 1) return 0;
  const std::string s(utf8);
  // The text is rendered in black here only to read the height of the wrapped result; the pixels
  // are thrown away.
  SDL_Surface* text =
      TTF_RenderUTF8_Blended_Wrapped(font_, s.c_str(), SDL_Color{0, 0, 0, 255}, Uint32(width));
  if (!text) return 0;
  const int h = text->h;
  SDL_FreeSurface(text);
  return h;
}

void Font::drawText(Surface& dst, Rect box, std::string_view utf8, std::uint32_t argb,
                    bool wrap) const {
  if (utf8.empty() || box.w < 1 || box.h < 1) return;
  const std::string s(utf8);
  // The alpha byte of argb is ignored; the glyph coverage alone decides how much shows through.
  const SDL_Color c{Uint8(argb >> 16), Uint8(argb >> 8), Uint8(argb), 255};
  SDL_Surface* text = wrap ? TTF_RenderUTF8_Blended_Wrapped(font_, s.c_str(), c, Uint32(box.w))
                           : TTF_RenderUTF8_Blended(font_, s.c_str(), c);
  if (!text) return;
  // Blending mixes the anti-aliased edges over dst instead of copying the text surface's alpha
  // into it.
  SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_BLEND);
  const SDL_Rect clip{box.x, box.y, box.w, box.h};
  SDL_SetClipRect(dst.native(), &clip);
  SDL_Rect at{box.x, box.y, text->w, text->h};
  SDL_BlitSurface(text, nullptr, dst.native(), &at);
  // The clip is reset to the whole surface so that later drawing on dst is not cut to this box.
  SDL_SetClipRect(dst.native(), nullptr);
  SDL_FreeSurface(text);
}

}  // namespace dv
