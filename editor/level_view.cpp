#include "level_view.hpp"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cstdlib>

namespace dv {

LevelView::LevelView(QWidget* parent) : QWidget(parent) {
  setFixedSize(kWidth, kHeight);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  // A click on the grid takes the keyboard from the name box, so that the brush keys that
  // follow choose brushes instead of typing into the name.
  setFocusPolicy(Qt::ClickFocus);
  tooltip_wait_.setSingleShot(true);
  tooltip_wait_.setInterval(kTooltipPauseMs);
  connect(&tooltip_wait_, &QTimer::timeout, this, &LevelView::showTooltip);
}

void LevelView::setPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

void LevelView::setRoute(const QList<QPoint>& route) {
  route_ = routeDrawing(route);
  if (route_shown_) update();
}

void LevelView::setRouteShown(bool shown) {
  if (shown == route_shown_) return;
  route_shown_ = shown;
  update();
}

int LevelView::palIndexAt(QPoint pos) {
  if (pos.x() < 0 || pos.y() < 0 || pos.x() >= kWidth || pos.y() >= kHeight) return -1;
  int row = kGridSide - 1;
  while (LevelPicture::shownRowTop(row) > pos.y()) --row;
  const int index = row * kGridSide + pos.x() / kPalWidth;
  return palRect(index).contains(pos) ? index : -1;
}

int LevelView::cellNear(QPoint pos) {
  const int column = std::clamp(pos.x() / kPalWidth, 0, kGridSide - 1);
  int row = kGridSide - 1;
  while (row > 0 && LevelPicture::shownRowTop(row) > pos.y()) --row;
  return row * kGridSide + column;
}

QRect LevelView::palRect(int index) {
  return QRect(index % kGridSide * kPalWidth, LevelPicture::shownRowTop(index / kGridSide),
               kPalWidth, kPalHeight);
}

void LevelView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (picture_.isNull()) {
    painter.fillRect(event->rect(), Qt::black);
  } else {
    painter.drawImage(event->rect(), picture_, event->rect());
  }
  if (route_shown_) paintRoute(painter, route_);
  if (hovered_ >= 0) {
    painter.setPen(
        QPen(QColor::fromRgb(kOutlineColour), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(palRect(hovered_).adjusted(1, 1, -1, -1));
  }
  if (rectangleActive()) {
    const QRect area = rectangleArea();
    painter.fillRect(area, QColor(255, 255, 0, kRectangleTint));
    painter.setPen(QPen(QColor::fromRgb(kOutlineColour), 2, Qt::DashLine));
    painter.drawRect(area.adjusted(1, 1, -1, -1));
  }
}

QRect LevelView::rectangleArea() const {
  return palRect(rectangle_from_).united(palRect(rectangle_to_));
}

void LevelView::enterMode(MouseMode mode, Qt::MouseButton button, QPoint pos, RectangleEnd end) {
  const MouseMode was = mode_;
  const Qt::MouseButton was_button = mode_button_;
  // Idle before anything is told, so that the listeners see the state as it now is.
  mode_ = MouseMode::kIdle;
  mode_button_ = Qt::NoButton;
  if (was == MouseMode::kStroke) emit strokeEnded();
  if (was == MouseMode::kRectangle) {
    update(rectangleArea());
    if (end == RectangleEnd::kReport)
      emit rectangleDrawn(rectangle_from_, rectangle_to_, was_button);
  }
  if (mode == MouseMode::kIdle) return;
  mode_ = mode;
  mode_button_ = button;
  if (mode == MouseMode::kStroke) {
    stroke_last_ = pos;
    stroke_painted_.reset();
    emit strokeStarted();
  } else {
    rectangle_from_ = rectangle_to_ = cellNear(pos);
    update(rectangleArea());
  }
}

void LevelView::startStroke(Qt::MouseButton button, QPoint pos, bool second_of_double_click) {
  enterMode(MouseMode::kStroke, button, pos);
  if (!second_of_double_click) {
    strokeTo(pos);
  } else if (const int index = palIndexAt(pos); index >= 0) {
    stroke_painted_.set(static_cast<std::size_t>(index));
  }
}

bool LevelView::startTool(QMouseEvent* event) {
  const Qt::KeyboardModifiers keys = event->modifiers();
  const QPoint pos = event->position().toPoint();
  const int index = palIndexAt(pos);
  if ((keys & Qt::AltModifier) || event->button() == Qt::MiddleButton) {
    if (index >= 0) emit pickRequested(index);
    return true;
  }
  if (keys & Qt::ControlModifier) {
    if (index >= 0) emit floodRequested(index, event->button());
    return true;
  }
  if (keys & Qt::ShiftModifier) {
    enterMode(MouseMode::kRectangle, event->button(), pos);
    return true;
  }
  return false;
}

void LevelView::moveRectangle(int to) {
  if (to == rectangle_to_) return;
  update(rectangleArea());
  rectangle_to_ = to;
  update(rectangleArea());
}

void LevelView::mousePressEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  restartTooltipWait(pos, true);
  // A second button during a stroke or a rectangle changes nothing.
  if (mode_ != MouseMode::kIdle || startTool(event)) return;
  // The second press of a double-click may come as a press: its cell was painted by the first.
  startStroke(event->button(), pos, event->flags().testFlag(Qt::MouseEventCreatedDoubleClick));
}

// A double-click's second press: a use of the tool its keys ask for, or a fresh stroke (the
// one the first press began ends) that paints nothing where it went down.
void LevelView::mouseDoubleClickEvent(QMouseEvent* event) {
  restartTooltipWait(event->position().toPoint(), true);
  switch (mode_) {
    case MouseMode::kRectangle:
      return;
    case MouseMode::kStroke:
      if (event->button() != mode_button_) return;
      break;
    case MouseMode::kIdle:
      if (startTool(event)) return;  // each press of a tool is a use of it
      break;
  }
  startStroke(event->button(), event->position().toPoint(), true);
}

void LevelView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  setHovered(palIndexAt(pos));
  restartTooltipWait(pos, event->buttons() != Qt::NoButton);
  if (mode_ == MouseMode::kIdle) return;
  // Let go where the view could not see it: a rectangle ends where it was last shown.
  const bool held = event->buttons().testFlag(mode_button_);
  if (mode_ == MouseMode::kRectangle) {
    moveRectangle(cellNear(pos));
  } else if (held) {
    strokeTo(pos);
  }
  if (!held) enterMode(MouseMode::kIdle);
}

