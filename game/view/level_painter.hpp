#pragma once
// Drawing the level model into the 640×480 back buffer from the four sprite sheets.

#include "platform/surface.hpp"
#include "play/game.hpp"

namespace dv {

struct Sheets {
  const Surface* textures = nullptr;  // 120×30: terrain tiles 0..2, opaque
  const Surface* obj = nullptr;       // 280×30: objects 0..6 on pure red
  const Surface* hero[3] = {};        // 330×40: player, guard, hunter; 11 frames on pure red
};

// Terrain of all 256 cells, then every cell's object. Terrain codes without a tile draw as
// empty space; object codes without a frame draw nothing. Throws GameError 481 when a sheet
// is missing.
void paintLevel(Surface& pict, const Game& g, const Sheets& sheets);
// The player, the guards in play, then the hunters in play, each at
// (40x + dx, 30y − 10 + dy), clipped to the buffer. Throws GameError 481 when a sheet is
// missing.
void paintCharacters(Surface& pict, const Game& g, const Sheets& sheets);

}  // namespace dv
