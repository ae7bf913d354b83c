// The editor's full redraw (256 cells on scr, then the stretch to the view) measured against
// one 640x480x4-byte memcpy. Prints "RATIO redraw_vs_memcpy <value>" last.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "editor_resources.hpp"
#include "level_picture.hpp"
#include "ratio.hpp"

namespace {

// A full level: terrain everywhere, objects on a third of the cells, a few characters.
dv::TrackGrid busyGrid() {
  std::mt19937 rng(42);
  dv::TrackGrid grid;
  for (int i = 0; i < dv::kGridCells; ++i) {
    grid.cells_tex[i] = static_cast<std::uint8_t>(rng() % 3);
    grid.cells_obj[i] = static_cast<std::uint8_t>(rng() % 3 == 0 ? 1 + rng() % 6 : 0);
    grid.cells_chr[i] = static_cast<std::uint8_t>(rng() % 10 == 0 ? 1 + rng() % 3 : 0);
  }
  return grid;
}

void RedrawPicture(benchmark::State& state) {
  dv::LevelPicture picture(dv::embeddedSheets());
  const dv::TrackGrid grid = busyGrid();
  for (auto _ : state) {
    picture.redraw(grid);
    benchmark::DoNotOptimize(picture.shown().constBits());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(RedrawPicture)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return dv::bench::runWithRatio(argc, argv, "redraw_vs_memcpy", "RedrawPicture");
}
