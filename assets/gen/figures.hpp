// Colours of the three figures, shared by the game's sprite sheets and the editor's
// character sheet. Every figure grid uses these keys:
//   j H h  helmet light, main, shade      L l    lamp lens, lamp housing
//   k K x  skin light, shade, deep        e m d  eye, moustache, hair
//   T S s u  shirt light, main, shade, deep
//   G g    belt, buckle                   P p q  trousers main, shade, deep
//   B b c  boots main, shade, deep
//   I i    pick iron light, dark      W w    pick handle light, dark
#pragma once

#include "grid.hpp"
#include "sheets.hpp"

namespace dv::art {

// The figure's colours.
Palette figurePalette(Figure who);

// The same palette one step darker throughout, for the limbs on the far side.
Palette farSidePalette(const Palette& pal);

// The hunter's pick, carried over the shoulder behind the head (seen from the side or the
// front): iron head (I light, i dark) on a wooden handle (W light, w dark) that leans back
// from the shoulder, whose end is at the bottom right.
extern const Grid kPickOverShoulder;

// The 1-pixel line round every part of a figure.
inline constexpr Rgba kFigureOutline = rgb(26, 18, 24);

}  // namespace dv::art
