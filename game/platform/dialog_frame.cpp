/*
 * Creates a hidden, always-on-top SDL window for a dialog, gives it an icon and a modal owner,
 * then shows and raises it. A process-wide list of open frames lets raiseDialogs bring every open
 * dialog up again. A frame refers to its window by SDL id, looked up on each use; destroying it
 * removes it from the list, destroys the window and hands focus back to the owner.
 */
#include "platform/dialog_frame.hpp"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/display_watch.hpp"
#include "platform/sdl_surface_view.hpp"

namespace dv {
namespace {

// A function-local static, built on first use; it holds raw pointers, each added by a frame's
// constructor and removed by its destructor.
std::vector<DialogFrame*>& openFrames() {
  static std::vector<DialogFrame*> frames;
  return frames;
}

}  // namespace

DialogFrame::DialogFrame(const std::string& caption, int width, int height, const Surface* icon,
                         std::uint32_t owner)
    : owner_(owner) {
  // Made hidden and given its owner before it is mapped, so that the window manager and the
  // X server see the final window with WM_TRANSIENT_FOR from the start.
  SDL_Window* window =
      SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                       height, SDL_WINDOW_HIDDEN | SDL_WINDOW_ALWAYS_ON_TOP);
  if (!window) throw std::runtime_error(std::string("dialog: ") + SDL_GetError());
  if (icon) {
    const SdlSurfaceView view(*icon);
    SDL_SetWindowIcon(window, view.get());
  }
  if (SDL_Window* parent = owner ? SDL_GetWindowFromID(owner) : nullptr) {
    SDL_SetWindowModalFor(window, parent);
  }
  // Fetched here so a window with no surface fails now; the window is destroyed by hand because a
  // throwing constructor runs no destructor.
  if (!SDL_GetWindowSurface(window)) {
    std::string why = SDL_GetError();
    SDL_DestroyWindow(window);
    throw std::runtime_error("dialog surface: " + why);
  }
  id_ = SDL_GetWindowID(window);
  // Added only after every step that can throw, so a failed construction leaves no pointer behind
  // in the list.
  openFrames().push_back(this);
  SDL_ShowWindow(window);
  raise();
}

DialogFrame::~DialogFrame() {
  std::erase(openFrames(), this);
  SDL_DestroyWindow(SDL_GetWindowFromID(id_));
  if (SDL_Window* parent = owner_ ? SDL_GetWindowFromID(owner_) : nullptr) {
    SDL_RaiseWindow(parent);
    SDL_SetWindowInputFocus(parent);
    // Called after the parent is raised, so the dialogs still open stay above it.
    raiseDialogs();
  }
}

std::uint32_t DialogFrame::nativeId() const {
  return id_;
}

void DialogFrame::raise() {
  if (SDL_Window* window = SDL_GetWindowFromID(id_)) SDL_RaiseWindow(window);
}

void DialogFrame::present(const Surface& picture) {
  SDL_Window* window = SDL_GetWindowFromID(id_);
  SDL_Surface* ws = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!ws) return;  // nothing to draw on; the next expose tries again
  // Only the overlap is copied: a 400×300 surface and a 420×280 picture give 400×280, and the rest
  // of the window keeps what it had.
  const int w = std::min(ws->w, picture.width()), h = std::min(ws->h, picture.height());
  SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ARGB8888, picture.row(0), picture.pitch(),
                    ws->format->format, ws->pixels, ws->pitch);
  SDL_UpdateWindowSurface(window);
  displayAnswered();
}

void raiseDialogs() {
  for (DialogFrame* f : openFrames()) f->raise();
}

}  // namespace dv
