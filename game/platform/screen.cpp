/*
 * Drives the single SDL window: it creates the window hidden and switches it between window mode,
 * SDL full screen and a bare borderless window that covers the display. It also presents pictures
 * through the window surface. presentChanged() keeps the last picture in last_, checks the
 * caller's candidate blocks against it and copies the differing blocks into last_. send() then
 * letterboxes those blocks onto the window surface, directly or through staged_ and
 * SDL_ConvertPixels, and updates only those rectangles. whole_next_ is set by window creation,
 * show, mode changes, a new surface or size, and a new letterbox; each send clears it.
 */
#include "platform/screen.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "format/picture_size.hpp"
#include "platform/changed_area.hpp"
#include "platform/cursor.hpp"
#include "platform/dialog_frame.hpp"
#include "platform/display_watch.hpp"
#include "platform/letterbox.hpp"
#include "platform/pixel_ops.hpp"
#include "platform/window_fit.hpp"
#include "platform/window_manager.hpp"

namespace dv {
namespace {

// A Wayland compositor never switches its output's mode for a client: SDL only pretends, by
// scaling the window to the output out of shape. There the picture keeps its shape on the
// desktop-sized window instead.
bool modesArePretended() {
  // With no current video driver the answer is false, so real mode switches are attempted.
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "wayland") == 0;
}

// Compares w pixels of each row from y to y+h-1, at 4 bytes per pixel; the caller keeps the block
// inside both surfaces.
bool blockDiffers(const Surface& a, const Surface& b, int x, int y, int w, int h) {
  for (int r = y; r < y + h; ++r) {
    if (std::memcmp(a.row(r) + x, b.row(r) + x, std::size_t(w) * 4) != 0) return true;
  }
  return false;
}

// Converts the rectangle `r` of `frame` into the window surface's pixel layout.
void copyRect(SDL_Surface* ws, const Surface& frame, const SDL_Rect& r) {
  // The source is the frame's 32-bit pixels; the destination offset uses the window surface's own
  // pitch and bytes per pixel, because its layout may differ.
  const auto* src = reinterpret_cast<const std::uint8_t*>(frame.row(r.y) + r.x);
  auto* dst = static_cast<std::uint8_t*>(ws->pixels) + std::ptrdiff_t(r.y) * ws->pitch +
              std::ptrdiff_t(r.x) * ws->format->BytesPerPixel;
  SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_ARGB8888, src, frame.pitch(), ws->format->format, dst,
                    ws->pitch);
}

}  // namespace

Screen::Screen(std::string caption) : caption_(std::move(caption)) {}

Screen::~Screen() {
  if (window_) SDL_DestroyWindow(window_);
}

void Screen::ensureWindow() {
  // Every entry point that needs the window calls this first; later calls do nothing.
  if (window_) return;
  if (windowed_) {
    // window_ is still null here, so the fit ignores the frame; show() sizes the window again once
    // the frame is known.
    const Size s = windowSize();
    window_ = SDL_CreateWindow(caption_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               s.w, s.h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  } else {
    SDL_DisplayMode desktop{};
    // The window falls back to 640×480 when the desktop mode cannot be read.
    int w = kPictureWidth, h = kPictureHeight;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) w = desktop.w, h = desktop.h;
    // The window is made hidden at (0, 0) at the desktop's size; show() or setDisplayMode() later
    // chooses between SDL full screen and covering the display bare.
    window_ =
        SDL_CreateWindow(caption_.c_str(), 0, 0, w, h, SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
  }
  if (!window_) throw std::runtime_error(std::string("screen: ") + SDL_GetError());
  setBlankPointerWindow(SDL_GetWindowID(window_));
  whole_next_ = true;
}

Size Screen::windowSize() const {
  const int display = displayIndex();
  // The usable bounds leave out panels; when SDL cannot give them, the whole desktop mode is used,
  // and failing that a 640×480 area at the origin.
  SDL_Rect usable{0, 0, kPictureWidth, kPictureHeight};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) {
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(display, &desktop) == 0) usable = {0, 0, desktop.w, desktop.h};
  }
  int top = 0, left = 0, bottom = 0, right = 0;
  Size frame;
  // Borders count only once the window exists and SDL reports them; until then the frame stays
  // 0×0.
  if (window_ && SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0)
    frame = {left + right, top + bottom};
  return windowFit(kPictureSize, {usable.x, usable.y, usable.w, usable.h}, frame);
}

