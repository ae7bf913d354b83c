// The geometry of the grid tools, pure functions over cell indices (row * 16 + column) and
// layers: the cells of a rectangle, the region a flood fill covers, painting a list of cells
// through the painting rules, and the brush a picker takes from a cell.
#pragma once

#include <Qt>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "brush.hpp"
#include "track_file.hpp"

namespace dv {

using Layer = std::array<std::uint8_t, kGridCells>;

// The layer of `grid` a brush of `kind` paints; null for kNone.
const Layer* layerOf(const TrackGrid& grid, BrushKind kind);

// Every cell of the rectangle whose opposite corners are the cells `from` and `to`, once
// each: row by row from `from`'s row towards `to`'s, each row from `from`'s column towards
// `to`'s. So `from` comes first, and a rule that lets only one cell take a brush (the player)
// gives it `from`.
std::vector<int> rectangleCells(int from, int to);

// The 4-connected region of `layer` around `start`: every cell reached from `start` through
// left, right, up and down neighbours that hold the same code as `start`. Breadth-first, so
// the cells come nearest first and `start` first; a limit met while painting them in this
// order leaves the part near `start` painted.
std::vector<int> floodRegion(const Layer& layer, int start);

// Paints `cells` in order, each by paintCell with `brush` and `button`, so the painting
// rules hold throughout: once the grid holds a player or 60 of an enemy, the rest of the
// cells take no more of them. True when the grid changed.
bool paintCells(TrackGrid& grid, const std::vector<int>& cells, Brush brush,
                Qt::MouseButton button);

// The brush that would paint what `cell` holds in the layer of `kind`; with kNone, the top
// layer that holds something there (a character, else an object, else the terrain). None
// when the code there has no option (a code beyond the option's group, from a track the
// editor did not write).
std::optional<Brush> pickBrush(const TrackGrid& grid, int cell, BrushKind kind);

}  // namespace dv
