#pragma once
// The page's canvas as the game's screen: the 640×480 picture, of which only the changed
// rectangles are put onto the canvas. The page scales the canvas (CSS, pixelated, 4:3).

#include <vector>

#include "platform/presenter.hpp"

namespace dv {

class WebPresenter : public Presenter {
 public:
  WebPresenter();
  Size clientSize() override { return kPictureSize; }
  void present(const Surface& picture) override;
  void presentChanged(const Surface& picture, std::span<const Rect> changed) override;
  void repaint() override;

 private:
  void put(const Surface& picture, Rect r);
  std::vector<std::uint8_t> rgba_;  // the canvas's picture as RGBA, row after row
};

}  // namespace dv
