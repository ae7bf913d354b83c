// Window objects: the on-screen part comes and goes while the object stays; input goes to
// the active window, or only to the modal one; other windows' timers run during a modal show.

#include "platform/window.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/clock.hpp"
#include "platform/event_loop.hpp"
#include "platform/timer.hpp"
#include "support/queue_event_source.hpp"
#include "support/virtual_clock.hpp"

namespace dv {
namespace {

// Writes every hook call into the shared log so tests can check call order across windows; timer_
// stands for the on-screen part, made in createPart and dropped in destroyPart, which is what
// has_part reports.
class TestWindow : public Window {
 public:
  TestWindow(EventLoop& loop, std::string name, std::vector<std::string>& log,
             std::uint32_t native = 0)
      : Window(loop, std::move(name)), log_(log), native_(native) {}
  // Closing here runs the destroyPart override while TestWindow is still whole; from the base
  // destructor only the base version would be reached.
  ~TestWindow() override { close(); }

  void keyDown(std::int16_t key, std::int16_t shift) override {
    log_.push_back(name() + " key " + std::to_string(key) + "/" + std::to_string(shift));
    // Closing from inside a key handler is how the dialog answers Enter in the nested-loop test;
    // the default -1 matches none of the keys sent.
    if (close_on_key == key) close();
  }
  void mouseDown(int x, int y, int) override {
    log_.push_back(name() + " click " + std::to_string(x) + "," + std::to_string(y));
  }

  int loads = 0;  // a counter of the object: survives closing
  int ticks = 0;
  bool has_part() const { return timer_ != nullptr; }
  std::int16_t close_on_key = -1;
  std::uint32_t timer_ms = 0;

 protected:
  void createPart() override {
    log_.push_back(name() + " create");
    // With timer_ms zero a timer with no callback is still made, so the part exists even when
    // nothing ticks.
    if (timer_ms)
      timer_ = std::make_unique<Timer>(loop(), timer_ms, true, [this] { ++ticks; });
    else
      timer_ = std::make_unique<Timer>(loop(), 0, false, nullptr);
    // Binds the native id that clicks carry; 0 leaves the window unbound.
    if (native_) bindNative(native_);
  }
  void destroyPart() override {
    log_.push_back(name() + " destroy");
    timer_.reset();
  }
  void load() override {
    ++loads;
    log_.push_back(name() + " load " + std::to_string(loads));
  }

 private:
  std::vector<std::string>& log_;
  std::uint32_t native_;
  std::unique_ptr<Timer> timer_;
};

struct WindowFixture : ::testing::Test {
  VirtualClock clock;
  QueueEventSource events;
  EventLoop loop{clock, events};
  std::vector<std::string> log;

