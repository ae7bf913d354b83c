// The error dialog on a real (private, virtual) X server without a window manager: raised
// over a playing game, full screen or in a window, it stays above the game window while
// frames keep coming, belongs to the game window, and its close box answers as Continue does.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include "disk/disk_folder.hpp"
#include "platform/event_loop.hpp"
#include "platform/screen.hpp"
#include "platform/sdl_clock.hpp"
#include "platform/sdl_session.hpp"
#include "platform/timer.hpp"
#include "report/mistake.hpp"
#include "support/silent_sound.hpp"
#include "test_support.hpp"
#include "view/game_window.hpp"
// Xlib's names last: its macros (None, Bool, ...) would break the headers above.
#include <SDL.h>
#include <SDL_syswm.h>

#include "support/x_server.hpp"

namespace dv {
namespace {

::Window xWindowOf(std::uint32_t native_id) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  SDL_Window* w = SDL_GetWindowFromID(native_id);
  if (!w || !SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
  return info.info.x11.window;
}

// Counts the frames presented through it.
class CountingScreen : public Presenter {
 public:
  explicit CountingScreen(Screen& s) : screen_(s) {}
  void show() override { screen_.show(); }
  std::uint32_t nativeId() const override { return screen_.nativeId(); }
  Size clientSize() override { return screen_.clientSize(); }
  void repaint() override { screen_.repaint(); }
  void present(const Surface& picture) override {
    screen_.present(picture);
    ++frames;
  }
  void presentChanged(const Surface& picture, std::span<const Rect> changed) override {
    screen_.presentChanged(picture, changed);
    ++frames;
  }
  int frames = 0;

 private:
  Screen& screen_;
};

struct Look {
  bool above = false, viewable = false, game_running = false;
};

TEST(XDialog, StaysAboveThePlayingGameOwnedByItAndItsCloseBoxContinuesInEitherMode) {
  test::XServer server;
  setenv("DISPLAY", server.display().c_str(), 1);
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("WAYLAND_DISPLAY");
  test::XClient x(server.display());
  auto sdl = std::make_unique<SdlSession>();
  for (const bool windowed : {false, true}) {
    SCOPED_TRACE(windowed ? "in a window" : "full screen");
    SdlClock clock;
    SdlEventSource events;
    EventLoop loop{clock, events};
    test::TempFolder dir;
    dir.write("level1.trk", test::Track().character(1, 14, '1').bytes());
    DiskFolder folder{dir.path()};
    SilentSound sound;
    Screen screen("ГЛУБОКАЯ ЖИЛА");
    CountingScreen counting(screen);
    int exits = 0;
    GameWindow* game = nullptr;
    Mistake mistake{loop, dir.path(), {[&] { game->PrePause(false); }, [&] { ++exits; }}};
    GameWindow window{loop, {counting, folder, mistake, sound, sound, nullptr}};
    game = &window;
    if (windowed) {
      screen.setWindowMode();
    } else {
      screen.setDisplayMode(640, 480);
    }
    window.game().lvl = "1";
    window.open();
    loop.runFor(300);
    ASSERT_GT(counting.frames, 0);

    // While the dialog is up: every 100 ms, where it lies against the game window; after a
    // second of that, the close box. The looks start once the X server shows the dialog
    // (at the latest 30 s after it opened: a busy machine may take a while to map it).
    const ::Window game_x = xWindowOf(screen.nativeId());
    ASSERT_NE(game_x, 0u);
    std::vector<Look> looks;
    ::Window dialog_x = 0, owner_x = 0;
    int frames_at_open = -1;
    int ticks_open = 0;
    Timer watch(loop, 100, true, [&] {
      if (!mistake.isOpen()) return;
      dialog_x = xWindowOf(mistake.nativeId());
      if (looks.empty() && !x.viewable(dialog_x) && ++ticks_open < 300) return;
      if (frames_at_open < 0) frames_at_open = counting.frames;
      owner_x = x.transientFor(dialog_x);
      looks.push_back({x.level(dialog_x) > x.level(game_x), x.viewable(dialog_x),
                       window.step() && window.step()->enabled() && window.moving()->enabled()});
      if (looks.size() == 12) x.sendDelete(dialog_x);
    });

    // The failure as a player meets it: pause, the track breaks, restart. The restart's
    // failure takes the error path, whose PrePause starts the game timers again.
    window.Form_KeyDown(80, 0);  // P
    dir.write("level1.trk", "");
    window.Form_KeyDown(82, 0);  // R: shows the dialog modally until it closes

    EXPECT_FALSE(mistake.isOpen());
    EXPECT_EQ(exits, 0);
    ASSERT_EQ(looks.size(), 12u);
    for (std::size_t i = 0; i < looks.size(); ++i) {
      EXPECT_TRUE(looks[i].above) << "look " << i;
      EXPECT_TRUE(looks[i].viewable) << "look " << i;
      EXPECT_TRUE(looks[i].game_running) << "look " << i;
    }
    EXPECT_EQ(owner_x, game_x);
    // The game kept presenting meanwhile: on its still level, at every step (the motion ticks
    // between change nothing and are skipped).
    EXPECT_GE(counting.frames - frames_at_open, 2);
    // The close box did what Continue does: PrePause once more, so the timers are back in
    // the state before the failure (paused by P).
    ASSERT_NE(window.step(), nullptr);
    EXPECT_FALSE(window.step()->enabled());
    EXPECT_FALSE(window.moving()->enabled());
    window.close();
  }
  sdl.reset();
}

}  // namespace
}  // namespace dv
