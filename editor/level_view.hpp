// The grid view `level`: a black 640x510 area that shows the last picture it was given
// (and keeps it when covered and uncovered), and the 256 click targets `pal(0)` to `pal(255)`
// found by one hit test.
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

#include "level_picture.hpp"

namespace dv {

class LevelView : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = LevelPicture::kScrWidth;
  static constexpr int kHeight = LevelPicture::kShownHeight;
  // Click targets are the picture's cells, 40x30, standing 40 apart across and 32 apart down.
  static constexpr int kPalWidth = LevelPicture::kCellWidth;
  static constexpr int kPalHeight = LevelPicture::kCellHeight;
  static constexpr int kPalPitch = 32;

  explicit LevelView(QWidget* parent = nullptr);

  // Shows `picture` (640x510) from now on.
  void setPicture(const QImage& picture);
  const QImage& picture() const { return picture_; }

  // Index i of the target pal(i) at `pos` (view pixels), or -1 on the strip between two
  // rows of targets and outside the view.
  static int palIndexAt(QPoint pos);

 signals:
  // `pal_MouseDown`: a mouse button went down over pal(index).
  void palMouseDown(int index, Qt::MouseButton button);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QImage picture_;
};

}  // namespace dv
