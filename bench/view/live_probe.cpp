// Helper of bench/live_game.sh, two modes:
//   live_probe memcpy            prints "memcpy_ns <ns>": the median time of one
//                                640×480×4-byte memcpy in this process.
//   live_probe start PROGRAM [ARG...]
//                                starts PROGRAM with ARGs on $DISPLAY and prints "pid <pid>" and
//                                "mapped_ms <ms>": the time from just before its exec until
//                                the X server maps its first top-level window of at least
//                                640×480 (the full-screen window). PROGRAM keeps running;
//                                the caller ends it by the printed pid.
// Exit status 2 on wrong use, 3 when no window appeared within 10 s.

#include <X11/Xlib.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using SteadyClock = std::chrono::steady_clock;

// A window may go before we look at it; that is no reason to stop watching.
int ignoreXError(Display*, XErrorEvent*) {
  return 0;
}

int measureMemcpy() {
  constexpr std::size_t kBytes = 640 * 480 * 4;
  std::vector<unsigned char> a(kBytes, 1), b(kBytes, 2);
  std::vector<double> runs;
  for (int r = 0; r < 41; ++r) {
    constexpr int kReps = 50;
    const auto t0 = SteadyClock::now();
    for (int i = 0; i < kReps; ++i) {
      std::memcpy(i % 2 ? a.data() : b.data(), i % 2 ? b.data() : a.data(), kBytes);
      asm volatile("" : : "r"(a.data()), "r"(b.data()) : "memory");
    }
    const auto t1 = SteadyClock::now();
    runs.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count() / kReps);
  }
  std::nth_element(runs.begin(), runs.begin() + runs.size() / 2, runs.end());
  std::printf("memcpy_ns %.0f\n", runs[runs.size() / 2]);
  return 0;
}

int startAndWatch(char** program) {
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) {
    std::fprintf(stderr, "live_probe: cannot open the display\n");
    return 2;
  }
  XSetErrorHandler(ignoreXError);
  const Window root = DefaultRootWindow(dpy);
  XSelectInput(dpy, root, SubstructureNotifyMask);
  XSync(dpy, False);
  const auto t0 = SteadyClock::now();
  const pid_t pid = fork();
  if (pid < 0) return 2;
  if (pid == 0) {
    execv(program[0], program);
    _exit(127);
  }
  std::printf("pid %d\n", static_cast<int>(pid));
  std::fflush(stdout);
  const auto deadline = t0 + std::chrono::seconds(10);
  while (SteadyClock::now() < deadline) {
    while (XPending(dpy)) {
      XEvent e;
      XNextEvent(dpy, &e);
      if (e.type != MapNotify) continue;
      XWindowAttributes a;
      if (XGetWindowAttributes(dpy, e.xmap.window, &a) && a.width >= 640 && a.height >= 480) {
        const auto ms = std::chrono::duration<double, std::milli>(SteadyClock::now() - t0).count();
        std::printf("mapped_ms %.0f\n", ms);
        XCloseDisplay(dpy);
        return 0;
      }
    }
    pollfd p{ConnectionNumber(dpy), POLLIN, 0};
    poll(&p, 1, 20);
  }
  XCloseDisplay(dpy);
  return 3;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "memcpy") == 0) return measureMemcpy();
  if (argc >= 3 && std::strcmp(argv[1], "start") == 0) return startAndWatch(argv + 2);
  std::fprintf(stderr, "usage: live_probe memcpy | live_probe start PROGRAM [ARG...]\n");
  return 2;
}
