// The game on a real X server (a private Xvfb): a request the server refuses does not end
// the program. Xlib's own handler would call exit() from inside SDL, and the exit hooks
// crashed on the half-closed display (seen as a crash when Esc ended a test-play).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// Xlib after GoogleTest: its macros (None, Bool, ...) would break GoogleTest's headers.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include "platform/sdl_session.hpp"
#include "support/x_server.hpp"

namespace dv::test {
namespace {

TEST(XErrors, ARefusedRequestNeverEndsTheGame) {
  XServer server;
  setenv("DISPLAY", server.display().c_str(), 1);
  unsetenv("SDL_VIDEODRIVER");
  SdlSession session;
  SDL_Window* window = SDL_CreateWindow("t", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  ASSERT_TRUE(SDL_GetWindowWMInfo(window, &info));
  ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
  Display* display = info.info.x11.display;

  // What SDL does when it wakes its wait through a window that was just destroyed.
  const Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XDestroyWindow(display, gone);
  XEvent wake{};
  wake.xclient.type = ClientMessage;
  wake.xclient.window = gone;
  wake.xclient.format = 32;
  testing::internal::CaptureStderr();
  XSendEvent(display, gone, False, NoEventMask, &wake);
  XSync(display, False);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a gone window is not worth a word";

  // Any other refusal is said once, and play goes on.
  testing::internal::CaptureStderr();
  XFreePixmap(display, 0x7ffffff0);
  XFreePixmap(display, 0x7ffffff1);
  XSync(display, False);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("refused a request"), std::string::npos) << said;
  EXPECT_EQ(said.find("refused a request"), said.rfind("refused a request")) << said;

  SDL_DestroyWindow(window);
}

// SDL wakes its waits through a second connection of its own that nothing reads: the refusal
// of a wake-up sent to a window destroyed meanwhile waits there until SDL closes it as it
// ends, after putting back the handler it found when it started.
TEST(XErrors, ARefusalThatArrivesAsSdlEndsDoesNotEndTheProgram) {
  XServer server;
  setenv("DISPLAY", server.display().c_str(), 1);
  unsetenv("SDL_VIDEODRIVER");
  GTEST_FLAG_SET(death_test_style, "fast");  // a fork: the X server stays the parent's
  EXPECT_EXIT(
      {
        Display* wakeups = nullptr;
        {
          SdlSession session;
          wakeups = XOpenDisplay(nullptr);
          const Window gone =
              XCreateSimpleWindow(wakeups, DefaultRootWindow(wakeups), 0, 0, 1, 1, 0, 0, 0);
          XDestroyWindow(wakeups, gone);
          XEvent wake{};
          wake.xclient.type = ClientMessage;
          wake.xclient.window = gone;
          wake.xclient.format = 32;
          XSendEvent(wakeups, gone, False, NoEventMask, &wake);
          XFlush(wakeups);
        }
        XCloseDisplay(wakeups);  // the refusal is read here
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace dv::test
