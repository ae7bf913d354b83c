// Font for the browser backend: stb_truetype rasterises the glyphs, blended over the picture
// by their coverage. Wraps like the desktop's: at spaces, and at '\n'.

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/font.hpp"

namespace dv {

// Holds the stb_truetype face together with metrics computed once at construction.
struct Font::Face {
  stbtt_fontinfo info{};
  float scale = 1;
  int ascent = 0, line_skip = 0;
  // Coverage bitmaps by code point, made on first use.
  struct Glyph {
    int x0 = 0, y0 = 0, w = 0, h = 0, advance = 0;
    std::vector<unsigned char> coverage;
  };
  // Mutable so the const measuring and drawing methods can fill the cache. std::map keeps
  // references valid when more glyphs are added.
  mutable std::map<char32_t, Glyph> glyphs;

  // Looks up the code point, and on a miss builds and caches its advance, bitmap box and coverage
  // bitmap.
  const Glyph& glyph(char32_t c) const {
    auto it = glyphs.find(c);
    if (it != glyphs.end()) return it->second;
    Glyph g;
    const int index = stbtt_FindGlyphIndex(&info, int(c));
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&info, index, &adv, &lsb);
    g.advance = int(std::lround(adv * scale));
    int x1 = 0, y1 = 0;
    // x0 and y0 are offsets from the pen position on the baseline; y0 is negative for ink above
    // it.
    stbtt_GetGlyphBitmapBox(&info, index, scale, scale, &g.x0, &g.y0, &x1, &y1);
    g.w = std::max(x1 - g.x0, 0);
    g.h = std::max(y1 - g.y0, 0);
    // Glyphs with no ink, such as a space, get an empty bitmap but keep their advance.
    g.coverage.resize(std::size_t(g.w) * std::size_t(g.h));
    if (g.w > 0 && g.h > 0)
      stbtt_MakeGlyphBitmap(&info, g.coverage.data(), g.w, g.h, g.w, scale, scale, index);
    return glyphs.emplace(c, std::move(g)).first->second;
  }
};

namespace {

// The code points of UTF-8 text; a byte that starts no complete sequence gives U+FFFD.
std::u32string decodeUtf8(std::string_view s) {
  std::u32string out;
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    // more is the number of continuation bytes. A byte that is a continuation byte or an invalid
    // lead gets 9, which fails the check below.
    const std::size_t more = b < 0x80         ? 0
                             : (b >> 5) == 6  ? 1
                             : (b >> 4) == 14 ? 2
                             : (b >> 3) == 30 ? 3
                                              : 9;
    // Example: "Ж" is 0xD0 0x96. The lead gives more = 1 and c = 0xD0 & 0x1F = 0x10, and the
    // continuation adds (0x10 << 6) | 0x16, which is 0x416.
    char32_t c = more == 0 ? b : char32_t(b & (0x3F >> more));
    // The last continuation byte, at i + more, must lie inside s. For ASCII the check always
    // passes.
    bool ok = more < 4 && i + more < s.size() + (more == 0 ? 1 : 0);
    for (std::size_t k = 1; ok && k <= more; ++k) {
      const auto cont = static_cast<unsigned char>(s[i + k]);
      ok = (cont & 0xC0) == 0x80;
      c = (c << 6) | (cont & 0x3F);
    }
    out.push_back(ok ? c : char32_t(0xFFFD));
    // On failure only the lead byte is used up, so decoding picks up again at the next byte.
    i += ok ? more + 1 : 1;
  }
  return out;
}

}  // namespace

Font::Font(std::span<const std::uint8_t> ttf, int pixel_size) : face_(std::make_unique<Face>()) {
  if (ttf.empty() || stbtt_GetFontOffsetForIndex(ttf.data(), 0) < 0 ||
      !stbtt_InitFont(&face_->info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)))
    throw std::runtime_error("font: not a TrueType font");
  // pixel_size below 1 is treated as 1.
  face_->scale = stbtt_ScaleForMappingEmToPixels(&face_->info, float(std::max(pixel_size, 1)));
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &gap);
  face_->ascent = int(std::ceil(ascent * face_->scale));
  // In stb_truetype descent is negative. Example: ascent 1900, descent -500, gap 0 and scale 0.01
  // give ascent 19 and line_skip 24.
  face_->line_skip = int(std::ceil((ascent - descent + gap) * face_->scale));
}

Font::~Font() = default;

int Font::lineHeight() const {
  return face_->line_skip;
}

