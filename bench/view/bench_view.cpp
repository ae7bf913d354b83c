// One full game frame — LevelDraw, LevelChrDraw and MePaint into a 640×480 surface — on a
// busy level (an object in every cell, 60 guards, 60 hunters), against one 640×480×4-byte
// memcpy in the same run. Prints "RATIO frame_vs_memcpy <frame time / memcpy time>" last.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "disk/disk_folder.hpp"
#include "platform/clock.hpp"
#include "platform/event_loop.hpp"
#include "platform/presenter.hpp"
#include "ratio.hpp"
#include "report/mistake.hpp"
#include "support/queue_event_source.hpp"
#include "support/silent_sound.hpp"
#include "support/virtual_clock.hpp"
#include "test_support.hpp"
#include "view/game_window.hpp"

namespace {

// The members are built in declaration order, and each one uses those above it: the loop takes the
// clock and events, the folder and mistake take the directory's path, and the window takes the
// screen, folder, mistake and sound. Reordering them would hand unbuilt objects over.
struct BusyFrame {
  dv::VirtualClock clock;
  dv::QueueEventSource events;
  dv::EventLoop loop{clock, events};
  dv::test::TempFolder dir;
  dv::DiskFolder folder{dir.path()};
  dv::SurfacePresenter screen{640, 480};
  dv::SilentSound sound;
  dv::Mistake mistake{loop, dir.path(), {}};
  dv::GameWindow window{loop, {screen, folder, mistake, sound, sound, nullptr}};

  BusyFrame() {
    dir.write("level1.trk", dv::test::Track().character(1, 14, '1').bytes());
    // Any modal window raised while opening is closed at once, so the constructor does not wait on
    // it.
    loop.setModalScript([](dv::Window& w) { w.close(); });
    window.open();
    dv::Game& g = window.game();
    // The loaded level is overwritten in memory: terrain cycles 0 to 2, objects 1 to 6 so every
    // cell has one; at x=2, y=1 that gives terrain 2 and object 4.
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        g.lvl_tex[y][x] = static_cast<int16_t>((x * 7 + y * 3) % 3);
        g.lvl_obj[y][x] = static_cast<int16_t>(1 + (x + y) % 6);
      }
    }
    // Position is x = i % 16, y = i·5 % 16: i=3 gives (3, 15). Hunters use i+7, so hunter 0 stands
    // at (7, 3) rather than on guard 0 at (0, 0).
    auto place = [](dv::ChrInfo& c, int i) {
      const auto x = static_cast<int16_t>(i % 16), y = static_cast<int16_t>((i * 5) % 16);
      c = dv::ChrInfo{
          static_cast<int16_t>(i % 11), 4, static_cast<int16_t>(10 * (i % 4)), 0, x, y, x, y};
    };
    for (int i = 0; i < dv::kMaxEnemiesPerKind; ++i) {
      place(g.guards[i], i);
      place(g.hunters[i], i + 7);
    }
    // The counts are set last, so every draw covers all entries of both lists.
    g.guard_count = dv::kMaxEnemiesPerKind;
    g.hunter_count = dv::kMaxEnemiesPerKind;
  }
};

void BM_FullFrame(benchmark::State& state) {
  // The fixture is built before the timed loop, so only the three draws are measured.
  BusyFrame f;
  for (auto _ : state) {
    f.window.LevelDraw();
    f.window.LevelChrDraw();
    f.window.MePaint();
    benchmark::ClobberMemory();
  }
  // A reported mistake marks the run as errored, which the ratio reporter then leaves out.
  if (!f.mistake.rep().empty()) state.SkipWithError(f.mistake.rep().c_str());
}
BENCHMARK(BM_FullFrame);

// The three parts of the frame on their own, to see where the time goes.
void BM_LevelDraw(benchmark::State& state) {
  BusyFrame f;
  for (auto _ : state) {
    f.window.LevelDraw();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_LevelDraw);

void BM_LevelChrDraw(benchmark::State& state) {
  BusyFrame f;
  for (auto _ : state) {
    f.window.LevelChrDraw();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_LevelChrDraw);

void BM_MePaint(benchmark::State& state) {
  BusyFrame f;
  for (auto _ : state) {
    f.window.MePaint();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MePaint);

}  // namespace

int main(int argc, char** argv) {
  // Only the full frame gives a ratio; the three parts appear in the table alone.
  return dv::bench::runWithRatio(argc, argv, "frame_vs_memcpy", "BM_FullFrame");
}
