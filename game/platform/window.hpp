#pragma once
// A window object of the game. The object lives for the whole run; its on-screen part
// (native window, surfaces, timers) exists only between open() and close(), while the
// object's own fields keep their values across closings.

#include <cstdint>
#include <string>

namespace dv {

class EventLoop;

class Window {
 public:
  Window(EventLoop& loop, std::string name);
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  const std::string& name() const { return name_; }
  bool isOpen() const { return open_; }
  // Creates the on-screen part, makes the window the active one and runs its load handler.
  // Opening an open window only makes it active.
  void open();
  // Destroys the on-screen part only. Safe from inside the window's own handlers.
  void close();

  // Input, delivered by the event loop to the active (or modal) window. keyCode is a
  // Windows virtual-key code, shift the modifier bits (1 Shift, 2 Ctrl, 4 Alt).
  virtual void keyDown(std::int16_t keyCode, std::int16_t shift) { (void)keyCode, (void)shift; }
  virtual void keyUp(std::int16_t keyCode, std::int16_t shift) { (void)keyCode, (void)shift; }
  virtual void mouseDown(int x, int y, int button) { (void)x, (void)y, (void)button; }
  virtual void mouseUp(int x, int y, int button) { (void)x, (void)y, (void)button; }
  virtual void mouseMove(int x, int y) { (void)x, (void)y; }
  // The system wants the picture again (uncovered, resized).
  virtual void exposed() {}
  // The user asked the window manager to close the window; ignored unless overridden.
  virtual void closeRequested() {}

 protected:
  EventLoop& loop() { return loop_; }
  virtual void createPart() = 0;
  virtual void destroyPart() = 0;
  // The load handler, run by open() after createPart().
  virtual void load() {}
  // Routes the events of a native window (by its platform id) to this object while open.
  void bindNative(std::uint32_t native_id);
  void unbindNative(std::uint32_t native_id);

 private:
  EventLoop& loop_;
  std::string name_;
  bool open_ = false;
};

}  // namespace dv
