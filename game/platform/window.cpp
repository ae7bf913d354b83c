/*
 * A window object opens and closes its on-screen part through the subclass's createPart and
 * destroyPart, telling the event loop each time.
 */
#include "platform/window.hpp"

#include "platform/event_loop.hpp"

namespace dv {

Window::Window(EventLoop& loop, std::string name) : loop_(loop), name_(std::move(name)) {}

Window::~Window() {
  loop_.windowClosed(this);
}

void Window::open() {
  if (open_) {
    loop_.windowOpened(this);
    return;
  }
  createPart();
  open_ = true;
  loop_.windowOpened(this);
  load();
}

void Window::close() {
  if (!open_) return;
  // Cleared before the loop and destroyPart run, so a nested close() returns at once.
  open_ = false;
  loop_.windowClosed(this);
  destroyPart();
}

void Window::bindNative(std::uint32_t native_id) {
  loop_.bindNative(native_id, this);
}
void Window::unbindNative(std::uint32_t native_id) {
  loop_.unbindNative(native_id);
}

}  // namespace dv