void Screen::placeWindow() {
  const Size s = windowSize();
  const int display = displayIndex();
  SDL_SetWindowSize(window_, s.w, s.h);
  // Centres the window on the display it is on now, not on display 0.
  SDL_SetWindowPosition(window_, int(SDL_WINDOWPOS_CENTERED_DISPLAY(display)),
                        int(SDL_WINDOWPOS_CENTERED_DISPLAY(display)));
}

void Screen::raiseIfShown() {
  // A hidden window is not raised, so mode switches never bring it up before show().
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) == 0) return;
  SDL_RaiseWindow(window_);
  raiseDialogs();
}

void Screen::setWindowMode() {
  windowed_ = true;
  bare_ = false;
  // Before the window exists only the flags change, and ensureWindow() will then make a decorated,
  // resizable window.
  if (!window_) return;
  SDL_SetWindowFullscreen(window_, 0);
  SDL_SetWindowBordered(window_, SDL_TRUE);
  SDL_SetWindowResizable(window_, SDL_TRUE);
  // player_place_ is never cleared, so every later return to window mode goes back to the place
  // saved last.
  if (player_place_) {
    SDL_SetWindowSize(window_, player_place_->w, player_place_->h);
    SDL_SetWindowPosition(window_, player_place_->x, player_place_->y);
  } else {
    placeWindow();
  }
  whole_next_ = true;
  raiseIfShown();
}

void Screen::show() {
  ensureWindow();
  if (windowed_) {
    SDL_ShowWindow(window_);
    // Once on screen the window's frame is known: the size is chosen again with it.
    if (!framed_) {
      framed_ = true;
      const Size want = windowSize();
      int w = 0, h = 0;
      SDL_GetWindowSize(window_, &w, &h);
      // The window is resized and centred again only when the frame changes the fit, so a window
      // that already fits stays where it is.
      if (!(want == Size{w, h})) placeWindow();
    }
  } else if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) == 0 && !bare_) {
    // Full screen, but neither in SDL's full-screen mode nor bare yet: with no window manager, the
    // borderless window at the desktop's size already covers the display.
    if (withoutWindowManager(window_)) {
      bare_ = true;
    } else {
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
  }
  SDL_ShowWindow(window_);
  SDL_RaiseWindow(window_);
  raiseDialogs();
  // Whatever the display showed before, the next present repaints the whole area.
  whole_next_ = true;
}

std::uint32_t Screen::nativeId() const {
  return window_ ? SDL_GetWindowID(window_) : 0;
}

int Screen::displayIndex() const {
  // An error index from SDL (negative) is clamped to display 0.
  return window_ ? std::max(SDL_GetWindowDisplayIndex(window_), 0) : 0;
}

Size Screen::setDisplayMode(int width, int height) {
  ensureWindow();
  // Only a switch out of window mode saves the player's place, and only when the window is on
  // screen; a hidden window keeps any place saved earlier.
  if (windowed_) {
    windowed_ = false;
    if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) != 0) {
      Rect place;
      SDL_GetWindowPosition(window_, &place.x, &place.y);
      SDL_GetWindowSize(window_, &place.w, &place.h);
      player_place_ = place;
    }
    SDL_SetWindowResizable(window_, SDL_FALSE);
    SDL_SetWindowBordered(window_, SDL_FALSE);
  }
  const Size got = enterFullScreen(width, height);
  raiseIfShown();
  return got;
}

