#include "level_view.hpp"

#include <QHelpEvent>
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
  tooltip_wait_.setSingleShot(true);
  tooltip_wait_.setInterval(kTooltipPauseMs);
  connect(&tooltip_wait_, &QTimer::timeout, this, &LevelView::showTooltip);
}

void LevelView::setPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

int LevelView::palIndexAt(QPoint pos) {
  if (pos.x() < 0 || pos.y() < 0 || pos.x() >= kWidth || pos.y() >= kHeight) return -1;
  int row = kGridSide - 1;
  while (LevelPicture::shownRowTop(row) > pos.y()) --row;
  const int index = row * kGridSide + pos.x() / kPalWidth;
  return palRect(index).contains(pos) ? index : -1;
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
  if (hovered_ >= 0) {
    painter.setPen(
        QPen(QColor::fromRgb(kOutlineColour), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(palRect(hovered_).adjusted(1, 1, -1, -1));
  }
}

void LevelView::mousePressEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  restartTooltipWait(pos, true);
  if (strokeActive()) return;  // a second button during a stroke changes nothing
  stroke_button_ = event->button();
  stroke_last_ = pos;
  stroke_painted_.reset();
  emit strokeStarted();
  // The second press of a double-click may come as a press: its cell was painted by the first.
  if (event->flags() & Qt::MouseEventCreatedDoubleClick) {
    if (palIndexAt(pos) >= 0) stroke_painted_.set(static_cast<std::size_t>(palIndexAt(pos)));
    return;
  }
  strokeTo(pos);
}

// The second press of a double-click paints nothing where it went down (the first press of
// the pair did), though dragging on from it paints the cells the pointer passes.
void LevelView::mouseDoubleClickEvent(QMouseEvent* event) {
  restartTooltipWait(event->position().toPoint(), true);
  if (strokeActive()) {
    if (event->button() != stroke_button_) return;
    emit strokeEnded();
  }
  const QPoint pos = event->position().toPoint();
  stroke_button_ = event->button();
  stroke_last_ = pos;
  stroke_painted_.reset();
  emit strokeStarted();
  if (palIndexAt(pos) >= 0) stroke_painted_.set(static_cast<std::size_t>(palIndexAt(pos)));
}

void LevelView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  setHovered(palIndexAt(pos));
  restartTooltipWait(pos, event->buttons() != Qt::NoButton);
  if (!strokeActive()) return;
  if (!(event->buttons() & stroke_button_)) {  // released where we could not see it
    stroke_button_ = Qt::NoButton;
    emit strokeEnded();
    return;
  }
  strokeTo(pos);
}

void LevelView::mouseReleaseEvent(QMouseEvent* event) {
  if (!strokeActive() || event->button() != stroke_button_) return;
  strokeTo(event->position().toPoint());
  stroke_button_ = Qt::NoButton;
  emit strokeEnded();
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
  if (button_down || strokeActive()) {
    tooltip_wait_.stop();
  } else {
    tooltip_wait_.start();
  }
}

void LevelView::showTooltip() {
  if (strokeActive() || toolTip().isEmpty()) return;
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
    emit palMouseDown(index, stroke_button_);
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
