/*
 * Grid-tool geometry over cell indices row * kGridSide + column. rectangleCells and floodRegion
 * list cells starting at the cell where the tool began, and paintCells paints such a list in order
 * through paintCell. layerOf picks the layer for a brush kind, and pickBrush reads a cell back
 * into a brush, checked against optionsOf.
 */
#include "tile_tools.hpp"

#include <bitset>

#include "paint_rules.hpp"

namespace dv {

namespace {

// Options per group: terrain 0 to 2, objects 0 to 6, characters 0 to 3.
int optionsOf(BrushKind kind) {
  switch (kind) {
    case BrushKind::kTex:
      return 3;
    case BrushKind::kObj:
      return 7;
    case BrushKind::kChr:
      return 4;
    case BrushKind::kNone:
      break;
  }
  return 0;
}

// From `from` to `to` by steps of one, both included.
std::vector<int> span(int from, int to) {
  std::vector<int> out;
  // span(5, 2) is 5, 4, 3, 2; span(3, 3) is just 3.
  const int step = to >= from ? 1 : -1;
  for (int k = from;; k += step) {
    out.push_back(k);
    if (k == to) break;
  }
  return out;
}

}  // namespace

const Layer* layerOf(const TrackGrid& grid, BrushKind kind) {
  switch (kind) {
    case BrushKind::kTex:
      return &grid.cells_tex;
    case BrushKind::kObj:
      return &grid.cells_obj;
    case BrushKind::kChr:
      return &grid.cells_chr;
    case BrushKind::kNone:
      break;
  }
  return nullptr;
}

std::vector<int> rectangleCells(int from, int to) {
  std::vector<int> cells;
  // With 16 columns, going from 18 (row 1, column 2) to 3 (row 0, column 3) gives 18, 19, 2, 3.
  for (int row : span(from / kGridSide, to / kGridSide)) {
    for (int column : span(from % kGridSide, to % kGridSide)) {
      cells.push_back(row * kGridSide + column);
    }
  }
  return cells;
}

std::vector<int> floodRegion(const Layer& layer, int start) {
  const std::uint8_t code = layer[static_cast<std::size_t>(start)];
  std::vector<int> region{start};
  // seen keeps each cell from entering the region twice.
  std::bitset<kGridCells> seen;
  seen.set(static_cast<std::size_t>(start));
  // region doubles as the queue: next walks it while neighbours are appended behind.
  for (std::size_t next = 0; next < region.size(); ++next) {
    const int cell = region[next];
    const int column = cell % kGridSide;
    const int row = cell / kGridSide;
    const int neighbours[][2] = {
        {column - 1, row}, {column + 1, row}, {column, row - 1}, {column, row + 1}};
    for (const auto& [x, y] : neighbours) {
      // The grid does not wrap, so neighbours past an edge are skipped.
      if (x < 0 || y < 0 || x >= kGridSide || y >= kGridSide) continue;
      const auto index = static_cast<std::size_t>(y * kGridSide + x);
      if (seen.test(index) || layer[index] != code) continue;
      seen.set(index);
      region.push_back(static_cast<int>(index));
    }
  }
  return region;
}

bool paintCells(TrackGrid& grid, const std::vector<int>& cells, Brush brush,
                Qt::MouseButton button) {
  bool changed = false;
  // paintCell comes first, so the || never skips painting a cell.
  for (int cell : cells) changed = paintCell(grid, cell, brush, button) || changed;
  return changed;
}

std::optional<Brush> pickBrush(const TrackGrid& grid, int cell, BrushKind kind) {
  const auto at = static_cast<std::size_t>(cell);
  if (kind == BrushKind::kNone) {
    kind = grid.cells_chr[at] != kChrNone   ? BrushKind::kChr
           : grid.cells_obj[at] != kObjNone ? BrushKind::kObj
                                            : BrushKind::kTex;
  }
  const std::uint8_t code = (*layerOf(grid, kind))[at];
  // Example: a terrain code of 3 or more gives no brush.
  if (code >= optionsOf(kind)) return std::nullopt;
  return Brush{kind, code};
}

}  // namespace dv
