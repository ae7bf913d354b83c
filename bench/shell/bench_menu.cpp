// Menu ticks presenting into a 640×480 surface, against one 640×480×4-byte memcpy in the same
// run: a tick on the level screen (step 5, nine level rows, five opened), which shows the same
// from tick to tick, and a tick on the item screen just after Down or Up moved the highlight.
// Prints "RATIO menu_tick_vs_memcpy <level screen tick / memcpy>" and
// "RATIO menu_select_tick_vs_memcpy <item screen tick after a key / memcpy>" last.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "disk/disk_folder.hpp"
#include "no_hand_over.hpp"
#include "platform/clock.hpp"
#include "platform/event_loop.hpp"
#include "platform/presenter.hpp"
#include "platform/sdl_session.hpp"
#include "play/key_codes.hpp"
#include "ratio.hpp"
#include "shell/menu.hpp"
#include "support/queue_event_source.hpp"
#include "support/silent_sound.hpp"
#include "support/temp_folder.hpp"
#include "support/virtual_clock.hpp"

namespace {

void BM_MenuTick(benchmark::State& state) {
  dv::SdlSession sdl;
  dv::VirtualClock clock;
  dv::QueueEventSource events;
  dv::EventLoop loop{clock, events};
  dv::SurfacePresenter screen{640, 480};
  dv::test::TempFolder dir;
  dir.write("packverify", "5\r\n");
  dv::DiskFolder folder{dir.path()};
  dv::SilentSound sound;
  dv::bench::NoHandOver hand_over;
  dv::Menu menu{loop, {screen, folder, sound, hand_over}};
  menu.MenuStep = dv::Menu::kLevelScreen;
  menu.open();
  for (auto _ : state) {
    menu.tmr_Timer();
    benchmark::ClobberMemory();
  }
  if (menu.LevelStatus != 5 || screen.presentCount() == 0)
    state.SkipWithError("the level screen was not drawn");
}
BENCHMARK(BM_MenuTick);

void BM_MenuSelectTick(benchmark::State& state) {
  dv::SdlSession sdl;
  dv::VirtualClock clock;
  dv::QueueEventSource events;
  dv::EventLoop loop{clock, events};
  dv::SurfacePresenter screen{640, 480};
  dv::test::TempFolder dir;
  dir.write("packverify", "5\r\n");
  dv::DiskFolder folder{dir.path()};
  dv::SilentSound sound;
  dv::bench::NoHandOver hand_over;
  dv::Menu menu{loop, {screen, folder, sound, hand_over}};
  menu.open();
  // The entrance: 125 ticks of fade-in, 60 of the rise.
  while (menu.MenuStep != dv::Menu::kItems) menu.tmr_Timer();
  menu.tmr_Timer();
  bool down = true;
  for (auto _ : state) {
    menu.Form_KeyDown(down ? dv::kKeyDown : dv::kKeyUp, 0);
    down = !down;
    menu.tmr_Timer();
    benchmark::ClobberMemory();
  }
  if (screen.lastDrawnPixels() == 0) state.SkipWithError("the highlight was not drawn");
}
BENCHMARK(BM_MenuSelectTick);

}  // namespace

int main(int argc, char** argv) {
  // Pictures go to an off-screen surface: no display needed (an explicit choice still wins).
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  return dv::bench::runWithRatios(argc, argv,
                                  {{"menu_tick_vs_memcpy", "BM_MenuTick"},
                                   {"menu_select_tick_vs_memcpy", "BM_MenuSelectTick"}});
}
