// The motion tick (every 100 ms): sprites slide between cells and animate.

#include <algorithm>

#include "play/game.hpp"

namespace dv {
namespace {

// The climbing frame alternates: 5 gives 6, while 6 or any other frame gives 5.
int16_t nextClimbFrame(int16_t frame) {
  return frame == 5 ? 6 : 5;
}

}  // namespace

void Game::moving_Timer() {
  ChrMoveTick(player, kStepPixelsX, kStepPixelsY);
  // The counts are clamped, so a negative or oversized count never indexes outside the arrays.
  const int guards_in_play = std::clamp<int>(guard_count, 0, kMaxEnemiesPerKind);
  for (int i = 0; i < guards_in_play; ++i) {
    ChrMoveTick(guards[static_cast<std::size_t>(i)], kStepPixelsX, kStepPixelsY);
  }
  const int hunters_in_play = std::clamp<int>(hunter_count, 0, kMaxEnemiesPerKind);
  for (int i = 0; i < hunters_in_play; ++i) {
    ChrMoveTick(hunters[static_cast<std::size_t>(i)], kStepPixelsX, kStepPixelsY);
  }
  // Drawing happens once, after every character has moved.
  host_.LevelDraw();
  host_.LevelChrDraw();
  host_.MePaint();
}

void Game::ChrMoveTick(ChrInfo& c, int16_t h, int16_t v) {
  // Only one axis moves per tick, horizontal first, and the pixel offset changes by h or v in the
  // direction of the target cell.
  if (c.tx < c.x) {
    c.dx = static_cast<int16_t>(c.dx - h);
  } else if (c.tx > c.x) {
    c.dx = static_cast<int16_t>(c.dx + h);
  } else if (c.ty < c.y) {
    c.dy = static_cast<int16_t>(c.dy - v);
  } else if (c.ty > c.y) {
    c.dy = static_cast<int16_t>(c.dy + v);
  }

  // The frame is chosen from the terrain of the target cell. The current cell matters only when a
  // character climbs upward onto empty terrain.
  const int16_t target = terrainAt(c.tx, c.ty);
  if (c.act == kActNone) {
    if (target != kTexLadder) c.frame = 4;
  } else if (target == kTexLadder) {
    c.frame = nextClimbFrame(c.frame);
  } else if (target == kTexEmpty) {
    if (c.act == kActUp && terrainAt(c.x, c.y) != kTexEmpty) {
      c.frame = nextClimbFrame(c.frame);  // climbing off the top of a ladder
    } else if (c.act == kActRight) {
      // Walking right cycles through frames 0 to 4, so 2 gives 3 and 4 wraps to 0.
      c.frame = c.frame >= 4 ? 0 : static_cast<int16_t>(c.frame + 1);
    } else if (c.act == kActLeft) {
      // Walking left cycles through frames 7 to 10: 10, or any frame of 6 or below, restarts at 7,
      // so 8 gives 9.
      c.frame = (c.frame == 10 || c.frame <= 6) ? 7 : static_cast<int16_t>(c.frame + 1);
    }
  }
}

}  // namespace dv
