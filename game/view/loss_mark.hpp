#pragma once
// What the game window draws where the player was lost: for a few motion ticks after the
// level reloads, the cell of the catch or the bomb flashes in the loss's colour (red: caught
// by a guard or a hunter; orange: a bomb) inside a widening frame, with a word that says why.
// Drawn over a copy of the picture only: the level, the rules and their timing are untouched.

#include <optional>

#include "platform/font.hpp"
#include "platform/surface.hpp"

namespace dv {

enum class Loss { kCaught, kBomb };

struct LossMark {
  Loss why = Loss::kCaught;
  int cell_x = 0, cell_y = 0;  // the level cell, 0..15
  int tick = 0;                // 0 .. kLossMarkTicks − 1
};

// How many motion ticks (100 ms each) the mark stays.
inline constexpr int kLossMarkTicks = 8;

// Every pixel the mark may touch at any of its ticks, clipped to the picture.
Rect lossMarkArea(const LossMark& mark);

// Draws the mark at its tick over `frame`. Without a font the word is left out.
void paintLossMark(Surface& frame, const LossMark& mark, const Font* word);

}  // namespace dv
