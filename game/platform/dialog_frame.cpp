#include "platform/dialog_frame.hpp"

#include <SDL.h>

#include <stdexcept>

namespace dv {

DialogFrame::DialogFrame(const std::string& caption, int width, int height, const Surface* icon,
                         std::uint32_t owner)
    : owner_(owner) {
  window_ = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SHOWN);
  if (!window_) throw std::runtime_error(std::string("dialog: ") + SDL_GetError());
  if (icon) SDL_SetWindowIcon(window_, icon->nativeForReading());
  if (SDL_Window* parent = owner ? SDL_GetWindowFromID(owner) : nullptr) {
    SDL_SetWindowModalFor(window_, parent);  // a dialog of its owner to the window manager
  }
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_) {
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 width, height);
  }
  if (!renderer_ || !texture_) {
    std::string why = SDL_GetError();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    throw std::runtime_error("dialog renderer: " + why);
  }
  SDL_RaiseWindow(window_);
}

DialogFrame::~DialogFrame() {
  SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  if (SDL_Window* parent = owner_ ? SDL_GetWindowFromID(owner_) : nullptr) {
    SDL_RaiseWindow(parent);
    SDL_SetWindowInputFocus(parent);
  }
}

std::uint32_t DialogFrame::nativeId() const {
  return SDL_GetWindowID(window_);
}

void DialogFrame::present(const Surface& picture) {
  SDL_UpdateTexture(texture_, nullptr, picture.row(0), picture.pitch());
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

}  // namespace dv
