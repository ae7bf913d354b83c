/*
 * Draws each presented picture into the presenter's own surface through a Letterbox, which is
 * rebuilt whenever the picture size or the surface size changes. present() marks the next draw as
 * whole and goes through presentChanged(). presentChanged() then paints the bars and the whole
 * picture, or only the given rectangles, and counts presents and drawn picture pixels.
 */
#include "platform/presenter.hpp"

#include "platform/letterbox.hpp"

namespace dv {

SurfacePresenter::SurfacePresenter(int width, int height)
    : image_(std::make_unique<Surface>(width, height)) {}

SurfacePresenter::~SurfacePresenter() = default;

void SurfacePresenter::present(const Surface& picture) {
  const Rect all{0, 0, picture.width(), picture.height()};
  whole_next_ = true;
  presentChanged(picture, {&all, 1});
}

void SurfacePresenter::presentChanged(const Surface& picture, std::span<const Rect> changed) {
  const Size size{picture.width(), picture.height()};
  // A new letterbox may place the picture differently, so anything drawn earlier is stale and the
  // whole area is drawn again.
  if (!box_ || !(box_->picture() == size) || !(box_->area() == clientSize())) {
    box_ = std::make_unique<Letterbox>(size, clientSize());
    whole_next_ = true;
  }
  const PixelTarget out{image_->row(0), image_->pitch(), image_->width(), image_->height()};
  last_drawn_ = 0;
  if (whole_next_) {
    box_->drawBars(out);
    box_->draw(picture, {0, 0, size.w, size.h}, out);
    last_drawn_ = long(size.w) * size.h;
  } else {
    for (const Rect& r : changed) {
      box_->draw(picture, r, out);
      last_drawn_ += long(r.w) * r.h;
    }
  }
  whole_next_ = false;
  ++presents_;
}

}  // namespace dv
