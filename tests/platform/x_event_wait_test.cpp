// The game's wait on a real X server (a private Xvfb): it sleeps on the display connection
// and wakes for input, for events Xlib has already read, for another thread's wake-up and
// for a termination signal, and a wait with nothing to wake it lasts its timeout.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <thread>

// Xlib after GoogleTest: its macros (None, Bool, ...) would break GoogleTest's headers.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include "platform/sdl_clock.hpp"
#include "platform/sdl_session.hpp"
#include "platform/wake_up.hpp"
#include "platform/x_event_wait.hpp"
#include "support/x_server.hpp"

namespace dv::test {
namespace {

using Clock = std::chrono::steady_clock;

// Far longer than any wake-up takes, even on a machine busy with other work: a wait that
// ends before it was woken, not timed out.
constexpr int kLongMs = 30000;

long msSince(Clock::time_point start) {
  return static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

class XEventWaitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("DISPLAY", server_.display().c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    session_ = std::make_unique<SdlSession>();
    window_ = SDL_CreateWindow("t", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(window_, &info));
    display_ = info.info.x11.display;
    x_window_ = info.info.x11.window;
    sleep_ = XEventWait::of(window_);
    ASSERT_NE(sleep_, nullptr);
    // What the window's mapping brought in, taken.
    for (int i = 0; i < 20; ++i) {
      SDL_PumpEvents();
      SDL_Delay(10);
    }
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    takeMainThreadWakeUps();
  }
  void TearDown() override {
    sleep_.reset();
    if (window_) SDL_DestroyWindow(window_);
    session_.reset();
  }

  // A client message to the window, as another program would send it.
  static void sendTo(Display* from, Window to) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = to;
    e.xclient.message_type = XInternAtom(from, "DV_TEST", False);
    e.xclient.format = 32;
    XSendEvent(from, to, False, NoEventMask, &e);
  }

  XServer server_;
  std::unique_ptr<SdlSession> session_;
  SDL_Window* window_ = nullptr;
  Display* display_ = nullptr;
  Window x_window_ = 0;
  std::unique_ptr<XEventWait> sleep_;
};

TEST_F(XEventWaitTest, NothingToWakeItLastsTheTimeout) {
  const auto start = Clock::now();
  sleep_->sleep(300);
  EXPECT_GE(msSince(start), 290);
}

TEST_F(XEventWaitTest, InputOnTheConnectionEndsIt) {
  std::thread other([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Display* them = XOpenDisplay(server_.display().c_str());
    sendTo(them, x_window_);
    XCloseDisplay(them);  // flushes
  });
  const auto start = Clock::now();
  sleep_->sleep(kLongMs);
  EXPECT_LT(msSince(start), kLongMs);
  other.join();
}

// A reply waited for (here XSync's, as after every present) reads the events that came before
// it into Xlib's queue, and the connection has nothing more to say: a sleep on it alone would
// last until the next input.
TEST_F(XEventWaitTest, EventsXlibHasAlreadyReadEndItAtOnce) {
  sendTo(display_, x_window_);
  XSync(display_, False);
  ASSERT_GT(XEventsQueued(display_, QueuedAlready), 0);
  const auto start = Clock::now();
  sleep_->sleep(kLongMs);
  EXPECT_LT(msSince(start), kLongMs);
}

TEST_F(XEventWaitTest, AnotherThreadsWakeUpEndsItAndIsTaken) {
  std::thread other([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    wakeMainThread();
  });
  auto start = Clock::now();
  sleep_->sleep(-1);
  EXPECT_LT(msSince(start), kLongMs);
  other.join();
  start = Clock::now();
  sleep_->sleep(300);
  EXPECT_GE(msSince(start), 290) << "the wake-up was taken by the first sleep";
}

// The game's whole wait, as its loop makes it: asleep on the display, a termination signal
// ends it with the quit request long before the timeout.
TEST_F(XEventWaitTest, ATerminationSignalEndsTheGamesWaitWithAQuitRequest) {
  SdlEventSource events;
  const std::uint32_t id = SDL_GetWindowID(window_);
  events.sleepOnDisplayOf([id] { return id; });
  std::thread other([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(getpid(), SIGTERM);
  });
  const auto start = Clock::now();
  bool quit = false;
  while (!quit && msSince(start) < kLongMs) {
    events.wait(kLongMs);
    InputEvent e;
    while (events.poll(e)) quit = quit || e.kind == InputEvent::Kind::QuitRequest;
  }
  other.join();
  EXPECT_TRUE(quit);
  EXPECT_LT(msSince(start), kLongMs);
}

}  // namespace
}  // namespace dv::test
