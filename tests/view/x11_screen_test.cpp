// The shared screen on a real (private, virtual) X server: what reaches the display is what a
// whole-frame copy would show, frame after frame of play, and no OpenGL library is loaded.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "disk/disk_folder.hpp"
#include "platform/clock.hpp"
#include "platform/dialog_frame.hpp"
#include "platform/event_loop.hpp"
#include "platform/pixel_ops.hpp"
#include "platform/screen.hpp"
#include "platform/screen_modes.hpp"
#include "platform/sdl_screen_modes.hpp"
#include "platform/sdl_session.hpp"
#include "report/mistake.hpp"
#include "support/queue_event_source.hpp"
#include "support/silent_sound.hpp"
#include "support/virtual_clock.hpp"
#include "test_support.hpp"
#include "view/game_window.hpp"
// Xlib's names last: its macros (None, Bool, ...) would break the headers above.
#include <SDL.h>

#include "support/x_server.hpp"

namespace dv {
namespace {

std::string shippedLevel() {
  std::ifstream in(DV_SHIPPED_LEVEL, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Forwards every present to the screen, then compares the X server's screen with the
// picture as a whole-frame copy shows it (letterboxed on a screen of another size): after each
// of the first 100 frames, then after the last frame of each step.
class CheckedScreen : public Presenter {
 public:
  CheckedScreen(Screen& screen, test::XClient& x) : screen_(screen), x_(x) {}
  void show() override { screen_.show(); }
  std::uint32_t nativeId() const override { return screen_.nativeId(); }
  Size clientSize() override { return screen_.clientSize(); }
  void repaint() override { screen_.repaint(); }
  void present(const Surface& picture) override {
    screen_.present(picture);
    check(picture);
  }
  // The game window's partial presents: the screen must still show the whole picture.
  void presentChanged(const Surface& picture, std::span<const Rect> changed) override {
    screen_.presentChanged(picture, changed);
    check(picture);
  }
  void check(const Surface& picture) {
    ++frames;
    sent_pixels += screen_.lastUpdate().pixels;
    if (frames > every_frame_until && frames % 4 != 0) return;
    ++checked;
    int w = 0, h = 0;
    const auto shot = x_.screenshot(w, h);
    SurfacePresenter whole(w, h);
    whole.present(picture);
    const Surface& expect = whole.image();
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (shot[std::size_t(y) * w + x] != (expect.pixel(x, y) & 0xFFFFFFu)) {
          ++bad_frames;
          if (first_bad.empty())
            first_bad = "frame " + std::to_string(frames) + " pixel " + std::to_string(x) + "," +
                        std::to_string(y);
          return;
        }
      }
    }
  }
  int every_frame_until = 100;  // then one screenshot per step (every fourth frame)
  int frames = 0, checked = 0, bad_frames = 0;
  long sent_pixels = 0;
  std::string first_bad;

 private:
  Screen& screen_;
  test::XClient& x_;
};

struct XScreenFixture : ::testing::Test {
  std::unique_ptr<test::XServer> server;
  std::unique_ptr<SdlSession> sdl;
  void start(const std::string& geometry) {
    server = std::make_unique<test::XServer>(geometry);
    setenv("DISPLAY", server->display().c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("WAYLAND_DISPLAY");
    sdl = std::make_unique<SdlSession>();
  }
  void TearDown() override { sdl.reset(); }  // SDL lets go of the display before it goes
};

// Plays the shipped level from `recording` (one key per step: L R U D, '.' none), checking
// every presented frame against the screen.
std::unique_ptr<CheckedScreen> playRecording(const std::string& recording, Screen& screen,
                                             test::XClient& x) {
  auto keep = std::make_unique<CheckedScreen>(screen, x);
  VirtualClock clock;
  QueueEventSource events;
  EventLoop loop{clock, events};
  test::TempFolder dir;
  dir.write("level1.trk", shippedLevel());
  DiskFolder folder{dir.path()};
  SilentSound sound;
  Mistake mistake{loop, dir.path(), {}};
  loop.setModalScript([](Window& w) { w.close(); });
  screen.setDisplayMode(640, 480);
  GameWindow window{loop, {*keep, folder, mistake, sound, sound, nullptr}};
  window.game().lvl = "1";
  window.open();
  for (char c : recording) {
    const std::int16_t code = c == 'L' ? 37 : c == 'U' ? 38 : c == 'R' ? 39 : c == 'D' ? 40 : 0;
    if (code) {
      InputEvent e;
      e.kind = InputEvent::Kind::KeyDown;
      e.key_code = code;
      events.push(e);
    }
    loop.runFor(400);
  }
  EXPECT_TRUE(mistake.rep().empty()) << mistake.rep();
  window.close();
  return keep;
}

// 300 steps: walking the shipped level's floors and ladders while the guards and hunters move.
std::string recording() {
  const std::string moves = "LLLRRRRRRDDDDRRRRLLLLLLLLLLL..UUUURRRRDDLL.UUUULLLLRRRRRRRR";
  std::string r;
  while (r.size() < 300) r += moves;
  return r.substr(0, 300);
}

TEST_F(XScreenFixture, EveryFramePresentedInPartsShowsWhatAWholeFrameWouldShow) {
  start("640x480x24");
  test::XClient x(server->display());
  Screen screen("ГЛУБОКАЯ ЖИЛА");
  const auto checked = playRecording(recording(), screen, x);
  EXPECT_GE(checked->frames, 1000);
  EXPECT_GE(checked->checked, 300);
  EXPECT_EQ(checked->bad_frames, 0) << checked->first_bad;
  // The parts sent are a small share of whole frames: the test saw partial updates.
  EXPECT_LT(checked->sent_pixels, long(checked->frames) * 640 * 480 / 4);
}

TEST_F(XScreenFixture, ASmallChangeAnywhereOnTheScreenReachesIt) {
  // A 4×4 mark wanders over every band and column of the screen, the four corners included;
  // each frame also takes away the mark of the frame before.
  start("640x480x24");
  test::XClient x(server->display());
  Screen screen("ГЛУБОКАЯ ЖИЛА");
  CheckedScreen checked(screen, x);
  checked.every_frame_until = 1000;
  screen.show();
  std::vector<std::pair<int, int>> marks = {{0, 0}, {636, 0}, {0, 476}, {636, 476}, {319, 239}};
  for (int i = 0; i < 96; ++i) marks.emplace_back((i * 53) % 637, (i * 31 + i / 16) % 477);
  Surface picture(640, 480, 0xFF000000u);
  for (const auto& [mx, my] : marks) {
    picture.fill(0xFF000000u);
    picture.fillRect({mx, my, 4, 4}, 0xFFFFFFFFu);
    checked.present(picture);
  }
  EXPECT_EQ(checked.checked, int(marks.size()));
  EXPECT_EQ(checked.bad_frames, 0) << checked.first_bad;
  EXPECT_LT(checked.sent_pixels, long(marks.size()) * 640 * 480 / 10);
}

TEST_F(XScreenFixture, OnScreensOfOtherSizesEveryFrameKeepsItsShapeLikeAWholeFrame) {
  // 800×600 at 1.25 and a 16:9 screen with no 640×480 mode at 1.5 (black bars left and right).
  for (const char* geometry : {"800x600x24", "1280x720x24"}) {
    SCOPED_TRACE(geometry);
    start(geometry);
    test::XClient x(server->display());
    Screen screen("ГЛУБОКАЯ ЖИЛА");
    const auto checked = playRecording(recording().substr(0, 20), screen, x);
    // 20 steps make 80 motion ticks; the few in which nothing moved present nothing.
    EXPECT_GE(checked->checked, 70);
    EXPECT_EQ(checked->bad_frames, 0) << checked->first_bad;
    // Frames after the first sent only their changed parts.
    EXPECT_LT(checked->sent_pixels,
              long(checked->frames) * screen.clientSize().w * screen.clientSize().h / 4);
    sdl.reset();
  }
}

TEST_F(XScreenFixture, OnA16To9ScreenThePictureIsCentredBetweenBlackBars) {
  start("1280x720x24");
  test::XClient x(server->display());
  Screen screen("ГЛУБОКАЯ ЖИЛА");
  EXPECT_EQ(screen.setDisplayMode(640, 480), (Size{1280, 720}));
  screen.show();
  Surface picture(640, 480, 0xFF336699u);
  picture.fillRect({0, 0, 2, 2}, 0xFFFFFFFFu);  // a 2×2 white mark in the top left corner
  screen.present(picture);
  int w = 0, h = 0;
  const auto shot = x.screenshot(w, h);
  ASSERT_EQ(w, 1280);
  const auto at = [&](int px, int py) { return shot[std::size_t(py) * w + px]; };
  // Bars 160 pixels wide each side, the picture 960×720 between them.
  EXPECT_EQ(at(0, 0), 0u);
  EXPECT_EQ(at(159, 719), 0u);
  EXPECT_EQ(at(1120, 360), 0u);
  EXPECT_EQ(at(1279, 0), 0u);
  EXPECT_EQ(at(160, 0), 0xFFFFFFu);  // the mark: three pixels wide at 1.5
  EXPECT_EQ(at(162, 2), 0xFFFFFFu);
  EXPECT_EQ(at(164, 5), 0x336699u);
  EXPECT_EQ(at(1119, 719), 0x336699u);
  EXPECT_EQ(at(640, 360), 0x336699u);
}

// The client area of `screen` as the X server shows it equals the picture as a whole-frame copy
// of that size shows it; "" or where it first differs.
std::string clientShowsPicture(Screen& screen, test::XClient& x, const Surface& picture) {
  SDL_Window* w = SDL_GetWindowFromID(screen.nativeId());
  int left = 0, top = 0;
  SDL_GetWindowPosition(w, &left, &top);
  const Size client = screen.clientSize();
  SurfacePresenter whole(client.w, client.h);
  whole.present(picture);
  int sw = 0, sh = 0;
  const auto shot = x.screenshot(sw, sh);
  if (left < 0 || top < 0 || left + client.w > sw || top + client.h > sh) return "off screen";
  for (int y = 0; y < client.h; ++y)
    for (int px = 0; px < client.w; ++px)
      if (shot[std::size_t(top + y) * sw + left + px] != (whole.image().pixel(px, y) & 0xFFFFFFu))
        return "pixel " + std::to_string(px) + "," + std::to_string(y);
  return "";
}

TEST_F(XScreenFixture, InWindowModeANormalWindowTwiceTheSizeKeptInShapeAndAltEnterGoesFullScreen) {
  start("1920x1080x24");
  test::XClient x(server->display());
  Screen screen("ГЛУБОКАЯ ЖИЛА");
  SdlScreenModes modes(screen);
  ModeSwitch display(modes, true);
  display.setSize(640, 480);  // as the program's start asks
  screen.show();
  EXPECT_EQ(modes.desktopSize(), (Size{1920, 1080})) << "the desktop of the window's display";
  Surface picture(640, 480, 0xFF336699u);
  picture.fillRect({0, 0, 1, 1}, 0xFFFFFFFFu);
  picture.fillRect({321, 240, 3, 1}, 0xFFFFFF00u);
  SDL_Window* w = SDL_GetWindowFromID(screen.nativeId());
  const auto flags = [&] { return SDL_GetWindowFlags(w); };

  screen.present(picture);
  EXPECT_EQ(screen.clientSize(), (Size{1280, 960}));
  EXPECT_EQ(flags() & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_BORDERLESS), 0u);
  EXPECT_NE(flags() & SDL_WINDOW_RESIZABLE, 0u);
  int left = 0, top = 0;
  SDL_GetWindowPosition(w, &left, &top);
  EXPECT_EQ(left, 320);  // centred
  EXPECT_EQ(top, 60);
  EXPECT_EQ(clientShowsPicture(screen, x, picture), "");

