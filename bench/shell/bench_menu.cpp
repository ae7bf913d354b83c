// One menu tick on the level screen (step 5): the background copy, the frame overlay, the
// nine level rows (five opened) and the present into a 640×480 surface, against one
// 640×480×4-byte memcpy in the same run. Prints "RATIO menu_tick_vs_memcpy <tick time /
// memcpy time>" last.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "disk/disk_folder.hpp"
#include "no_hand_over.hpp"
#include "platform/clock.hpp"
#include "platform/event_loop.hpp"
#include "platform/presenter.hpp"
#include "platform/sdl_session.hpp"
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

}  // namespace

int main(int argc, char** argv) {
  // Pictures go to an off-screen surface: no display needed (an explicit choice still wins).
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  return dv::bench::runWithRatio(argc, argv, "menu_tick_vs_memcpy", "BM_MenuTick");
}
