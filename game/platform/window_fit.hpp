#pragma once
// The size of the game's normal window: the picture at a whole factor, as large as the
// desktop's usable area (its work area: the display less panels and docks) allows.

#include "platform/presenter.hpp"
#include "platform/surface.hpp"

namespace dv {

// The client size for `picture` in a window on `usable`, the window's frame adding `frame`
// (its borders and title bar; zero when not known): the picture times the largest whole
// factor that fits with the frame; when not even the picture itself fits, the largest
// size of its shape that does (at least 1×1).
Size windowFit(Size picture, Rect usable, Size frame = {});

}  // namespace dv
