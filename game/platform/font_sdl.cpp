// Font for the SDL backend: SDL_ttf.

#include <SDL.h>
#include <SDL_ttf.h>

#include <stdexcept>
#include <string>

#include "platform/font.hpp"
#include "platform/sdl_surface_view.hpp"

namespace dv {

// Owns the SDL_ttf face, and closing it also closes the RWops opened in the constructor.
struct Font::Face {
  TTF_Font* font = nullptr;
  ~Face() { TTF_CloseFont(font); }
};

Font::Font(std::span<const std::uint8_t> ttf, int pixel_size) : face_(std::make_unique<Face>()) {
  SDL_RWops* rw =
      ttf.empty() ? nullptr : SDL_RWFromConstMem(ttf.data(), static_cast<int>(ttf.size()));
  // Empty bytes give no RWops and so no font, which ends in the throw below. The 1 hands the RWops
  // to the font to close.
  face_->font = rw ? TTF_OpenFontRW(rw, 1, pixel_size) : nullptr;
  if (!face_->font) throw std::runtime_error(std::string("font: ") + TTF_GetError());
}

Font::~Font() = default;

int Font::lineHeight() const {
  return TTF_FontLineSkip(face_->font);
}

int Font::textWidth(std::string_view utf8) const {
  int w = 0, h = 0;
  const std::string s(utf8);
  if (TTF_SizeUTF8(face_->font, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

int Font::wrappedHeight(std::string_view utf8, int width) const {
  if (utf8.empty() || width < 1) return 0;
  const std::string s(utf8);
  // The text is rendered wrapped in black just to read its height, then freed.
  SDL_Surface* text = TTF_RenderUTF8_Blended_Wrapped(face_->font, s.c_str(),
                                                     SDL_Color{0, 0, 0, 255}, Uint32(width));
  if (!text) return 0;
  const int h = text->h;
  SDL_FreeSurface(text);
  return h;
}

void Font::drawText(Surface& dst, Rect box, std::string_view utf8, std::uint32_t argb,
                    bool wrap) const {
  if (utf8.empty() || box.w < 1 || box.h < 1) return;
  const std::string s(utf8);
  // Red, green and blue come from argb, and alpha is always 255; the per-pixel alpha of the
  // blended render does the anti-aliasing.
  const SDL_Color c{Uint8(argb >> 16), Uint8(argb >> 8), Uint8(argb), 255};
  SDL_Surface* text = wrap
                          ? TTF_RenderUTF8_Blended_Wrapped(face_->font, s.c_str(), c, Uint32(box.w))
                          : TTF_RenderUTF8_Blended(face_->font, s.c_str(), c);
  if (!text) return;
  SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_BLEND);
  const SDL_Rect clip{box.x, box.y, box.w, box.h};
  // SdlSurfaceView may throw std::runtime_error. The text surface is still freed below either way,
  // because the catch handles the error before the free.
  try {
    const SdlSurfaceView target(dst);
    SDL_SetClipRect(target.get(), &clip);
    // Placed at the box's top-left; the clip rectangle cuts off whatever falls outside the box.
    SDL_Rect at{box.x, box.y, text->w, text->h};
    SDL_BlitSurface(text, nullptr, target.get(), &at);
  } catch (const std::runtime_error&) {
    // No view: the text is not drawn, as when SDL_ttf cannot render it.
  }
  SDL_FreeSurface(text);
}

}  // namespace dv
