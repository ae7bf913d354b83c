#include "platform/presenter.hpp"

#include "platform/pixel_ops.hpp"

namespace dv {

void SurfacePresenter::present(const Surface& picture) {
  copyPixels(*image_, {0, 0, image_->width(), image_->height()}, picture,
             {0, 0, picture.width(), picture.height()});
  ++presents_;
}

}  // namespace dv
