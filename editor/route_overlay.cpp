/*
 * Turns a route of cells into pixel lines and paints them. routeDrawing maps each cell to its
 * middle through routeCellMiddle, breaks the line wherever consecutive cells are not neighbours,
 * and numbers every tenth step. paintRoute draws the lines, then a disc at the start, then the
 * number labels over them.
 */
#include "route_overlay.hpp"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <cstdlib>

#include "level_picture.hpp"

namespace dv {

namespace {

constexpr int kStepsPerNumber = 10;

const QColor kLineColour(0, 230, 255, 210);
const QColor kNumberBack(0, 0, 0, 190);
const QColor kNumberText(255, 255, 255);

// Diagonal and same-cell steps count as neighbours, since each coordinate may differ by at most
// one.
bool neighbours(QPoint a, QPoint b) {
  return std::abs(a.x() - b.x()) <= 1 && std::abs(a.y() - b.y()) <= 1;
}

}  // namespace

QPoint routeCellMiddle(QPoint cell) {
  return QPoint(cell.x() * LevelPicture::kCellWidth + LevelPicture::kCellWidth / 2,
                LevelPicture::shownRowTop(cell.y()) + LevelPicture::kCellHeight / 2);
}

RouteDrawing routeDrawing(const QList<QPoint>& route) {
  RouteDrawing drawing;
  if (route.isEmpty()) return drawing;
  drawing.start = routeCellMiddle(route.front());
  QPolygon line;
  for (qsizetype step = 0; step < route.size(); ++step) {
    const QPoint middle = routeCellMiddle(route[step]);
    // Example: a step from (3,5) to (9,2) is not between neighbours, so the run so far is closed
    // and a new one starts at (9,2).
    if (step > 0 && !neighbours(route[step - 1], route[step])) {
      drawing.lines.append(line);
      line.clear();
    }
    // A step that stays in its cell adds no corner to the line.
    if (line.isEmpty() || line.back() != middle) line.append(middle);
    // Step 0 is marked by the start disc instead of a number; a step spent standing still is
    // numbered too.
    if (step > 0 && step % kStepsPerNumber == 0)
      drawing.numbers.append({static_cast<int>(step), middle});
  }
  drawing.lines.append(line);
  return drawing;
}

void paintRoute(QPainter& painter, const RouteDrawing& drawing) {
  if (drawing.isEmpty()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(kLineColour, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  for (const QPolygon& line : drawing.lines) {
    // A run of one cell becomes a round dot under the round-capped pen.
    if (line.size() == 1) {
      painter.drawPoint(line.front());
    } else {
      painter.drawPolyline(line);
    }
  }
  painter.setBrush(kLineColour);
  painter.drawEllipse(drawing.start, 6, 6);

  QFont font = painter.font();
  font.setPixelSize(11);
  font.setBold(true);
  painter.setFont(font);
  const QFontMetrics metrics(font);
  for (const RouteDrawing::Number& number : drawing.numbers) {
    const QString text = QString::number(number.step);
    QRect box(0, 0, metrics.horizontalAdvance(text) + 6, metrics.height() + 2);
    box.moveCenter(number.at);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kNumberBack);
    painter.drawRoundedRect(box, 3, 3);
    painter.setPen(kNumberText);
    painter.drawText(box, Qt::AlignCenter, text);
  }
  painter.restore();
}

}  // namespace dv
