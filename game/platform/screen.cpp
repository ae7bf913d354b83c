#include "platform/screen.hpp"

#include <SDL.h>

#include <stdexcept>

#include "platform/cursor.hpp"
#include "platform/pixel_ops.hpp"

namespace dv {

Screen::Screen(std::string caption) : caption_(std::move(caption)) {}

Screen::~Screen() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

void Screen::show() {
  if (!window_) {
    SDL_DisplayMode desktop{};
    int w = 640, h = 480;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) w = desktop.w, h = desktop.h;
    window_ = SDL_CreateWindow(caption_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                               h, SDL_WINDOW_BORDERLESS | SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (!window_) throw std::runtime_error(std::string("screen: ") + SDL_GetError());
    setBlankPointerWindow(SDL_GetWindowID(window_));
  }
  SDL_ShowWindow(window_);
  SDL_RaiseWindow(window_);
}

std::uint32_t Screen::nativeId() const {
  return window_ ? SDL_GetWindowID(window_) : 0;
}

Size Screen::setDisplayMode(int width, int height) {
  show();
  SDL_DisplayMode want{};
  want.w = width;
  want.h = height;
  SDL_DisplayMode got{};
  const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
  if (SDL_GetClosestDisplayMode(display, &want, &got) != nullptr &&
      SDL_SetWindowDisplayMode(window_, &got) == 0 &&
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) == 0) {
    return {got.w, got.h};
  }
  // No such mode: run full screen at the desktop's size; the picture is stretched to it.
  SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  return clientSize();
}

void Screen::ensureRenderer() {
  if (renderer_) return;
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) throw std::runtime_error(std::string("screen renderer: ") + SDL_GetError());
}

Size Screen::clientSize() {
  if (!window_) return {640, 480};
  ensureRenderer();
  Size s;
  if (SDL_GetRendererOutputSize(renderer_, &s.w, &s.h) != 0 || s.w < 1 || s.h < 1) {
    SDL_GetWindowSizeInPixels(window_, &s.w, &s.h);
  }
  return s;
}

void Screen::present(const Surface& picture) {
  show();
  const Size client = clientSize();
  if (!texture_ || !(texture_size_ == client)) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 client.w, client.h);
    if (!texture_) throw std::runtime_error(std::string("screen texture: ") + SDL_GetError());
    texture_size_ = client;
  }
  if (client.w == picture.width() && client.h == picture.height()) {
    SDL_UpdateTexture(texture_, nullptr, picture.row(0), picture.pitch());
  } else {
    if (!scaled_ || scaled_->width() != client.w || scaled_->height() != client.h) {
      scaled_ = std::make_unique<Surface>(client.w, client.h);
    }
    copyPixels(*scaled_, {0, 0, client.w, client.h}, picture,
               {0, 0, picture.width(), picture.height()});
    SDL_UpdateTexture(texture_, nullptr, scaled_->row(0), scaled_->pitch());
  }
  has_picture_ = true;
  repaint();
}

void Screen::repaint() {
  if (!renderer_) return;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (has_picture_ && texture_) SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

}  // namespace dv
