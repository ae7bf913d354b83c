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

namespace {

constexpr std::size_t kFrameBytes = 640 * 480 * 4;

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

void Memcpy640x480(benchmark::State& state) {
  std::vector<unsigned char> from(kFrameBytes, 1);
  std::vector<unsigned char> to(kFrameBytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kFrameBytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(Memcpy640x480)->Unit(benchmark::kMicrosecond);

// Prints as usual and keeps each benchmark's CPU time per iteration (steadier than wall time on a
// busy machine).
class KeepingReporter : public benchmark::ConsoleReporter {
 public:
  KeepingReporter() : ConsoleReporter(OO_Tabular) {}  // no colour codes before the RATIO line

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        times[run.run_name.function_name] = run.GetAdjustedCPUTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  KeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const auto redraw = reporter.times.find("RedrawPicture");
  const auto copy = reporter.times.find("Memcpy640x480");
  if (redraw == reporter.times.end() || copy == reporter.times.end() || copy->second <= 0) {
    std::fprintf(stderr, "bench_editor: both benchmarks must run to give the ratio\n");
    return 1;
  }
  std::printf("RATIO redraw_vs_memcpy %.2f\n", redraw->second / copy->second);
  return 0;
}
