// The found route drawn over the grid view: the player's path as lines through the middles
// of the cells it stands in, a mark where it starts, and every tenth step numbered. Where
// the player's cell jumps by more than one (a restart after a catch), the line breaks.
#pragma once

#include <QList>
#include <QPoint>
#include <QPolygon>

class QPainter;

namespace dv {

struct RouteDrawing {
  struct Number {
    int step = 0;  // steps taken when the player stands here
    QPoint at;     // the middle of the cell, in view pixels
  };
  QList<QPolygon> lines;  // each a run of neighbouring cells, in view pixels
  QList<Number> numbers;  // steps 10, 20, ... in order
  QPoint start;           // the middle of the first cell

  bool isEmpty() const { return lines.isEmpty(); }
};

// The drawing of `route` (cells as column, row; one per step) in the view's pixels.
RouteDrawing routeDrawing(const QList<QPoint>& route);

// The middle of the cell at column, row `cell` in the view's pixels.
QPoint routeCellMiddle(QPoint cell);

// Paints `drawing` with `painter` (in view pixels).
void paintRoute(QPainter& painter, const RouteDrawing& drawing);

}  // namespace dv
