/*
 * Decides how one brush stroke changes one cell. The brush's kind picks the texture, object or
 * character layer, and the right button clears that layer to 0. A character is refused once the
 * grid already holds the allowed number of that kind.
 */
#include "paint_rules.hpp"

namespace dv {

bool characterAvailable(const TrackGrid& grid, std::uint8_t code) {
  // At most one player: allowed only while the grid has none.
  if (code == kChrPlayer) return countCode(grid.cells_chr, kChrPlayer) == 0;
  if (code == kChrGuard || code == kChrHunter)
    return countCode(grid.cells_chr, code) < kMaxEnemiesPerKind;
  return true;
}

bool paintCell(TrackGrid& grid, int cell, Brush brush, Qt::MouseButton button) {
  const bool clear = button == Qt::RightButton;
  std::uint8_t* target = nullptr;
  switch (brush.kind) {
    case BrushKind::kTex:
      target = &grid.cells_tex[cell];
      break;
    case BrushKind::kObj:
      target = &grid.cells_obj[cell];
      break;
    case BrushKind::kChr:
      target = &grid.cells_chr[cell];
      break;
    case BrushKind::kNone:
      return false;
  }
  const std::uint8_t code = clear ? 0 : brush.code;
  // Returns false when nothing changes, including a write of the code already there.
  if (*target == code) return false;
  // Clearing a character is never refused; the count is taken before the write.
  if (brush.kind == BrushKind::kChr && !clear && !characterAvailable(grid, code)) return false;
  *target = code;
  return true;
}

}  // namespace dv