int Font::textWidth(std::string_view utf8) const {
  int w = 0;
  for (char32_t c : decodeUtf8(utf8)) w += face_->glyph(c).advance;
  return w;
}

namespace {

// The text broken into lines no wider than `width`: at '\n', and at the last space that keeps
// a line within the width (a word wider than the width stands alone on its line).
template <class Width>
std::vector<std::u32string> wrapLines(const std::u32string& text, int width, Width measure) {
  std::vector<std::u32string> lines;
  std::u32string line;
  std::size_t i = 0;
  // The loop runs one step past the end so that the last line is pushed at i == size.
  while (i <= text.size()) {
    if (i == text.size() || text[i] == U'\n') {
      lines.push_back(line);
      line.clear();
      ++i;
      // Past the end means the final line has already been pushed.
      if (i > text.size()) break;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && text[end] != U' ' && text[end] != U'\n') ++end;
    const std::u32string word = text.substr(i, end - i);
    const std::u32string joined = line.empty() ? word : line + U' ' + word;
    // A non-empty line is never extended past the width; a first word is taken even when it alone
    // is too wide.
    if (!line.empty() && measure(joined) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = joined;
    }
    i = end;
    while (i < text.size() && text[i] == U' ') ++i;
  }
  // Example: "a\n " gives ["a", ""]; the empty line made only by trailing spaces is dropped, while
  // "a\n" keeps its empty second line.
  if (lines.size() > 1 && lines.back().empty() && !text.empty() && text.back() != U'\n')
    lines.pop_back();
  return lines;
}

}  // namespace

int Font::wrappedHeight(std::string_view utf8, int width) const {
  if (utf8.empty() || width < 1) return 0;
  const auto measure = [this](const std::u32string& s) {
    int w = 0;
    for (char32_t c : s) w += face_->glyph(c).advance;
    return w;
  };
  // Height is the line count times the line skip; for example, 2 lines with a skip of 24 give 48.
  return int(wrapLines(decodeUtf8(utf8), width, measure).size()) * face_->line_skip;
}

void Font::drawText(Surface& dst, Rect box, std::string_view utf8, std::uint32_t argb,
                    bool wrap) const {
  if (utf8.empty() || box.w < 1 || box.h < 1) return;
  const auto measure = [this](const std::u32string& s) {
    int w = 0;
    for (char32_t c : s) w += face_->glyph(c).advance;
    return w;
  };
  const std::u32string text = decodeUtf8(utf8);
  const std::vector<std::u32string> lines =
      wrap ? wrapLines(text, box.w, measure) : std::vector<std::u32string>{text};
  // The clip is the intersection of the box and the surface; rows and columns outside it are
  // skipped pixel by pixel.
  const int x_min = std::max(box.x, 0), y_min = std::max(box.y, 0);
  const int x_max = std::min(box.x + box.w, dst.width());
  const int y_max = std::min(box.y + box.h, dst.height());
  const std::uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  // The first baseline sits ascent pixels below the top of the box, and each following line moves
  // down by line_skip.
  int baseline = box.y + face_->ascent;
  for (const std::u32string& line : lines) {
    int pen = box.x;
    for (char32_t c : line) {
      const Face::Glyph& gl = face_->glyph(c);
      for (int gy = 0; gy < gl.h; ++gy) {
        const int y = baseline + gl.y0 + gy;
        if (y < y_min || y >= y_max) continue;
        std::uint32_t* row = dst.row(y);
        for (int gx = 0; gx < gl.w; ++gx) {
          const int x = pen + gl.x0 + gx;
          if (x < x_min || x >= x_max) continue;
          const std::uint32_t a = gl.coverage[std::size_t(gy) * std::size_t(gl.w) + gx];
          if (a == 0) continue;
          const std::uint32_t d = row[x];
          const auto mix = [a](std::uint32_t fg, std::uint32_t bg) {
            // Rounds to nearest. Coverage 255 gives fg exactly, because (fg·255 + 127)/255 = fg,
            // and coverage 0 was skipped above.
            return (fg * a + bg * (255 - a) + 127) / 255;
          };
          // The destination's alpha byte is kept, and only its colour is mixed toward the text
          // colour.
          row[x] = (d & 0xFF000000u) | (mix(r, (d >> 16) & 0xFF) << 16) |
                   (mix(g, (d >> 8) & 0xFF) << 8) | mix(b, d & 0xFF);
        }
      }
      pen += gl.advance;
    }
    baseline += face_->line_skip;
  }
}

}  // namespace dv