Size Screen::enterFullScreen(int width, int height) {
  SDL_DisplayMode want{};
  want.w = width;
  want.h = height;
  SDL_DisplayMode got{};
  const int display = displayIndex();
  // Any mode switch leaves the surface's contents unknown.
  whole_next_ = true;
  SDL_DisplayMode desktop{};
  // Example: asking for 640×480 on a 1920×1080 display that offers 640×480 skips this branch; only
  // when the closest mode equals the desktop size and no window manager runs does the window cover
  // the display bare.
  if (SDL_GetClosestDisplayMode(display, &want, &got) != nullptr &&
      SDL_GetDesktopDisplayMode(display, &desktop) == 0 && got.w == desktop.w &&
      got.h == desktop.h && withoutWindowManager(window_)) {
    // The display already has that size and nobody manages windows: the borderless window
    // of the display's size at (0, 0) covers it as it is.
    bare_ = true;
    // Leaves any earlier SDL full screen, so the display keeps its desktop mode.
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowPosition(window_, 0, 0);
    SDL_SetWindowSize(window_, desktop.w, desktop.h);
    return clientSize();
  }
  bare_ = false;
  // On Wayland the mode switch is skipped, and the code falls through to desktop full screen,
  // where the picture keeps its shape.
  if (!modesArePretended() && SDL_GetClosestDisplayMode(display, &want, &got) != nullptr &&
      SDL_SetWindowDisplayMode(window_, &got) == 0 &&
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) == 0) {
    // Returns the mode SDL picked, which may differ from width × height.
    return {got.w, got.h};
  }
  // No such mode: run full screen at the desktop's size; the picture keeps its shape on it.
  SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  // Ends here when there is no close mode, or when SDL refuses the mode or full screen.
  return clientSize();
}

Size Screen::clientSize() {
  // Before the window exists, and when SDL reports an empty size, the picture's own size is
  // returned, so callers never see a zero size.
  if (!window_) return kPictureSize;
  Size s;
  // This is the size in pixels, not in window units; the two differ on scaled displays.
  SDL_GetWindowSizeInPixels(window_, &s.w, &s.h);
  if (s.w < 1 || s.h < 1) return kPictureSize;
  return s;
}

SDL_Surface* Screen::target() {
  ensureWindow();
  SDL_Surface* ws = SDL_GetWindowSurface(window_);
  if (!ws) throw std::runtime_error(std::string("screen surface: ") + SDL_GetError());
  // A new surface (the window changed size) holds nothing of ours yet.
  if (ws != target_ || !(target_size_ == Size{ws->w, ws->h})) {
    target_ = ws;
    target_size_ = {ws->w, ws->h};
    whole_next_ = true;
  }
  return ws;
}

void Screen::send(SDL_Surface* ws, const Surface& picture, const std::vector<Rect>& changed) {
  const Size picture_size{picture.width(), picture.height()};
  // A new picture size or surface size places the picture anew, so everything is drawn again.
  if (!box_ || !(box_->picture() == picture_size) || !(box_->area() == target_size_)) {
    box_ = std::make_unique<Letterbox>(picture_size, target_size_);
    whole_next_ = true;
  }
  // 32-bit pixels with the colour in the low three bytes take the picture directly; any other
  // layout gets it through a surface of the window's size and SDL's conversion.
  const bool direct =
      ws->format->BytesPerPixel == 4 && (ws->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                                         ws->format->format == SDL_PIXELFORMAT_RGB888);
  // staged_ is dropped for direct layouts and made again only when the window's size changes.
  if (direct) {
    staged_.reset();
  } else if (!staged_ || staged_->width() != ws->w || staged_->height() != ws->h) {
    staged_ = std::make_unique<Surface>(ws->w, ws->h);
  }
  PixelTarget out;
  if (direct) {
    out = {static_cast<std::uint32_t*>(ws->pixels), ws->pitch, ws->w, ws->h};
  } else {
    out = {staged_->row(0), staged_->pitch(), ws->w, ws->h};
  }
  // locked records whether an unlock is owed at the end.
  const bool locked = SDL_MUSTLOCK(ws) && SDL_LockSurface(ws) == 0;
  std::vector<SDL_Rect> rects;
  long pixels = 0;
  if (whole_next_) {
    box_->drawBars(out);
    box_->draw(picture, {0, 0, picture.width(), picture.height()}, out);
    // The whole client area, bars included, is sent as one update rectangle.
    rects.push_back({0, 0, ws->w, ws->h});
  } else {
    for (const Rect& c : changed) {
      // draw() returns the client rectangle it covered; a rectangle of width 0 is not sent.
      const Rect r = box_->draw(picture, c, out);
      if (r.w > 0) rects.push_back({r.x, r.y, r.w, r.h});
    }
  }
  if (!direct) {
    // Only the touched rectangles are converted from staged_ into the window's pixel layout.
    for (const SDL_Rect& r : rects) copyRect(ws, *staged_, r);
  }
  if (locked) SDL_UnlockSurface(ws);
  // These are client pixels after scaling, whereas SurfacePresenter counts picture pixels.
  for (const SDL_Rect& r : rects) pixels += long(r.w) * r.h;
  if (whole_next_) {
    SDL_UpdateWindowSurface(window_);
  } else if (!rects.empty()) {
    // When no block changed, no update call is made, and last_update_ records zero rectangles.
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size()));
  }
  last_update_ = {int(rects.size()), pixels};
  whole_next_ = false;
  displayAnswered();
}

