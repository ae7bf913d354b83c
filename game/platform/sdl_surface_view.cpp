/*
 * Wraps a Surface's pixel memory in an SDL_Surface without copying; both constructors share
 * wrap(), and the destructor frees only SDL's header.
 */
#include "platform/sdl_surface_view.hpp"

#include <stdexcept>
#include <string>

namespace dv {
namespace {

SDL_Surface* wrap(void* pixels, const Surface& s) {
  SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(pixels, s.width(), s.height(), 32,
                                                         s.pitch(), SDL_PIXELFORMAT_ARGB8888);
  if (!view) throw std::runtime_error(std::string("surface view: ") + SDL_GetError());
  return view;
}

}  // namespace

// row(0) on the non-const Surface drops its key runs, because the view may write.
SdlSurfaceView::SdlSurfaceView(Surface& surface) : view_(wrap(surface.row(0), surface)) {}

SdlSurfaceView::SdlSurfaceView(const Surface& surface)
    : view_(wrap(const_cast<std::uint32_t*>(surface.row(0)), surface)) {}

SdlSurfaceView::~SdlSurfaceView() {
  SDL_FreeSurface(view_);
}

}  // namespace dv
