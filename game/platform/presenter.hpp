#pragma once
// Where a full-screen window's finished 640×480 picture goes: the shared screen in the game,
// a plain surface in tests and benchmarks.

#include <cstdint>
#include <memory>

#include "platform/surface.hpp"

namespace dv {

struct Size {
  int w = 0, h = 0;
  bool operator==(const Size&) const = default;
};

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
  // Shows the last presented picture again (the area was uncovered).
  virtual void repaint() {}
};

// A client area that is only a surface: `image()` holds the last presented picture.
class SurfacePresenter : public Presenter {
 public:
  SurfacePresenter(int width, int height) : image_(std::make_unique<Surface>(width, height)) {}
  Size clientSize() override { return {image_->width(), image_->height()}; }
  void present(const Surface& picture) override;
  const Surface& image() const { return *image_; }
  int presentCount() const { return presents_; }

 private:
  std::unique_ptr<Surface> image_;
  int presents_ = 0;
};

}  // namespace dv
