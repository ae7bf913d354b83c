// Text for the intro and menu pictures: PT Sans from assets/fonts, drawn anti-aliased.
#pragma once

#include <string>
#include <vector>

#include "image.hpp"

namespace dv::art {

enum class Weight { kRegular, kBold };

// One face at one pixel size. Throws std::runtime_error when the font cannot be opened.
class Face {
 public:
  Face(Weight weight, int pixel_size);
  ~Face();
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;

  // The glyphs' coverage of `utf8` on one line: alpha 0 (none) .. 255 (full), colour white.
  // Its height is the face's line height; its width the advance of the whole text.
  Image coverage(const std::string& utf8) const;
  int width(const std::string& utf8) const;
  int lineHeight() const;

 private:
  void* font_ = nullptr;
};

// The largest pixel size, `size` or less (9 at the least), at which each of `texts` is at most
// `max_width` wide on one line: how a text that does not fit its place is made to fit.
int fittingSize(Weight weight, int size, const std::vector<std::string>& texts, int max_width);
inline int fittingSize(Weight weight, int size, const std::string& text, int max_width) {
  return fittingSize(weight, size, std::vector<std::string>{text}, max_width);
}

// `text` broken into lines at its line breaks, and each line that is wider than `max_width` in
// `face` broken again at the last spaces that keep it within (a word wider than that stays
// whole on its own line).
std::vector<std::string> wrappedLines(const Face& face, const std::string& text, int max_width);

// `text` with a thin space (U+2009) after each space that follows a full stop or a comma: at
// the small sizes the word space alone is narrower than the gap a reader expects there.
std::string withRoomAfterStops(std::string text);

// s·a/255 + d·(255 − a)/255 per channel, rounded; the result is opaque.
Rgba mix(Rgba d, Rgba s, int a);

// Blends `colour` through the coverage `mask` (placed at x, y) over an opaque picture.
void paintCoverage(Image& dst, const Image& mask, int x, int y, Rgba colour);

// An overlay that will be copied onto a known background with pure red as its transparent
// colour. Text on it is anti-aliased against that background, not against the red, so no
// red fringe shows; every pixel touched becomes opaque, the rest stays clear (the key).
class Overlay {
 public:
  // `under(x, y)` is the colour that will stand beneath the overlay's pixel (x, y).
  template <class Under>
  Overlay(int width, int height, Under under) : image_(width, height), base_(width, height) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) base_.at(x, y) = under(x, y);
  }

  void paint(const Image& mask, int x, int y, Rgba colour);
  // `utf8` with its left edge at x, top at y.
  void text(const Face& face, const std::string& utf8, int x, int y, Rgba colour);
  // Centred on the vertical line x = cx.
  void centred(const Face& face, const std::string& utf8, int cx, int y, Rgba colour);
  // Yellow text with a black shadow, as highlighted text is shown.
  void highlighted(const Face& face, const std::string& utf8, int x, int y);
  void highlightedCentred(const Face& face, const std::string& utf8, int cx, int y);

  // The finished overlay: drawn pixels opaque (never pure red), the rest clear.
  Image result() const;

 private:
  Image image_;
  Image base_;
};

inline constexpr Rgba kMenuGrey = rgb(226, 226, 226);
inline constexpr Rgba kMenuYellow = rgb(255, 255, 0);
inline constexpr Rgba kShadow = rgb(0, 0, 0);

}  // namespace dv::art
