// An in-memory RGBA picture: the generator draws every asset into one of these before it
// is written out. Pixels are addressed (x, y) with x to the right and y downwards.
#pragma once

#include <cstdint>
#include <vector>

namespace dv::art {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;

  bool operator==(const Rgba&) const = default;
  bool opaque() const { return a == 255; }
};

constexpr Rgba rgb(int r, int g, int b) {
  return Rgba{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
              static_cast<std::uint8_t>(b), 255};
}

// The colour key of every overlay sheet; no drawn pixel may have it.
inline constexpr Rgba kKeyRed = rgb(255, 0, 0);

class Image {
 public:
  Image() = default;
  Image(int width, int height, Rgba fill = {});

  int width() const { return width_; }
  int height() const { return height_; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  // Both accessors require contains(x, y).
  Rgba& at(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  const Rgba& at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

  // Writes c at (x, y) when the point lies inside; points outside are ignored.
  void put(int x, int y, Rgba c) {
    if (contains(x, y)) at(x, y) = c;
  }

  void fillRect(int x, int y, int w, int h, Rgba c);

  // What blit does with the source's fully clear pixels.
  enum class Clear : bool { kSkip, kCopy };

  // Copies the w by h block at (sx, sy) of src to (dx, dy); with Clear::kSkip, pixels of
  // src whose alpha is 0 leave the destination unchanged. Parts outside either image are
  // dropped.
  void blit(const Image& src, int sx, int sy, int w, int h, int dx, int dy,
            Clear clear = Clear::kSkip);

  // The same picture flipped left to right.
  Image mirrored() const;

  // The w by h block at (x, y), which must lie inside.
  Image crop(int x, int y, int w, int h) const;

  const std::vector<Rgba>& pixels() const { return pixels_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Rgba> pixels_;
};

// Replaces every clear pixel by background and makes the picture fully opaque.
Image flattened(const Image& img, Rgba background);

}  // namespace dv::art
