#pragma once
// The one borderless full-screen window that the intro, the menu and the game share, with a
// blank pointer. The open full-screen window presents its 640×480 picture into it.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/presenter.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace dv {

class Screen : public Presenter {
 public:
  explicit Screen(std::string caption);
  ~Screen() override;
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // Creates the window when it does not exist yet and shows it. Throws std::runtime_error
  // when SDL cannot make a window.
  void show() override;
  bool exists() const { return window_ != nullptr; }
  // The native id by which events name this window (0 before show()).
  std::uint32_t nativeId() const override;
  // Runs the window full screen in the display mode closest to width × height (the desktop's
  // own size when the display offers nothing close). Returns the size it got.
  Size setDisplayMode(int width, int height);

  Size clientSize() override;
  // Scales `picture` to the client area, uploads it once and presents it.
  void present(const Surface& picture) override;
  // Shows the last presented picture again (after the window was uncovered).
  void repaint() override;

 private:
  void ensureRenderer();

  std::string caption_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  Size texture_size_;
  std::unique_ptr<Surface> scaled_;  // the client-size picture when it differs from 640×480
  bool has_picture_ = false;
};

}  // namespace dv
