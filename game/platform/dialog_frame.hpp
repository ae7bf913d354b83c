#pragma once
// A small fixed-size window of its own (the error dialog): centred on the screen, not
// resizable, kept above its owner, showing a picture composed in software through the
// window's own pixel surface (no OpenGL).

#include <cstdint>
#include <string>

#include "platform/surface.hpp"

namespace dv {

class DialogFrame {
 public:
  // Creates and shows the window; `icon` (may be null) becomes its window icon; `owner` (a
  // native window id, 0 for none) is the window it belongs to (its transient owner for the
  // window manager), stays above while open, and gets the keyboard back when the dialog goes.
  // Throws std::runtime_error when the backend cannot make it.
  DialogFrame(const std::string& caption, int width, int height, const Surface* icon,
              std::uint32_t owner = 0);
  ~DialogFrame();
  DialogFrame(const DialogFrame&) = delete;
  DialogFrame& operator=(const DialogFrame&) = delete;

  std::uint32_t nativeId() const;
  // Shows `picture` (the client area's size) pixel for pixel.
  void present(const Surface& picture);
  // Puts the window above every other window of the program.
  void raise();

 private:
  std::uint32_t id_ = 0;  // the backend's native window id
  std::uint32_t owner_ = 0;
};

// Raises every open dialog frame, oldest first; the shared screen calls it after raising
// itself, so that a dialog never ends up under the full-screen window.
void raiseDialogs();

}  // namespace dv
