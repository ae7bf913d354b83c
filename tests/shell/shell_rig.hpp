#pragma once
// The whole program headless for the intro and menu tests: virtual clock, a surface for a
// screen that can watch every frame, a recording display, a recording music channel and a
// scratch program folder and data home.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game_rig.hpp"
#include "platform/resources.hpp"
#include "play/game_error.hpp"
#include "shell/program.hpp"
#include "support/queue_event_source.hpp"
#include "support/recording_screen_modes.hpp"
#include "support/virtual_clock.hpp"

namespace dv::test {

// A screen that calls `watch` after every presented frame.
class WatchedScreen : public SurfacePresenter {
 public:
  WatchedScreen() : SurfacePresenter(640, 480) {}
  std::function<void()> watch;
  std::int64_t changed_pixels = 0;  // the area of every changed rectangle presented
  void present(const Surface& picture) override {
    SurfacePresenter::present(picture);
    if (watch) watch();
  }
  void presentChanged(const Surface& picture, std::span<const Rect> changed) override {
    SurfacePresenter::presentChanged(picture, changed);
    for (const Rect& r : changed) changed_pixels += std::int64_t(r.w) * r.h;
    if (watch) watch();
  }
};

// Music channel 1 as the media player behaves: loading a missing file fails, playing with
// nothing loaded fails. Records what it was asked.
class RecordingSound : public MusicChannel, public EffectSound {
 public:
  explicit RecordingSound(const TempFolder& dir) : dir_(dir) {}
  std::vector<std::string> calls;
  std::function<void()> on_load;   // called at every LoadSnd1
  std::vector<std::string> ahead;  // the files asked for ahead (renderAhead), in order
  void renderAhead(const std::string& path) override { ahead.push_back(path); }
  void PlayEffect(std::int16_t id) override { calls.push_back("effect " + std::to_string(id)); }
  void LoadSnd1(const std::string& path) override {
    const std::string name = path.substr(path.find_last_of('/') + 1);
    calls.push_back("load " + name);
    if (on_load) on_load();
    loaded_ = dir_.exists(name);
    if (!loaded_) throw GameError(-53, "Файл «" + path + "» не найден");
  }
  void PlaySnd1() override {
    calls.push_back("play");
    if (!loaded_) throw GameError(-5, "Канал 1: файл не загружен");
  }
  void StopSnd1() override { calls.push_back("stop"); }

 private:
  const TempFolder& dir_;
  bool loaded_ = false;
};

struct ShellRig {
  SdlSession sdl;
  VirtualClock clock;
  QueueEventSource events;
  WatchedScreen screen;
  RecordingScreenModes display{{1920, 1080}, {{640, 480}, {1920, 1080}}};
  ModeSwitch mode_switch{display, false};
  TempFolder dir;
  TempFolder data;  // the data home: the player's own levels are in deep-vein/levels
  std::string own_levels = data.file("deep-vein/levels");
  RecordingSound sound{dir};
  EventLoop loop{clock, events};
  int ends = 0;
  int dialogs = 0;
  // Ending the process stops the loop: no handler runs after it.
  Program program{{.loop = loop,
                   .screen = screen,
                   .display = mode_switch,
                   .music = sound,
                   .effects = sound,
                   .folder = dir.path(),
                   .end_process =
                       [this] {
                         ++ends;
                         program.loop.quit();
                       },
                   .now = fixedTime,
                   .own_levels = own_levels}};

  ShellRig() {
    dir.write("level1.trk", Track().character(1, 14, '1').bytes());
    dir.write("menu.mid", "MThd");
    dir.write("music.mid", "MThd");
    program.loop.setModalScript([this](Window& w) {
      ++dialogs;
      w.close();
    });
  }

  WindowOwner& windows() { return program.windows; }
  Splash& splash() { return program.windows.splash(); }
  Menu& menu() { return program.windows.menu(); }

  void key(std::int16_t code) {
    InputEvent e;
    e.kind = InputEvent::Kind::KeyDown;
    e.key_code = code;
    program.loop.deliver(e);
  }
  void run(std::uint64_t ms) { program.loop.runFor(ms); }

  // Opens the menu as the intro does and plays its entrance (125 + 60 ticks) to the items.
  void menuAtItems() {
    program.windows.showMenu(false);
    run(185 * 10);
  }
  const Surface& shown() const { return screen.image(); }
};

// A decoded embedded picture, as the windows load it.
inline std::unique_ptr<Surface> picture(const char* name) {
  return Surface::decode(findResource("PICTURE", name));
}

}  // namespace dv::test
