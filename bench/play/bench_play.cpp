// The cost of the rules per step: one step_Timer plus the moving_Timer ticks that follow
// it (playStep), on a level with 60 guards and 60 hunters, against one 640x480x4-byte
// memcpy (a frame's worth of pixels) measured in the same run.
// Prints "RATIO step_vs_memcpy <time of a step / time of a memcpy>" last.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "memory_folder.hpp"
#include "play/game.hpp"
#include "play/null_game_host.hpp"
#include "play/play_step.hpp"
#include "ratio.hpp"

namespace {

class NullHost : public dv::NullGameHost {
 public:
  void errorPath(const dv::GameError& e) override {
    std::fprintf(stderr, "bench_play: %d %s\n", e.number(), e.description().c_str());
    std::abort();
  }
};

// Floors at rows 4, 8 and 12 joined by a ladder in column 7; the player sealed in a
// pocket at the top left, out of everyone's reach; guards and hunters alternate over the
// free cells, many of them in the air at first.
std::string crowdedTrack() {
  std::vector<std::string> tex(16, std::string(16, '0')), obj = tex, chr = tex;
  for (int i = 0; i < 16; ++i) tex[0][i] = tex[15][i] = tex[i][0] = tex[i][15] = '1';
  for (int row : {4, 8, 12})
    for (int x = 1; x < 15; ++x) tex[row][x] = '1';
  for (int y = 1; y < 15; ++y) tex[y][7] = '2';
  tex[1][2] = tex[2][1] = '1';
  chr[1][1] = '1';
  obj[13][3] = obj[9][12] = '3';
  int guards = 0, hunters = 0;
  for (int y = 1; y < 15; ++y) {
    for (int x = 1; x < 15; ++x) {
      if (tex[y][x] != '0' || chr[y][x] != '0') continue;
      if (guards <= hunters && guards < 60) {
        chr[y][x] = '2';
        ++guards;
      } else if (hunters < 60) {
        chr[y][x] = '3';
        ++hunters;
      }
    }
  }
  std::string text = "[season1]\r\n[level1]\r\n";
  for (const auto* layer : {&tex, &obj, &chr})
    for (const auto& line : *layer) text += line + "\r\n";
  return text;
}

void BM_StepAndFourTicks(benchmark::State& state) {
  dv::testing::MemoryFolder folder;
  folder.put("crowded.trk", crowdedTrack());
  NullHost host;
  dv::Game game(folder, host);
  game.Form_Load();
  if (game.guard_count != 60 || game.hunter_count != 60) {
    state.SkipWithError("the level did not load 60 guards and 60 hunters");
    return;
  }
  for (auto _ : state) {
    dv::playStep(game, {});
    benchmark::DoNotOptimize(game.player);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StepAndFourTicks);

}  // namespace

int main(int argc, char** argv) {
  return dv::bench::runWithRatio(argc, argv, "step_vs_memcpy", "BM_StepAndFourTicks");
}
