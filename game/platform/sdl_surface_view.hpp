#pragma once
// A Surface seen as an SDL_Surface over the same pixels (nothing copied), for the SDL calls
// that draw into a picture or read one. Lives no longer than the surface.

#include <SDL.h>

#include "platform/surface.hpp"

namespace dv {

class SdlSurfaceView {
 public:
  // Writing view: forgets the surface's key runs. Throws std::runtime_error when SDL cannot
  // make the view.
  explicit SdlSurfaceView(Surface& surface);
  // Reading view: the caller only reads through it.
  explicit SdlSurfaceView(const Surface& surface);
  ~SdlSurfaceView();
  SdlSurfaceView(const SdlSurfaceView&) = delete;
  SdlSurfaceView& operator=(const SdlSurfaceView&) = delete;

  SDL_Surface* get() const { return view_; }

 private:
  SDL_Surface* view_ = nullptr;
};

}  // namespace dv
