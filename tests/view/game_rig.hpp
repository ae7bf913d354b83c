#pragma once
// The game window headless: virtual clock, a surface for a screen, a scratch program folder,
// and the error dialog answered by script (Continue), recording what it saw.

#include <ctime>
#include <string>
#include <vector>

#include "disk/disk_folder.hpp"
#include "platform/clock.hpp"
#include "platform/event_loop.hpp"
#include "platform/presenter.hpp"
#include "platform/sdl_session.hpp"
#include "report/mistake.hpp"
#include "support/fixed_time.hpp"
#include "support/queue_event_source.hpp"
#include "support/silent_sound.hpp"
#include "support/virtual_clock.hpp"
#include "test_support.hpp"
#include "view/game_window.hpp"

namespace dv::test {

struct DialogSeen {
  std::string rep;
  bool step_on = false, moving_on = false;  // the game timers while the dialog was up
};

// Records the game window's way back to the menu.
struct MenuCalls : HandOver {
  std::vector<bool> menus;  // showMenu calls, by their victory flag
  void showMenu(bool victory) override { menus.push_back(victory); }
  void setGameLvl(const std::string&) override {}
  void openGame() override {}
  void ProgramExit() override {}
};

struct GameRig {
  SdlSession sdl;
  VirtualClock clock;
  QueueEventSource events;
  EventLoop loop{clock, events};
  TempFolder dir;
  DiskFolder folder{dir.path()};
  SurfacePresenter screen;
  SilentSound sound;
  int exits = 0;
  MenuCalls hand_over;
  std::vector<bool>& menus = hand_over.menus;
  std::vector<DialogSeen> dialogs;
  Mistake mistake{
      loop, dir.path(), {[this] { window.PrePause(false); }, [this] { ++exits; }}, fixedTime};
  GameWindow window;

  explicit GameRig(int screen_w = 640, int screen_h = 480,
                   GameWindow::PictureSource pictures = nullptr)
      : screen(screen_w, screen_h),
        window(loop, {screen, folder, mistake, sound, sound, &hand_over, std::move(pictures)}) {
    loop.setModalScript([this](Window& w) {
      DialogSeen seen{mistake.rep(), false, false};
      if (window.step()) seen.step_on = window.step()->enabled();
      if (window.moving()) seen.moving_on = window.moving()->enabled();
      dialogs.push_back(seen);
      if (&w == &mistake) mistake.continue_Click();
    });
  }

  void key(std::int16_t code) {
    InputEvent e;
    e.kind = InputEvent::Kind::KeyDown;
    e.key_code = code;
    loop.deliver(e);
  }
};

}  // namespace dv::test
