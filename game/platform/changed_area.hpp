#pragma once
// Where a picture changed since it was last presented, kept as a grid of blocks of one level
// cell (40×30 pixels): adding a rectangle marks every block it touches, so the marked blocks
// always cover at least what was added.

#include <cstdint>
#include <vector>

#include "platform/surface.hpp"

namespace dv {

class ChangedArea {
 public:
  static constexpr int kBlockW = 40, kBlockH = 30;

  // For a width × height picture; nothing marked.
  ChangedArea(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  // Marks the blocks that `r` touches inside the picture; a rectangle wholly outside it, or
  // of no area, marks nothing.
  void add(Rect r);
  void addAll();
  // Marks the blocks marked in `other`, an area of the same size.
  void add(const ChangedArea& other);
  void clear();
  bool empty() const { return marked_ == 0; }
  bool all() const { return marked_ == int(blocks_.size()); }
  // Block (bx, by), counted in blocks from the top-left corner.
  bool marked(int bx, int by) const { return blocks_[std::size_t(by) * cols_ + bx] != 0; }
  int columns() const { return cols_; }
  int rows() const { return rows_; }
  // The marked blocks, runs along each band of blocks joined into one rectangle, clipped to
  // the picture; top to bottom, left to right.
  std::vector<Rect> rects() const;

 private:
  int width_, height_, cols_, rows_;
  int marked_ = 0;
  std::vector<std::uint8_t> blocks_;
};

}  // namespace dv
