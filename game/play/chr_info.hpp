#pragma once
// One character on the level: the player, a guard or a hunter.

#include <cstdint>

namespace dv {

// Cells are (column x, row y), 0..15. dx/dy are the pixel offsets of the drawn sprite
// from cell (x, y) while it slides towards (tx, ty). act: 0 none, 1 up, 2 down, 3 left,
// 4 right. frame indexes the character's 11-frame sprite sheet.
struct ChrInfo {
  int16_t frame, act, dx, dy, x, y, tx, ty;

  friend bool operator==(const ChrInfo&, const ChrInfo&) = default;
};

}  // namespace dv
