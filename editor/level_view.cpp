#include "level_view.hpp"

#include <QMouseEvent>
#include <QPainter>

namespace dv {

LevelView::LevelView(QWidget* parent) : QWidget(parent) {
  setFixedSize(kWidth, kHeight);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void LevelView::setPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

int LevelView::palIndexAt(QPoint pos) {
  if (pos.x() < 0 || pos.y() < 0 || pos.x() >= kWidth || pos.y() >= kHeight) return -1;
  if (pos.y() % kPalPitch >= kPalHeight) return -1;
  return pos.y() / kPalPitch * 16 + pos.x() / kPalWidth;
}

void LevelView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (picture_.isNull()) {
    painter.fillRect(event->rect(), Qt::black);
    return;
  }
  painter.drawImage(event->rect(), picture_, event->rect());
}

void LevelView::mousePressEvent(QMouseEvent* event) {
  const int index = palIndexAt(event->position().toPoint());
  if (index >= 0) emit palMouseDown(index, event->button());
}

}  // namespace dv
