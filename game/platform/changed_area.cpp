/*
 * Keeps one byte per block and a running count of marked blocks, updated by every add, addAll and
 * clear, so empty() and all() need no scan. A rectangle is clipped to the picture, turned into an
 * inclusive block range, and its blocks are marked; rects() walks each band of blocks and joins
 * runs.
 */
#include "platform/changed_area.hpp"

#include <algorithm>

namespace dv {

// Sizes are at least 1, so the grid always has a block; columns round up: width 100 gives (100 +
// 39) / 40 = 3, the last covering pixels 80–99.
ChangedArea::ChangedArea(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      cols_((width_ + kBlockW - 1) / kBlockW),
      rows_((height_ + kBlockH - 1) / kBlockH),
      blocks_(std::size_t(cols_) * std::size_t(rows_), 0) {}

void ChangedArea::add(Rect r) {
  // In 64 bits: a rectangle far outside must not wrap into the picture.
  const long long x0 = std::max<long long>(r.x, 0), y0 = std::max<long long>(r.y, 0);
  const long long x1 = std::min<long long>(static_cast<long long>(r.x) + r.w, width_);
  const long long y1 = std::min<long long>(static_cast<long long>(r.y) + r.h, height_);
  if (x0 >= x1 || y0 >= y1) return;
  // x1 and y1 are exclusive, hence the -1: r = {35, 0, 10, 5} gives x0 35, x1 45, blocks 0 to 1
  // across.
  const int bx0 = int(x0 / kBlockW), bx1 = int((x1 - 1) / kBlockW);
  const int by0 = int(y0 / kBlockH), by1 = int((y1 - 1) / kBlockH);
  for (int by = by0; by <= by1; ++by) {
    std::uint8_t* row = blocks_.data() + std::size_t(by) * cols_;
    for (int bx = bx0; bx <= bx1; ++bx) {
      // Counts only blocks that were not yet marked, so adding the same rectangle twice leaves the
      // count unchanged.
      marked_ += row[bx] == 0;
      row[bx] = 1;
    }
  }
}

void ChangedArea::addAll() {
  std::fill(blocks_.begin(), blocks_.end(), 1);
  marked_ = int(blocks_.size());
}

void ChangedArea::add(const ChangedArea& other) {
  // An area of another size is ignored; after the union the count is taken again.
  if (other.marked_ == 0 || other.blocks_.size() != blocks_.size()) return;
  marked_ = 0;
  for (std::size_t i = 0; i < blocks_.size(); ++i) {
    blocks_[i] |= other.blocks_[i];
    marked_ += blocks_[i];
  }
}

void ChangedArea::clear() {
  if (marked_ == 0) return;
  std::fill(blocks_.begin(), blocks_.end(), 0);
  marked_ = 0;
}

std::vector<Rect> ChangedArea::rects() const {
  std::vector<Rect> out;
  if (marked_ == 0) return out;
  for (int by = 0; by < rows_; ++by) {
    // The last band is cut to the picture: height 100 gives band 3 at y 90 with h 10.
    const int y = by * kBlockH, h = std::min(kBlockH, height_ - y);
    for (int bx = 0; bx < cols_;) {
      if (!marked(bx, by)) {
        ++bx;
        continue;
      }
      const int start = bx;
      while (bx < cols_ && marked(bx, by)) ++bx;
      const int x = start * kBlockW;
      // A run reaching the last column of width 100 ends at min(120, 100), not at 120.
      out.push_back({x, y, std::min(bx * kBlockW, width_) - x, h});
    }
  }
  return out;
}

}  // namespace dv
