/*
 * Implements Image's drawing operations. crop and flattened are built on blit, which clips pixel
 * by pixel, and fillRect writes through put, so any part falling outside is dropped.
 */
#include "image.hpp"

#include <cassert>

namespace dv::art {

Image::Image(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

void Image::fillRect(int x, int y, int w, int h, Rgba c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) put(i, j, c);
}

void Image::blit(const Image& src, int sx, int sy, int w, int h, int dx, int dy, Clear clear) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      // Checked per pixel, so a block hanging off any edge of either image copies just the
      // overlapping part.
      if (!src.contains(sx + i, sy + j) || !contains(dx + i, dy + j)) continue;
      const Rgba c = src.at(sx + i, sy + j);
      if (clear == Clear::kSkip && c.a == 0) continue;
      at(dx + i, dy + j) = c;
    }
}

Image Image::mirrored() const {
  Image out(width_, height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) out.at(width_ - 1 - x, y) = at(x, y);
  return out;
}

Image Image::crop(int x, int y, int w, int h) const {
  assert(x >= 0 && y >= 0 && x + w <= width_ && y + h <= height_);
  Image out(w, h);
  out.blit(*this, x, y, w, h, 0, 0, Clear::kCopy);
  return out;
}

Image flattened(const Image& img, Rgba background) {
  Image out(img.width(), img.height(), background);
  out.blit(img, 0, 0, img.width(), img.height(), 0, 0, Image::Clear::kSkip);
  // Only alpha is raised: a partly clear source pixel keeps its own colour and becomes fully
  // opaque, rather than being blended onto background.
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) out.at(x, y).a = 255;
  return out;
}

}  // namespace dv::art
