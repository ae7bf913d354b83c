// The grid view `level`: a black 640x510 area that shows the last picture it was given
// (and keeps it when covered and uncovered), and the 256 click targets `pal(0)` to `pal(255)`
// found by one hit test. A press and the drag that follows it make one stroke; the target
// under the pointer is outlined. Targets, outline and tiles share one geometry (palRect).
// The tooltip comes only when the pointer rests with no button down.
#pragma once

#include <QImage>
#include <QPoint>
#include <QTimer>
#include <QWidget>
#include <bitset>

#include "level_picture.hpp"

namespace dv {

class LevelView : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = LevelPicture::kScrWidth;
  static constexpr int kHeight = LevelPicture::kShownHeight;
  // Click targets are 40x30, at the top of the tiles of the shown picture; the one or two
  // rows left below a target (where the stretched picture repeats a row) belong to none.
  static constexpr int kPalWidth = LevelPicture::kCellWidth;
  static constexpr int kPalHeight = LevelPicture::kCellHeight;
  static constexpr QRgb kOutlineColour = 0xFFFFFF00u;
  // The tooltip comes only after the pointer has rested this long with no button down.
  static constexpr int kTooltipPauseMs = 1200;

  explicit LevelView(QWidget* parent = nullptr);

  // Shows `picture` (640x510) from now on.
  void setPicture(const QImage& picture);
  const QImage& picture() const { return picture_; }

  // Index i of the target pal(i) at `pos` (view pixels), or -1 on the strip between two
  // rows of targets and outside the view.
  static int palIndexAt(QPoint pos);
  // The target pal(index) in view pixels: the top 40x30 of its tile.
  static QRect palRect(int index);
  // The target outlined now (under the pointer), or -1.
  int hoveredIndex() const { return hovered_; }
  bool strokeActive() const { return stroke_button_ != Qt::NoButton; }

 signals:
  // `pal_MouseDown`: a mouse button went down over pal(index), or the pointer entered
  // pal(index) for the first time in a stroke with that button held.
  void palMouseDown(int index, Qt::MouseButton button);
  // A button went down over the view; every palMouseDown until strokeEnded belongs to it.
  void strokeStarted();
  void strokeEnded();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // Paints, within the stroke, every target on the segment from the last pointer place to
  // `to` that the stroke has not painted yet.
  void strokeTo(QPoint to);
  void setHovered(int index);
  // The pointer moved or a button went down: any tooltip goes, and with no button down the
  // wait for the next one starts again.
  void restartTooltipWait(QPoint pos, bool button_down);
  void showTooltip();

  QImage picture_;
  int hovered_ = -1;
  Qt::MouseButton stroke_button_ = Qt::NoButton;
  QPoint stroke_last_;
  std::bitset<256> stroke_painted_;  // each target is painted at most once per stroke
  QTimer tooltip_wait_;
  QPoint tooltip_at_;
};

}  // namespace dv
