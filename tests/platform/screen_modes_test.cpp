// Full screen and the window: the window's size on desktops of many shapes, what each display
// request and each Alt+Enter asks of the display, and that Alt+Enter reaches no window.

#include "platform/screen_modes.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/event_loop.hpp"
#include "platform/window.hpp"
#include "platform/window_fit.hpp"
#include "play/key_codes.hpp"
#include "support/queue_event_source.hpp"
#include "support/virtual_clock.hpp"

namespace dv {
namespace {

TEST(WindowFit, TheLargestWholeMultipleThatFitsTheUsableAreaWithTheFrame) {
  struct Case {
    Rect usable;
    Size frame;
    Size client;
  };
  const Case cases[] = {
      {{0, 0, 1920, 1080}, {}, {1280, 960}},
      {{0, 0, 1920, 1040}, {2, 30}, {1280, 960}},  // a panel below, a title bar
      {{0, 0, 1280, 1024}, {}, {1280, 960}},       // exactly two across
      {{0, 0, 1280, 1024}, {2, 30}, {640, 480}},   // the frame's two pixels leave one
      {{0, 0, 1280, 720}, {}, {640, 480}},
      {{0, 0, 2560, 1440}, {}, {1920, 1440}},      // three exactly
      {{0, 0, 2560, 1440}, {0, 30}, {1280, 960}},  // not with a title bar
      {{0, 0, 3840, 2160}, {0, 24}, {2560, 1920}},
      {{100, 50, 1920, 1440}, {}, {1920, 1440}},  // the area's place does not matter
      {{0, 0, 640, 480}, {}, {640, 480}},
      {{0, 0, 640, 480}, {0, 20}, {613, 460}},  // 1× does not fit: the largest 4:3 that does
      {{0, 0, 800, 400}, {}, {533, 400}},
      {{0, 0, 0, 0}, {}, {1, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(windowFit({640, 480}, c.usable, c.frame), c.client)
        << c.usable.w << "x" << c.usable.h << " frame " << c.frame.w << "x" << c.frame.h;
  }
}

// The display as tests see it: every request written down ("window", "full WxH").
class FakeScreenModes : public ScreenModes {
 public:
  Size desktopSize() override { return {1920, 1080}; }
  std::vector<Size> modes() override { return {{640, 480}, {1920, 1080}}; }
  void fullScreen(int w, int h) override {
    calls.push_back("full " + std::to_string(w) + "x" + std::to_string(h));
  }
  void windowed() override { calls.push_back("window"); }
  std::vector<std::string> calls;
};

TEST(ModeSwitch, RequestsSwitchOnlyInFullScreenAndAltEnterGoesBetweenTheTwo) {
  // The program's own requests (start: 640×480; exit: the desktop's size back) around
  // toggles, from either start.
  struct Step {
    char what;  // 's' setSize(w, h), 't' toggle
    int w, h;
  };
  struct Case {
    const char* name;
    bool windowed;
    std::vector<Step> steps;
    std::vector<std::string> calls;
    bool windowed_after;
  };
  const std::vector<Case> cases = {
      {"a window start switches nothing and restores nothing",
       true,
       {{'s', 640, 480}, {'s', 1920, 1080}},
       {"window"},
       true},
      {"full screen switches and restores",
       false,
       {{'s', 640, 480}, {'s', 1920, 1080}},
       {"full 640x480", "full 1920x1080"},
       false},
      {"to full screen at the size asked for, back to the window",
       true,
       {{'s', 640, 480}, {'t', 0, 0}, {'t', 0, 0}, {'s', 1920, 1080}},
       {"window", "full 640x480", "window"},
       true},
      {"from full screen to the window and back, then the exit's restore",
       false,
       {{'s', 640, 480}, {'t', 0, 0}, {'t', 0, 0}, {'s', 1920, 1080}},
       {"full 640x480", "window", "full 640x480", "full 1920x1080"},
       false},
      {"a toggle before any request goes to 640x480",
       true,
       {{'t', 0, 0}},
       {"window", "full 640x480"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeScreenModes fake;
    ModeSwitch display(fake, c.windowed);
    for (const Step& s : c.steps) {
      if (s.what == 's') {
        display.setSize(s.w, s.h);
      } else {
        display.toggle();
      }
    }
    EXPECT_EQ(fake.calls, c.calls);
    EXPECT_EQ(display.windowed(), c.windowed_after);
  }
}

class KeyLog : public Window {
 public:
  KeyLog(EventLoop& loop, std::string name, std::vector<std::string>& log)
      : Window(loop, std::move(name)), log_(log) {}
  ~KeyLog() override { close(); }
  void keyDown(std::int16_t key, std::int16_t shift) override {
    log_.push_back(name() + " " + std::to_string(key) + "/" + std::to_string(shift));
  }

 protected:
  void createPart() override {}
  void destroyPart() override {}

 private:
  std::vector<std::string>& log_;
};

InputEvent keyDown(std::int16_t code, std::int16_t shift, bool repeat = false) {
  InputEvent e;
  e.kind = InputEvent::Kind::KeyDown;
  e.key_code = code;
  e.shift = shift;
  e.repeat = repeat;
  return e;
}

TEST(ModeSwitch, AltEnterTogglesOncePerPressAndReachesNoWindowModalOrNot) {
  VirtualClock clock;
  QueueEventSource events;
  EventLoop loop{clock, events};
  FakeScreenModes fake;
  ModeSwitch display(fake, true);
  loop.setScreenModeToggle([&] { display.toggle(); });
  std::vector<std::string> log;
  KeyLog menu(loop, "menu", log), dialog(loop, "mistake", log);
  menu.open();

  events.push(keyDown(kKeyEnter, 4));
  events.push(keyDown(kKeyEnter, 4, true));  // held: auto-repeat
  events.push(keyDown(kKeyEnter, 4 | 1));    // Shift as well
  events.push(keyDown(kKeyEnter, 0));        // plain Enter is the menu's
  events.push(keyDown(kKeyP, 4));            // Alt with another key too
  loop.dispatchPending();
  EXPECT_EQ(fake.calls, (std::vector<std::string>{"window", "full 640x480", "window"}));
  EXPECT_EQ(log, (std::vector<std::string>{"menu 13/0", "menu 80/4"}));

  log.clear();
  loop.setModalScript([&](Window& w) {
    events.push(keyDown(kKeyEnter, 4));
    events.push(keyDown(kKeyEscape, 0));
    loop.dispatchPending();
    w.close();
  });
  loop.showModal(dialog);
  EXPECT_EQ(fake.calls.back(), "full 640x480");
  EXPECT_EQ(log, (std::vector<std::string>{"mistake 27/0"}));
}

TEST(ModeSwitch, WithoutAToggleAltEnterIsAnEnterForTheWindow) {
  VirtualClock clock;
  QueueEventSource events;
  EventLoop loop{clock, events};
  std::vector<std::string> log;
  KeyLog menu(loop, "menu", log);
  menu.open();
  loop.deliver(keyDown(kKeyEnter, 4));
  EXPECT_EQ(log, (std::vector<std::string>{"menu 13/4"}));
}

}  // namespace
}  // namespace dv