void Screen::present(const Surface& picture) {
  const Rect all{0, 0, picture.width(), picture.height()};
  // present() does not force a whole update: it offers the whole picture as the candidate, so only
  // blocks that differ from last_ are sent.
  presentChanged(picture, {&all, 1});
}

void Screen::presentChanged(const Surface& picture, std::span<const Rect> changed) {
  // target() runs first because a new window surface sets whole_next_ before the choice below is
  // made.
  SDL_Surface* ws = target();
  const Rect all{0, 0, picture.width(), picture.height()};
  // A first picture, or a picture of a new size, has nothing to compare against.
  if (!last_ || last_->width() != picture.width() || last_->height() != picture.height()) {
    last_ = std::make_unique<Surface>(picture.width(), picture.height());
    whole_next_ = true;
  }
  std::vector<Rect> rects;
  if (whole_next_) {
    rects.push_back(all);
  } else {
    // The candidate rectangles are marked on a block grid; changedBlocks() keeps only the blocks
    // whose pixels really differ.
    ChangedArea candidates(picture.width(), picture.height());
    for (const Rect& r : changed) candidates.add(r);
    rects = changedBlocks(picture, candidates);
  }
  // last_ is updated before send(), so repaint() and the next comparison see this picture; every
  // rectangle lies inside both equally sized surfaces.
  for (const Rect& r : rects) copyPixels(*last_, r, picture, r);
  send(ws, picture, rects);
}

std::vector<Rect> Screen::changedBlocks(const Surface& picture,
                                        const ChangedArea& candidates) const {
  // The candidate blocks that differ from the last picture, joined along each band of blocks.
  constexpr int kBlockW = ChangedArea::kBlockW, kBlockH = ChangedArea::kBlockH;
  std::vector<Rect> rects;
  if (candidates.empty()) return rects;
  for (int by = 0; by < candidates.rows(); ++by) {
    const int y = by * kBlockH;
    // The last band and the last column are partial when the picture size is not a whole number of
    // blocks.
    const int h = std::min(kBlockH, picture.height() - y);
    int run_x = -1;
    // bx runs one past the last column, so a run that reaches the right edge is closed there.
    for (int bx = 0; bx <= candidates.columns(); ++bx) {
      const int x = bx * kBlockW;
      const bool dirty =
          bx < candidates.columns() && candidates.marked(bx, by) &&
          blockDiffers(picture, *last_, x, y, std::min(kBlockW, picture.width() - x), h);
      if (dirty && run_x < 0) run_x = x;
      if (!dirty && run_x >= 0) {
        // The run ends at x, clamped to the picture's width; with blocks of width W, dirty blocks
        // 2 to 4 give run_x = 2W and a width of 3W.
        rects.push_back({run_x, y, std::min(x, picture.width()) - run_x, h});
        run_x = -1;
      }
    }
  }
  return rects;
}

void Screen::repaint() {
  // There is nothing to repaint before the window exists or before the first present.
  if (!window_ || !last_) return;
  SDL_Surface* ws = target();
  whole_next_ = true;
  // whole_next_ makes send() redraw all of last_, so the empty list is never read.
  send(ws, *last_, {});
}

}  // namespace dv
