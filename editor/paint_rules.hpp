// The painting rules of the grid, pure functions over a TrackGrid: what one cell becomes
// under a brush, and the rule that a grid holds at most one player and at most 60 guards
// and 60 hunters. Every tool of the editor paints through paintCell.
#pragma once

#include <Qt>

#include "brush.hpp"
#include "track_file.hpp"

namespace dv {

// Paints `cell` (0 to 255) of `brush`'s layer: the right button alone clears it to 0, any
// other button puts the brush's code there. A character brush whose kind the grid cannot
// take another of (the player when there is one, a guard or a hunter when there are 60)
// paints nothing. No brush paints nothing. True when the cell changed.
bool paintCell(TrackGrid& grid, int cell, Brush brush, Qt::MouseButton button);

// True while `grid` may take one more character of `code` (the remove brush always may).
bool characterAvailable(const TrackGrid& grid, std::uint8_t code);

}  // namespace dv