  // Resized and moved by the player: the picture keeps its shape in the new client area.
  SDL_SetWindowSize(w, 900, 400);
  SDL_SetWindowPosition(w, 100, 50);
  screen.present(picture);
  EXPECT_EQ(screen.clientSize(), (Size{900, 400}));
  EXPECT_EQ(clientShowsPicture(screen, x, picture), "");

  // Alt+Enter: full screen (with no window manager, a borderless window covering the
  // display), the picture letterboxed on the whole display; and back.
  display.toggle();
  screen.present(picture);
  EXPECT_NE(flags() & SDL_WINDOW_BORDERLESS, 0u);
  EXPECT_EQ(flags() & SDL_WINDOW_RESIZABLE, 0u);
  EXPECT_EQ(screen.clientSize(), (Size{1920, 1080}));
  SDL_GetWindowPosition(w, &left, &top);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(top, 0);
  EXPECT_EQ(clientShowsPicture(screen, x, picture), "");
  // Back in a window: where the player had it, at the player's size.
  display.toggle();
  screen.present(picture);
  EXPECT_EQ(flags() & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_BORDERLESS), 0u);
  EXPECT_EQ(screen.clientSize(), (Size{900, 400}));
  SDL_GetWindowPosition(w, &left, &top);
  EXPECT_EQ(left, 100);
  EXPECT_EQ(top, 50);
  EXPECT_EQ(clientShowsPicture(screen, x, picture), "");
  // And so every time.
  display.toggle();
  display.toggle();
  screen.present(picture);
  EXPECT_EQ(screen.clientSize(), (Size{900, 400}));
  EXPECT_EQ(clientShowsPicture(screen, x, picture), "");
}

TEST_F(XScreenFixture, AnUncoveredScreenGetsItsWholePictureBack) {
  start("640x480x24");
  test::XClient x(server->display());
  Screen screen("ГЛУБОКАЯ ЖИЛА");
  screen.show();
  Surface picture(640, 480, 0xFF204060u);
  picture.fillRect({100, 100, 40, 30}, 0xFFFFFF00u);
  screen.present(picture);
  // Cover part of the screen with a window of the test's own, then take it away.
  ::Window cover = XCreateSimpleWindow(x.get(), x.root(), 50, 50, 300, 200, 0, 0, 0xFF0000);
  XMapRaised(x.get(), cover);
  XSync(x.get(), False);
  XDestroyWindow(x.get(), cover);
  XSync(x.get(), False);
  screen.repaint();  // what the window does when it is told it was uncovered
  int w = 0, h = 0;
  const auto shot = x.screenshot(w, h);
  EXPECT_EQ(shot[std::size_t(60) * w + 60], 0x204060u);
  EXPECT_EQ(shot[std::size_t(110) * w + 110], 0xFFFF00u);
  EXPECT_EQ(screen.lastUpdate().pixels, 640L * 480);
}

TEST_F(XScreenFixture, NoOpenGLLibraryIsLoadedByTheScreenOrADialog) {
  start("640x480x24");
  Screen screen("ГЛУБОКАЯ ЖИЛА");
  screen.setDisplayMode(640, 480);
  screen.show();
  Surface picture(640, 480, 0xFF336699u);
  screen.present(picture);
  DialogFrame dialog("dialog", 472, 233, nullptr, screen.nativeId());
  Surface face(472, 233, 0xFFFFFFFFu);
  dialog.present(face);
  const auto gl = test::glMappings();
  EXPECT_TRUE(gl.empty()) << gl.front();
}

}  // namespace
}  // namespace dv
