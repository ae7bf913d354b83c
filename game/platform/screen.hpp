#pragma once
// The one window that the intro, the menu and the game share, with a blank pointer: full
// screen and borderless, or (in window mode) a normal decorated, resizable window. The open
// full-screen window presents its 640×480 picture into it.
//
// The picture goes to the display through the window's own pixel surface, copied on the CPU
// (no OpenGL context is ever made); on a client area of another size it keeps its shape,
// scaled by the largest factor that fits, centred, black around it (see Letterbox). A present
// sends the display only the parts of the picture that differ from the one presented before
// it (among the parts its caller says may have changed); the window shows exactly what a
// whole-frame copy would show.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/presenter.hpp"

struct SDL_Window;
struct SDL_Surface;

namespace dv {

class ChangedArea;
class Letterbox;

class Screen : public Presenter {
 public:
  explicit Screen(std::string caption);
  ~Screen() override;
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // Creates the window when it does not exist yet, shows it and raises it, keeping the open
  // dialogs above it. A full-screen window calls it when it opens or is maximised; presenting
  // never shows or raises. Throws std::runtime_error when SDL cannot make a window.
  void show() override;
  bool exists() const { return window_ != nullptr; }
  // The native id by which events name this window (0 before the window exists).
  std::uint32_t nativeId() const override;
  // The index of the display the window is on (0 before the window exists or when the
  // display cannot be told).
  int displayIndex() const;
  // Runs the window full screen in the display mode closest to width × height (the desktop's
  // own size when the display offers nothing close). Creates the window hidden when needed
  // and does not show it: the first show() puts it on screen once, already full screen.
  // Returns the size it got. Leaves window mode.
  Size setDisplayMode(int width, int height);
  // Window mode: leaves full screen (the display gets its own mode back) and becomes a normal
  // window, decorated and resizable, its client area the largest whole multiple of 640×480
  // that fits the display's usable area with the window's frame (see windowFit), centred on
  // the display. Before the window exists this only chooses how it will be made.
  void setWindowMode();
  bool windowed() const { return windowed_; }

  Size clientSize() override;
  // Copies `picture` to the client area (letterboxed when the sizes differ) and updates the
  // display where the picture changed; the whole area after show(), a repaint or a change of
  // the window's size. Throws std::runtime_error when the window has no pixel surface.
  void present(const Surface& picture) override;
  // The same, comparing and sending only the blocks that `changed` touches.
  void presentChanged(const Surface& picture, std::span<const Rect> changed) override;
  // Sends the last presented picture to the display again (after the window was uncovered).
  void repaint() override;

  // What the last present() or repaint() sent to the display, in client pixels.
  struct Update {
    int rects = 0;
    long pixels = 0;
  };
  Update lastUpdate() const { return last_update_; }

 private:
  void ensureWindow();
  // setDisplayMode's switch, on a window that is not in window mode.
  Size enterFullScreen(int width, int height);
  // The client size windowFit gives on the window's display (its frame when known).
  Size windowSize() const;
  // Sizes the window as windowSize() says and centres it on its display.
  void placeWindow();
  // Raises the window and the dialogs above it when it is on screen.
  void raiseIfShown();
  SDL_Surface* target();
  // The blocks of `picture` marked in `candidates` that differ from last_.
  std::vector<Rect> changedBlocks(const Surface& picture, const ChangedArea& candidates) const;
  // Draws the parts `changed` of `picture` (all of the area, bars included, when whole_next_)
  // onto the window surface and sends them to the display.
  void send(SDL_Surface* ws, const Surface& picture, const std::vector<Rect>& changed);

  std::string caption_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* target_ = nullptr;  // the window surface the display last got from us
  Size target_size_;
  std::unique_ptr<Surface> last_;    // the picture last presented, at its own size
  std::unique_ptr<Letterbox> box_;   // the picture's place and scale on the client area
  std::unique_ptr<Surface> staged_;  // the client area, for window surfaces of another layout
  bool whole_next_ = true;
  bool bare_ = false;  // covering the display without SDL's full-screen mode (no window manager)
  bool windowed_ = false;
  bool framed_ = false;  // the window was sized once more after its frame became known
  // Where the player had the window when it last went full screen: back in window mode it
  // comes back there, at that size, instead of the size windowFit would choose.
  std::optional<Rect> player_place_;
  Update last_update_;
};

}  // namespace dv
