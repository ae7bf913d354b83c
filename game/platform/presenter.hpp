#pragma once
// Where a full-screen window's finished 640×480 picture goes: the shared screen in the game,
// a plain surface in tests and benchmarks.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "format/picture_size.hpp"
#include "platform/surface.hpp"

namespace dv {

class Letterbox;

struct Size {
  int w = 0, h = 0;
  bool operator==(const Size&) const = default;
};

// The game's picture.
inline constexpr Size kPictureSize{kPictureWidth, kPictureHeight};

class Presenter {
 public:
  virtual ~Presenter() = default;
  // Brings the client area up on screen (creating it when needed).
  virtual void show() {}
  // The native window id by which input events name the client area (0: none).
  virtual std::uint32_t nativeId() const { return 0; }
  // The client area in pixels.
  virtual Size clientSize() = 0;
  // Shows `picture` on the client area: pixel for pixel when the sizes agree, else in its own
  // shape at the largest factor that fits, centred, black around it (see Letterbox).
  virtual void present(const Surface& picture) = 0;
  // The same, where the caller vouches that `picture` differs from the picture presented last
  // only inside the rectangles `changed` (picture pixels): a window's first present after it
  // opened passes the whole picture. What the area then shows is what present() would show;
  // only the work differs. By default the whole picture is presented.
  virtual void presentChanged(const Surface& picture, std::span<const Rect> changed) {
    (void)changed;
    present(picture);
  }
  // Shows the last presented picture again (the area was uncovered).
  virtual void repaint() {}
};

// A client area that is only a surface: `image()` holds the last presented picture. A
// partial present draws only the changed rectangles (the whole area after show() or when the
// picture's size changed).
class SurfacePresenter : public Presenter {
 public:
  SurfacePresenter(int width, int height);
  ~SurfacePresenter() override;
  void show() override { whole_next_ = true; }
  Size clientSize() override { return {image_->width(), image_->height()}; }
  void present(const Surface& picture) override;
  void presentChanged(const Surface& picture, std::span<const Rect> changed) override;
  const Surface& image() const { return *image_; }
  int presentCount() const { return presents_; }
  // Picture pixels drawn by the last present (the rectangles' areas added up).
  long lastDrawnPixels() const { return last_drawn_; }

 private:
  std::unique_ptr<Surface> image_;
  std::unique_ptr<Letterbox> box_;
  bool whole_next_ = true;
  int presents_ = 0;
  long last_drawn_ = 0;
};

}  // namespace dv
