#pragma once
// A private X server for one test (Xvfb on a display number the server picks itself through
// -displayfd, so parallel tests never collide), ended by its PID; and a few looks at it
// through Xlib: the stacking order, a window's owner, a screenshot.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace dv::test {

class XServer {
 public:
  explicit XServer(const std::string& geometry = "640x480x24") {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork");
    if (pid_ == 0) {
      close(fds[0]);
      const int devnull = open("/dev/null", O_WRONLY);
      dup2(devnull, 1);
      dup2(devnull, 2);
      const std::string fd = std::to_string(fds[1]);
      // -noreset: without it the server starts over whenever its last client leaves, and a
      // program started right after another one is refused while it does.
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", geometry.c_str(),
             "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c;
    // Up to a minute for each character: the machine may be busy with other work.
    while (poll(&p, 1, 60000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
      stop(SIGKILL);
      throw std::runtime_error("Xvfb did not start");
    }
    display_ = ":" + number;
  }
  ~XServer() { stop(SIGTERM); }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  const std::string& display() const { return display_; }
  pid_t pid() const { return pid_; }
  // Ends the server with `signal` and waits for it.
  void stop(int signal) {
    if (pid_ <= 0) return;
    kill(pid_, signal);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// A client connection of the test's own.
class XClient {
 public:
  explicit XClient(const std::string& display) : dpy_(XOpenDisplay(display.c_str())) {
    if (!dpy_) throw std::runtime_error("cannot open " + display);
  }
  ~XClient() {
    if (dpy_) XCloseDisplay(dpy_);
  }
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;
  Display* get() const { return dpy_; }
  ::Window root() const { return DefaultRootWindow(dpy_); }

  // The top-level windows, bottom first.
  std::vector<::Window> stack() const {
    ::Window r, parent, *children = nullptr;
    unsigned n = 0;
    std::vector<::Window> out;
    if (XQueryTree(dpy_, root(), &r, &parent, &children, &n)) out.assign(children, children + n);
    if (children) XFree(children);
    return out;
  }
  // Position in stack() (-1 when not a top-level window).
  int level(::Window w) const {
    const auto s = stack();
    const auto it = std::find(s.begin(), s.end(), w);
    return it == s.end() ? -1 : int(it - s.begin());
  }
  bool viewable(::Window w) const {
    XWindowAttributes a;
    return XGetWindowAttributes(dpy_, w, &a) && a.map_state == IsViewable;
  }
  // The first viewable top-level window at least `w` × `h` (0 when none).
  ::Window findViewable(int w, int h) const {
    for (::Window c : stack()) {
      XWindowAttributes a;
      if (XGetWindowAttributes(dpy_, c, &a) && a.map_state == IsViewable && a.width >= w &&
          a.height >= h)
        return c;
    }
    return 0;
  }
  // WM_TRANSIENT_FOR of `w` (0 when it has none).
  ::Window transientFor(::Window w) const {
    ::Window owner = 0;
    if (!XGetTransientForHint(dpy_, w, &owner)) return 0;
    return owner;
  }
  // The screen as shown, 0xRRGGBB per pixel, row by row.
  std::vector<std::uint32_t> screenshot(int& width, int& height) const {
    XWindowAttributes a;
    XGetWindowAttributes(dpy_, root(), &a);
    width = a.width;
    height = a.height;
    XImage* img =
        XGetImage(dpy_, root(), 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    std::vector<std::uint32_t> px(std::size_t(width) * height);
    const bool direct = img->bits_per_pixel == 32 && img->byte_order == LSBFirst &&
                        img->red_mask == 0xFF0000 && img->green_mask == 0xFF00 &&
                        img->blue_mask == 0xFF;
    for (int y = 0; y < height; ++y) {
      std::uint32_t* out = px.data() + std::size_t(y) * width;
      if (direct) {
        std::memcpy(out, img->data + std::ptrdiff_t(y) * img->bytes_per_line,
                    std::size_t(width) * 4);
        for (int x = 0; x < width; ++x) out[x] &= 0xFFFFFFu;
      } else {
        for (int x = 0; x < width; ++x) out[x] = std::uint32_t(XGetPixel(img, x, y)) & 0xFFFFFFu;
      }
    }
    XDestroyImage(img);
    return px;
  }
  // What the window manager's close box sends.
  void sendDelete(::Window w) const {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(dpy_, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(dpy_, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy_, w, False, NoEventMask, &e);
    XFlush(dpy_);
  }

 private:
  Display* dpy_;
};

// The lines of /proc/PID/maps (PID 0: this process) that name an OpenGL, EGL or GPU driver
// library, or the software rasteriser's code generator.
inline std::vector<std::string> glMappings(pid_t pid = 0) {
  const std::string path = pid ? "/proc/" + std::to_string(pid) + "/maps" : "/proc/self/maps";
  std::vector<std::string> out;
  FILE* f = std::fopen(path.c_str(), "r");
  if (!f) return {"cannot read " + path};
  char line[4096];
  static const char* const kNames[] = {"libGL",   "libEGL", "libGLX",     "libLLVM",
                                       "_dri.so", "swrast", "libgallium", "libvulkan"};
  while (std::fgets(line, sizeof line, f)) {
    for (const char* n : kNames) {
      if (std::strstr(line, n)) {
        out.emplace_back(line);
        break;
      }
    }
  }
  std::fclose(f);
  return out;
}

}  // namespace dv::test