void LevelView::mouseReleaseEvent(QMouseEvent* event) {
  if (mode_ == MouseMode::kIdle || event->button() != mode_button_) return;
  const QPoint pos = event->position().toPoint();
  if (mode_ == MouseMode::kRectangle) {
    moveRectangle(cellNear(pos));
  } else {
    strokeTo(pos);
  }
  enterMode(MouseMode::kIdle);
}

// Esc drops the rectangle being drawn: nothing is painted when the button is let go.
void LevelView::keyPressEvent(QKeyEvent* event) {
  if (rectangleActive() && event->key() == Qt::Key_Escape) {
    enterMode(MouseMode::kIdle, Qt::NoButton, {}, RectangleEnd::kDrop);
    return;
  }
  QWidget::keyPressEvent(event);
}

void LevelView::leaveEvent(QEvent* event) {
  setHovered(-1);
  tooltip_wait_.stop();
  QWidget::leaveEvent(event);
}

// Qt's own tooltip request comes after a shorter rest and also between the presses of a
// drag; the view shows its tooltip by its own wait instead.
bool LevelView::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) return true;
  return QWidget::event(event);
}

void LevelView::restartTooltipWait(QPoint pos, bool button_down) {
  if (QToolTip::isVisible()) QToolTip::hideText();
  tooltip_at_ = pos;
  if (button_down || strokeActive() || rectangleActive()) {
    tooltip_wait_.stop();
  } else {
    tooltip_wait_.start();
  }
}

void LevelView::showTooltip() {
  if (strokeActive() || rectangleActive() || toolTip().isEmpty()) return;
  QToolTip::showText(mapToGlobal(tooltip_at_), toolTip(), this);
}

void LevelView::strokeTo(QPoint to) {
  const QPoint from = stroke_last_;
  stroke_last_ = to;
  // One pixel at a time along the longer axis, so that no target the pointer crossed is
  // missed however fast it moved.
  const int steps = std::max({std::abs(to.x() - from.x()), std::abs(to.y() - from.y()), 1});
  for (int k = 0; k <= steps; ++k) {
    const QPoint at(from.x() + (to.x() - from.x()) * k / steps,
                    from.y() + (to.y() - from.y()) * k / steps);
    const int index = palIndexAt(at);
    if (index < 0 || stroke_painted_.test(static_cast<std::size_t>(index))) continue;
    stroke_painted_.set(static_cast<std::size_t>(index));
    emit palMouseDown(index, mode_button_);
    if (!strokeActive()) return;  // the handler ended the stroke
  }
}

void LevelView::setHovered(int index) {
  if (index == hovered_) return;
  if (hovered_ >= 0) update(palRect(hovered_));
  hovered_ = index;
  if (hovered_ >= 0) update(palRect(hovered_));
}

}  // namespace dv
