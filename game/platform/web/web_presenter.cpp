/*
 * Keeps a canvas-sized RGBA copy of the screen, starting black and opaque. Only the given
 * rectangles are converted into it, and each is handed to the glue; repaint resends the whole
 * copy.
 */
#include "web/web_presenter.hpp"

#include <algorithm>

#include "web/web_glue.hpp"

namespace dv {

WebPresenter::WebPresenter()
    : rgba_(std::size_t(kPictureSize.w) * std::size_t(kPictureSize.h) * 4, 0) {
  for (std::size_t i = 3; i < rgba_.size(); i += 4) rgba_[i] = 0xFF;
}

void WebPresenter::present(const Surface& picture) {
  put(picture, {0, 0, picture.width(), picture.height()});
}

void WebPresenter::presentChanged(const Surface& picture, std::span<const Rect> changed) {
  for (const Rect& r : changed) put(picture, r);
}

void WebPresenter::repaint() {
  dv_present_rect(rgba_.data(), kPictureSize.w, kPictureSize.h, 0, 0, kPictureSize.w,
                  kPictureSize.h);
}

void WebPresenter::put(const Surface& picture, Rect r) {
  // A picture of another size is shown from its top-left corner, cut to the canvas.
  const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  // Each rectangle is clamped to both picture and canvas: one at x -5 and width 20 covers columns
  // 0 to 15 when both are wider.
  const int x1 = std::min({r.x + r.w, picture.width(), kPictureSize.w});
  const int y1 = std::min({r.y + r.h, picture.height(), kPictureSize.h});
  // A rectangle that is empty or wholly outside sends nothing.
  if (x1 <= x0 || y1 <= y0) return;
  for (int y = y0; y < y1; ++y)
    argbToRgba(picture.row(y) + x0, &rgba_[(std::size_t(y) * kPictureSize.w + x0) * 4], x1 - x0);
  dv_present_rect(rgba_.data(), kPictureSize.w, kPictureSize.h, x0, y0, x1 - x0, y1 - y0);
}

}  // namespace dv
