#include "platform/presenter.hpp"

#include "platform/letterbox.hpp"

namespace dv {

void SurfacePresenter::present(const Surface& picture) {
  Letterbox box({picture.width(), picture.height()}, clientSize());
  const PixelTarget out{image_->row(0), image_->pitch(), image_->width(), image_->height()};
  box.drawBars(out);
  box.draw(picture, {0, 0, picture.width(), picture.height()}, out);
  ++presents_;
}

}  // namespace dv
