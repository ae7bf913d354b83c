#include "platform/window_fit.hpp"

#include <algorithm>

#include "platform/letterbox.hpp"

namespace dv {

// For example, a 640×480 picture, 1920×1080 usable and no frame give factor min(3, 2) = 2, so
// 1280×960.
Size windowFit(Size picture, Rect usable, Size frame) {
  const Size room{std::max(usable.w - frame.w, 1), std::max(usable.h - frame.h, 1)};
  if (picture.w < 1 || picture.h < 1) return {1, 1};
  const int factor = std::min(room.w / picture.w, room.h / picture.h);
  if (factor >= 1) return {picture.w * factor, picture.h * factor};
  // Factor 0: the room is smaller than the picture, so fitPicture scales its shape down.
  const Rect placed = fitPicture(picture, room);
  return {std::max(placed.w, 1), std::max(placed.h, 1)};
}

}  // namespace dv
