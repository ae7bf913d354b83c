#pragma once
// Drawing the level model into the 640×480 back buffer from the four sprite sheets.

#include <cstdint>
#include <memory>

#include "platform/changed_area.hpp"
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
// missing (before drawing anything). `drawn`, when given, gets every sprite's rectangle.
void paintCharacters(Surface& pict, const Game& g, const Sheets& sheets,
                     ChangedArea* drawn = nullptr);

// The terrain and objects of all cells kept between frames, for LevelDraw: a cell is painted
// again only when its terrain or object code changed since the last paint (or the sheets
// did), and the picture is then copied into the back buffer.
class LevelLayer {
 public:
  // Same contract as paintLevel (throws GameError 481 when a sheet is missing, before
  // changing anything): the whole layer is copied.
  void paint(Surface& pict, const Game& g, const Sheets& sheets);
  // Paints the changed cells into the layer, marks them in `restore` and copies the layer into
  // `pict` over the blocks marked in `restore` (one block is one cell). When `pict` held the
  // layer as last painted everywhere outside `restore`'s blocks, it then holds exactly what
  // paintLevel paints.
  void paint(Surface& pict, const Game& g, const Sheets& sheets, ChangedArea& restore);
  // The next paint() paints every cell again (the sheets were loaded anew).
  void forget() { valid_ = false; }
  // Cells painted again by the last paint(), for tests.
  int lastRepainted() const { return repainted_; }

 private:
  std::unique_ptr<Surface> layer_;
  std::int16_t tex_[kGridSide][kGridSide] = {};
  std::int16_t obj_[kGridSide][kGridSide] = {};
  const Surface* textures_ = nullptr;
  const Surface* obj_sheet_ = nullptr;
  bool valid_ = false;
  int repainted_ = 0;
};

}  // namespace dv
