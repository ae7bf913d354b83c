// The grid view `level`: a black 640x510 area that shows the last picture it was given
// (and keeps it when covered and uncovered), and the 256 click targets `pal(0)` to `pal(255)`
// found by one hit test. A press and the drag that follows it make one stroke; the target
// under the pointer is outlined. Targets, outline and tiles share one geometry (palRect).
// The tooltip comes only when the pointer rests with no button down.
// A press with a key held asks for a tool instead of a stroke: Alt (or the middle button
// alone) for the picker, Ctrl for a flood fill, Shift for a rectangle, which is drawn from the
// press to the pointer while the button is held and reported when it is let go (Esc drops it).
// Over the picture it can draw a route (route_overlay.hpp) while that is switched on.
#pragma once

#include <QImage>
#include <QPoint>
#include <QTimer>
#include <QWidget>
#include <bitset>

#include "level_picture.hpp"
#include "route_overlay.hpp"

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
  // Opacity (0 to 255) of the yellow laid over the cells of a rectangle being drawn.
  static constexpr int kRectangleTint = 90;

  explicit LevelView(QWidget* parent = nullptr);

  // Shows `picture` (640x510) from now on.
  void setPicture(const QImage& picture);
  const QImage& picture() const { return picture_; }

  // The route drawn over the picture while shown (cells as column, row; one per step); an
  // empty one draws nothing.
  void setRoute(const QList<QPoint>& route);
  void setRouteShown(bool shown);
  const RouteDrawing& route() const { return route_; }
  bool routeShown() const { return route_shown_; }

  // Index i of the target pal(i) at `pos` (view pixels), or -1 on the strip between two
  // rows of targets and outside the view.
  static int palIndexAt(QPoint pos);
  // The target pal(index) in view pixels: the top 40x30 of its tile.
  static QRect palRect(int index);
  // The target outlined now (under the pointer), or -1.
  int hoveredIndex() const { return hovered_; }
  bool strokeActive() const { return mode_ == MouseMode::kStroke; }
  bool rectangleActive() const { return mode_ == MouseMode::kRectangle; }
  // The cell nearest to `pos`: the cell of a target, the row above for the strip below it,
  // the nearest edge cell outside the view.
  static int cellNear(QPoint pos);
  // The corners of the rectangle being drawn (press cell, pointer cell); -1 for none.
  int rectangleFrom() const { return rectangleActive() ? rectangle_from_ : -1; }
  int rectangleTo() const { return rectangleActive() ? rectangle_to_ : -1; }

 signals:
  // `pal_MouseDown`: a mouse button went down over pal(index), or the pointer entered
  // pal(index) for the first time in a stroke with that button held.
  void palMouseDown(int index, Qt::MouseButton button);
  // A button went down over the view; every palMouseDown until strokeEnded belongs to it.
  void strokeStarted();
  void strokeEnded();
  // The picker: the middle button alone, or any button with Alt, went down over pal(index).
  void pickRequested(int index);
  // A flood fill: a button went down with Ctrl over pal(index).
  void floodRequested(int index, Qt::MouseButton button);
  // A rectangle: pressed with Shift on the cell `from`, let go over the cell `to`.
  void rectangleDrawn(int from, int to, Qt::MouseButton button);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // What the held button is doing. The picker and the flood fill act on their press and
  // leave the view idle; every other press that goes down while a stroke or a rectangle is
  // held changes nothing.
  enum class MouseMode { kIdle, kStroke, kRectangle };
  // How a rectangle ends: reported as drawn, or dropped (Esc).
  enum class RectangleEnd { kReport, kDrop };
  // The one place the mode changes. Ends what is held (a stroke with strokeEnded, a rectangle
  // reported or dropped as `end` says) and starts `mode` with `button` down at `pos`: a
  // stroke with strokeStarted and nothing painted yet, a rectangle on the cell nearest `pos`.
  void enterMode(MouseMode mode, Qt::MouseButton button = Qt::NoButton, QPoint pos = {},
                 RectangleEnd end = RectangleEnd::kReport);
  // A new stroke from a press at `pos`. The second press of a double-click paints nothing
  // where it went down (the first press of the pair did), though dragging on from it paints
  // the cells the pointer passes.
  void startStroke(Qt::MouseButton button, QPoint pos, bool second_of_double_click);
  // Paints, within the stroke, every target on the segment from the last pointer place to
  // `to` that the stroke has not painted yet.
  void strokeTo(QPoint to);
  void setHovered(int index);
  // A press that asks for a tool (see the class comment): handled here, true. False for a
  // plain press, which starts a stroke.
  bool startTool(QMouseEvent* event);
  void moveRectangle(int to);
  QRect rectangleArea() const;
  // The pointer moved or a button went down: any tooltip goes, and with no button down the
  // wait for the next one starts again.
  void restartTooltipWait(QPoint pos, bool button_down);
  void showTooltip();

  QImage picture_;
  RouteDrawing route_;
  bool route_shown_ = false;
  int hovered_ = -1;
  MouseMode mode_ = MouseMode::kIdle;
  Qt::MouseButton mode_button_ = Qt::NoButton;  // the button of the stroke or the rectangle
  QPoint stroke_last_;
  std::bitset<256> stroke_painted_;  // each target is painted at most once per stroke
  int rectangle_from_ = 0;
  int rectangle_to_ = 0;
  QTimer tooltip_wait_;
  QPoint tooltip_at_;
};

}  // namespace dv
