// One whole solve of level 9 (the longest shipped recording) against one 640x480x4-byte
// memcpy measured in the same run, and the states the search stores per second.
// Prints "RATIO solve_level9_vs_memcpy <time of a solve / time of a memcpy>" last.

#include <benchmark/benchmark.h>

#include <string>

#include "ratio.hpp"
#include "solver.hpp"

namespace {

void BM_SolveLevel9(benchmark::State& state) {
  const std::string track = std::string(DV_LEVELS_DIR) + "/level9.trk";
  std::size_t states = 0;
  for (auto _ : state) {
    const dv::SolveResult r = dv::solveTrack(track, dv::SolveLimits{});
    if (r.outcome != dv::SolveOutcome::kFound) {
      state.SkipWithError("level 9 was not solved");
      return;
    }
    states += r.states;
    benchmark::DoNotOptimize(r.recording.data());
  }
  state.counters["states_per_second"] =
      benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolveLevel9)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return dv::bench::runWithRatio(argc, argv, "solve_level9_vs_memcpy", "BM_SolveLevel9");
}
