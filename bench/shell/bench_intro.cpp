// One intro tick of the title card's fade-out (scene 7): the clear, the four blends (one of
// them full screen over the cleared picture, the other three at levels that draw nothing) and
// the present into a 640×480 surface, against one 640×480×4-byte memcpy in the same run. Prints
// "RATIO intro_tick_vs_memcpy <tick time / memcpy time>" last.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "no_hand_over.hpp"
#include "platform/clock.hpp"
#include "platform/event_loop.hpp"
#include "platform/presenter.hpp"
#include "platform/sdl_session.hpp"
#include "ratio.hpp"
#include "shell/splash.hpp"
#include "support/queue_event_source.hpp"
#include "support/virtual_clock.hpp"

namespace {

void BM_IntroTick(benchmark::State& state) {
  dv::SdlSession sdl;
  dv::VirtualClock clock;
  dv::QueueEventSource events;
  dv::EventLoop loop{clock, events};
  dv::SurfacePresenter screen{640, 480};
  dv::bench::NoHandOver hand_over;
  dv::Splash splash{loop, {screen, hand_over}};
  splash.open();
  // The levels of scene 7: the earlier pictures faded out, the title card fading.
  splash.SiteAlpha = -2;
  splash.TextAlpha = 0;
  splash.Text2Alpha = -1;
  for (auto _ : state) {
    splash.SceneStep = 7;
    splash.PrAlpha = 200;
    splash.scene_Timer();
    benchmark::ClobberMemory();
  }
  if (screen.presentCount() == 0) state.SkipWithError("nothing was presented");
}
BENCHMARK(BM_IntroTick);

}  // namespace

int main(int argc, char** argv) {
  // Pictures go to an off-screen surface: no display needed (an explicit choice still wins).
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  return dv::bench::runWithRatio(argc, argv, "intro_tick_vs_memcpy", "BM_IntroTick");
}
