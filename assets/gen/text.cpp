/*
 * Renders and lays out text with SDL_ttf. A Face opens one font at one size and turns UTF-8 into
 * white masks whose alpha is the glyph coverage; the free functions choose a size that fits and
 * break text into lines. Masks are then blended with `mix`, either onto an opaque picture with
 * paintCoverage or onto an Overlay. The Overlay blends against the background it recorded, and
 * `result` yields the finished picture.
 */
#include "text.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <stdexcept>

namespace dv::art {
namespace {

constexpr int kShadowOffset = 2;

TTF_Font* asFont(void* f) {
  return static_cast<TTF_Font*>(f);
}

}  // namespace

Face::Face(Weight weight, int pixel_size) {
  // SDL_ttf is initialised only if it is not running yet, so many Faces can be made in turn.
  if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(TTF_GetError());
  const std::string file = std::string(DV_ART_FONTS) +
                           (weight == Weight::kBold ? "/PTSans-Bold.ttf" : "/PTSans-Regular.ttf");
  font_ = TTF_OpenFont(file.c_str(), pixel_size);
  if (!font_) throw std::runtime_error(file + ": " + TTF_GetError());
}

Face::~Face() {
  TTF_CloseFont(asFont(font_));
}

Image Face::coverage(const std::string& utf8) const {
  SDL_Surface* raw =
      TTF_RenderUTF8_Blended(asFont(font_), utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (!raw) throw std::runtime_error(TTF_GetError());
  // Converting to RGBA32 puts alpha at byte 3 whatever format the renderer returned.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) throw std::runtime_error(SDL_GetError());
  Image out(s->w, s->h);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + 4 * x;
      // Only the alpha is kept; the colour comes later from the painting call.
      out.at(x, y) = Rgba{255, 255, 255, p[3]};
    }
  SDL_FreeSurface(s);
  return out;
}

int Face::width(const std::string& utf8) const {
  int w = 0, h = 0;
  // The return value is ignored, so a failed measurement reports width 0.
  TTF_SizeUTF8(asFont(font_), utf8.c_str(), &w, &h);
  return w;
}

int Face::lineHeight() const {
  return TTF_FontHeight(asFont(font_));
}

std::string withRoomAfterStops(std::string text) {
  static const std::string kThin = "\u2009";
  for (std::size_t at = 0; (at = text.find(' ', at)) != std::string::npos; ++at) {
    // A space at index 0 has no preceding character and is skipped; for "a. b" the result is "a. "
    // + thin space + "b".
    if (at == 0 || (text[at - 1] != '.' && text[at - 1] != ',')) continue;
    text.insert(at + 1, kThin);
    // The jump skips the inserted thin space, so the next search starts after it.
    at += kThin.size();
  }
  return text;
}

int fittingSize(Weight weight, int size, const std::vector<std::string>& texts, int max_width) {
  // The loop opens a fresh Face per size; if nothing fits at 10 it returns 9 without checking.
  for (; size > 9; --size) {
    const Face face(weight, size);
    bool fits = true;
    for (const std::string& text : texts) fits &= face.width(text) <= max_width;
    if (fits) break;
  }
  return size;
}

std::vector<std::string> wrappedLines(const Face& face, const std::string& text, int max_width) {
  std::vector<std::string> out;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t end = std::min(text.find('\n', begin), text.size());
    std::string rest = text.substr(begin, end - begin);
    while (face.width(rest) > max_width) {
      // The longest head of `rest` that ends before a space and fits.
      std::size_t cut = std::string::npos;
      for (std::size_t space = rest.find(' '); space != std::string::npos;
           space = rest.find(' ', space + 1)) {
        if (face.width(rest.substr(0, space)) > max_width) break;
        cut = space;
      }
      // If no head fits, the cut falls at the first space, so an over-wide first word stands
      // alone; with no space at all, the line stays over-wide.
      if (cut == std::string::npos) cut = rest.find(' ');  // a word too wide on its own
      if (cut == std::string::npos) break;
      out.push_back(rest.substr(0, cut));
      rest = rest.substr(cut + 1);
    }
    out.push_back(rest);
    // A final line without a trailing newline ends the loop, because find returned npos and `end`
    // was clamped to the size.
    if (end == text.size()) break;
    begin = end + 1;
  }
  return out;
}

Rgba mix(Rgba d, Rgba s, int a) {
  auto ch = [a](int dv, int sv) {
    // Adding 127 rounds the sum to the nearest step before dividing by 255.
    return static_cast<std::uint8_t>((sv * a + dv * (255 - a) + 127) / 255);
  };
  return Rgba{ch(d.r, s.r), ch(d.g, s.g), ch(d.b, s.b), 255};
}

void paintCoverage(Image& dst, const Image& mask, int x, int y, Rgba colour) {
  for (int j = 0; j < mask.height(); ++j)
    for (int i = 0; i < mask.width(); ++i) {
      const int a = mask.at(i, j).a;
      if (a == 0 || !dst.contains(x + i, y + j)) continue;
      Rgba& d = dst.at(x + i, y + j);
      d = mix(d, colour, a);
    }
}

void Overlay::paint(const Image& mask, int x, int y, Rgba colour) {
  for (int j = 0; j < mask.height(); ++j)
    for (int i = 0; i < mask.width(); ++i) {
      const int a = mask.at(i, j).a;
      if (a == 0 || !image_.contains(x + i, y + j)) continue;
      Rgba& d = image_.at(x + i, y + j);
      // A pixel that is still untouched (alpha 0) is blended against the recorded background; a
      // painted one is blended over its painted colour, so layers stack.
      const Rgba under = d.a ? d : base_.at(x + i, y + j);
      d = mix(under, colour, a);
    }
}

void Overlay::text(const Face& face, const std::string& utf8, int x, int y, Rgba colour) {
  paint(face.coverage(utf8), x, y, colour);
}

void Overlay::centred(const Face& face, const std::string& utf8, int cx, int y, Rgba colour) {
  text(face, utf8, cx - face.width(utf8) / 2, y, colour);
}

void Overlay::highlighted(const Face& face, const std::string& utf8, int x, int y) {
  const Image mask = face.coverage(utf8);
  // The shadow is painted first so the yellow lies on top of it.
  paint(mask, x + kShadowOffset, y + kShadowOffset, kShadow);
  paint(mask, x, y, kMenuYellow);
}

void Overlay::highlightedCentred(const Face& face, const std::string& utf8, int cx, int y) {
  highlighted(face, utf8, cx - face.width(utf8) / 2, y);
}

Image Overlay::result() const {
  Image out = image_;
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) {
      Rgba& c = out.at(x, y);
      // A drawn pixel equal to the key colour would be read as transparent, so its red is lowered
      // by one step.
      if (c == kKeyRed) c.r = 254;  // drawn pixels never take the key colour
    }
  return out;
}

}  // namespace dv::art
