/*
 * Passes each painting tool on to the track document: a stroke paints cell by cell through
 * document_.paint, while a rectangle or a fill works out its cells first and applies them all in
 * one applyEdit.
 */
#include "grid_painter.hpp"

#include <optional>

#include "brush_palette.hpp"
#include "tile_tools.hpp"
#include "track_document.hpp"

namespace dv {

GridPainter::GridPainter(TrackDocument& document, BrushPalette& palette)
    : document_(document), palette_(palette) {}

void GridPainter::beginStroke() {
  stroke_brush_ = palette_.brush();
  document_.beginStroke();
}

bool GridPainter::paintAt(int cell, Qt::MouseButton button) {
  // Outside an open stroke (paintAt with no beginStroke before it), the palette's current brush is
  // used instead of the stored one.
  const Brush brush = document_.strokeOpen() ? stroke_brush_ : palette_.brush();
  return document_.paint(cell, brush, button);
}

bool GridPainter::fillRectangle(int from, int to, Qt::MouseButton button) {
  return paintCellsStep(rectangleCells(from, to), button);
}

bool GridPainter::floodFill(int cell, Qt::MouseButton button) {
  const Layer* layer = layerOf(document_.grid(), palette_.brush().kind);
  // A brush with no layer (layerOf gives null) fills nothing, but an empty cell list still goes
  // through applyEdit.
  return paintCellsStep(layer == nullptr ? std::vector<int>{} : floodRegion(*layer, cell), button);
}

void GridPainter::pickBrushAt(int cell) {
  if (const std::optional<Brush> brush = pickBrush(document_.grid(), cell, BrushKind::kNone)) {
    palette_.chooseBrush(*brush);
  }
}

bool GridPainter::paintCellsStep(const std::vector<int>& cells, Qt::MouseButton button) {
  const Brush brush = palette_.brush();
  return document_.applyEdit([&](TrackGrid& edited) { paintCells(edited, cells, brush, button); });
}

}  // namespace dv
