// Surface::decode for the SDL backend: SDL_image reads the picture.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/surface.hpp"

namespace dv {

std::unique_ptr<Surface> Surface::decode(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) throw std::runtime_error("picture: no data");
  // The reader points at the caller's bytes without copying them; IMG_Load_RW's 1 makes it close
  // the reader whether loading succeeds or fails, so nothing else frees rw.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* raw = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!raw) throw std::runtime_error(std::string("picture: ") + IMG_GetError());
  // ARGB8888 gives four bytes per pixel in the layout Surface rows hold; the decoded surface is
  // freed right after, whether conversion worked or not.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!argb) throw std::runtime_error(std::string("picture: ") + SDL_GetError());
  if (SDL_MUSTLOCK(argb)) {
    SDL_FreeSurface(argb);
    throw std::runtime_error("picture: surface needs locking");
  }
  std::unique_ptr<Surface> out;
  try {
    // Until out exists, argb has no other owner, so a throwing allocation must free it before
    // rethrowing.
    out = std::make_unique<Surface>(argb->w, argb->h);
  } catch (...) {
    SDL_FreeSurface(argb);
    throw;
  }
  const auto* src = static_cast<const std::uint8_t*>(argb->pixels);
  for (int y = 0; y < argb->h; ++y)
    std::memcpy(out->row(y), src + std::ptrdiff_t(y) * argb->pitch, std::size_t(argb->w) * 4);
  SDL_FreeSurface(argb);
  return out;
}

}  // namespace dv
