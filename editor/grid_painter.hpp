// The grid's painting tools, between the brush palette and the track document. A click or a
// drag paints with the brush its stroke started with, whatever the palette chooses meanwhile
// (placing the player chooses "Убрать героя"); once that brush is used up (the player placed,
// a kind at 60), the rest of the stroke paints nothing. A rectangle and a flood fill paint
// with the brush chosen now, each one undo step; the picker chooses the palette's brush from
// what lies on top of a cell. Every change goes through the document's paint rule. Each paint
// returns whether the grid changed: a use that changes nothing still wants the picture redrawn (the
// first click shows the grid).
#pragma once

#include <Qt>
#include <vector>

#include "brush.hpp"

namespace dv {

class BrushPalette;
class TrackDocument;

class GridPainter {
 public:
  // Both must outlive the painter.
  GridPainter(TrackDocument& document, BrushPalette& palette);

  void beginStroke();
  bool paintAt(int cell, Qt::MouseButton button);
  bool fillRectangle(int from, int to, Qt::MouseButton button);
  // The region of the brush's layer around `cell`, nearest cells first.
  bool floodFill(int cell, Qt::MouseButton button);
  // The brush of what lies on top of `cell` (a character, else an object, else the
  // terrain), whatever brush was chosen before.
  void pickBrushAt(int cell);

 private:
  bool paintCellsStep(const std::vector<int>& cells, Qt::MouseButton button);

  TrackDocument& document_;
  BrushPalette& palette_;
  Brush stroke_brush_;  // the brush of the stroke in progress
};

}  // namespace dv
