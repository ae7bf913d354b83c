#pragma once
// A small fixed-size window of its own (the error dialog): centred on the screen, not
// resizable, kept above the full-screen screen, showing a picture composed in software.

#include <cstdint>
#include <string>

#include "platform/surface.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace dv {

class DialogFrame {
 public:
  // Creates and shows the window; `icon` (may be null) becomes its window icon; `owner` (a
  // native window id, 0 for none) is the window it belongs to and stays above, and gets the
  // keyboard back when the dialog goes. Throws
  // std::runtime_error when SDL cannot make it.
  DialogFrame(const std::string& caption, int width, int height, const Surface* icon,
              std::uint32_t owner = 0);
  ~DialogFrame();
  DialogFrame(const DialogFrame&) = delete;
  DialogFrame& operator=(const DialogFrame&) = delete;

  std::uint32_t nativeId() const;
  // Shows `picture` (the client area's size) pixel for pixel.
  void present(const Surface& picture);

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::uint32_t owner_ = 0;
};

}  // namespace dv