  InputEvent key(std::int16_t code, std::int16_t shift = 0) {
    InputEvent e;
    e.kind = InputEvent::Kind::KeyDown;
    e.key_code = code;
    e.shift = shift;
    return e;
  }
  InputEvent click(std::uint32_t native, int x, int y) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseDown;
    e.native_window = native;
    e.x = x;
    e.y = y;
    e.button = 1;
    return e;
  }
};

// Each open makes the part before load, and close destroys only the part, so loads reaches 2.
TEST_F(WindowFixture, OpenCreatesThePartThenLoadsCloseKeepsTheObject) {
  TestWindow w(loop, "game", log);
  w.open();
  EXPECT_TRUE(w.isOpen());
  EXPECT_TRUE(w.has_part());
  w.close();
  EXPECT_FALSE(w.isOpen());
  EXPECT_FALSE(w.has_part());
  w.open();
  EXPECT_EQ(w.loads, 2);  // the object's counter kept its value
  EXPECT_EQ(log, (std::vector<std::string>{"game create", "game load 1", "game destroy",
                                           "game create", "game load 2"}));
}

TEST_F(WindowFixture, ClosingStopsTheWindowsTimers) {
  TestWindow w(loop, "game", log);
  w.timer_ms = 100;
  w.open();
  // A 100 ms repeating timer fires at 100 and 200 ms within 250; after close the further 1000 ms
  // adds nothing, so ticks stays 2.
  loop.runFor(250);
  w.close();
  loop.runFor(1000);
  EXPECT_EQ(w.ticks, 2);
}

TEST_F(WindowFixture, KeysGoToTheWindowOpenedLastThenBack) {
  TestWindow menu(loop, "menu", log), game(loop, "game", log);
  menu.open();
  game.open();
  log.clear();
  events.push(key(39, 1));
  loop.dispatchPending();
  // Once the last-opened window closes, keys fall back to the one opened before it; its destroy is
  // logged before the menu's key.
  game.close();
  events.push(key(27));
  loop.dispatchPending();
  EXPECT_EQ(log, (std::vector<std::string>{"game key 39/1", "game destroy", "menu key 27/0"}));
}

TEST_F(WindowFixture, NoOpenWindowDropsKeys) {
  TestWindow w(loop, "game", log);
  // Constructed but never opened, w is no key target, so the key is dropped.
  loop.deliver(key(80));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(loop.keyTarget(), nullptr);
}

TEST_F(WindowFixture, ModalShowGivesInputOnlyToTheModalWhileOtherTimersRun) {
  TestWindow game(loop, "game", log, 1), music(loop, "music", log), dialog(loop, "mistake", log, 2);
  music.timer_ms = 100;
  game.open();
  music.open();
  // Opening the already open game again makes it the key target, which it is again once the modal
  // ends.
  game.open();  // the game is the active one again
  log.clear();
  loop.setModalScript([&](Window& w) {
    EXPECT_EQ(&w, &dialog);
    EXPECT_EQ(loop.keyTarget(), &dialog);
    loop.deliver(key(80));
    loop.deliver(click(1, 5, 5));  // on the game: dropped
    loop.deliver(click(2, 7, 8));  // on the dialog
    // Neither game nor music logs anything, since the click on native 1 is dropped, yet music's
    // 100 ms timer fires 10 times in these 1000 ms.
    loop.runFor(1000);             // the music window's timer keeps firing
    w.close();
  });
  loop.showModal(dialog);
  EXPECT_EQ(music.ticks, 10);
  EXPECT_EQ(loop.keyTarget(), &game);
  EXPECT_FALSE(loop.inModal());
  EXPECT_EQ(log, (std::vector<std::string>{"mistake create", "mistake load 1", "mistake key 80/0",
                                           "mistake click 7,8", "mistake destroy"}));
}

TEST_F(WindowFixture, AScriptThatLeavesTheModalOpenIsAnError) {
  TestWindow dialog(loop, "mistake", log);
  // A script that returns with the modal still open makes showModal throw, and the modal state is
  // left.
  loop.setModalScript([](Window&) {});
  EXPECT_THROW(loop.showModal(dialog), std::logic_error);
  EXPECT_FALSE(loop.inModal());
}

TEST_F(WindowFixture, WithoutAScriptTheNestedLoopRunsUntilTheModalCloses) {
  TestWindow game(loop, "game", log), dialog(loop, "mistake", log);
  game.timer_ms = 100;
  dialog.close_on_key = 13;
  game.open();
  events.push(key(65));
  // With no script, showModal dispatches queued events to the dialog until key 13 closes it; key
  // 66 stays queued and reaches game on the next dispatchPending.
  events.push(key(13));  // answers the dialog
  events.push(key(66));  // after the modal: back to the game
  loop.showModal(dialog);
  EXPECT_FALSE(dialog.isOpen());
  loop.dispatchPending();
  EXPECT_EQ(log, (std::vector<std::string>{"game create", "game load 1", "mistake create",
                                           "mistake load 1", "mistake key 65/0", "mistake key 13/0",
                                           "mistake destroy", "game key 66/0"}));
}

}  // namespace
}  // namespace dv
