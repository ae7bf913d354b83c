/*
 * Every benchmark program linking this file also gets a full-frame memcpy benchmark and runs
 * everything through a reporter that keeps each function's lowest wall time per iteration. After
 * the run, each requested benchmark's best time is divided by the memcpy's best time and printed
 * as a RATIO line. If either time is missing, a message and exit status 1 result, but the
 * remaining ratios are still printed.
 */
#include "ratio.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr const char* kMemcpyName = "BM_FrameMemcpy";

void BM_FrameMemcpy(benchmark::State& state) {
  constexpr std::size_t kBytes = 640 * 480 * 4;
  std::vector<unsigned char> from(kBytes, 1), to(kBytes, 0);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kBytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FrameMemcpy);

// Console output as usual, plus the best wall time per iteration of each benchmark.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}  // no colour codes: RATIO starts its line

  std::map<std::string, double> seconds;

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs) {
      // Errored runs and aggregate rows such as mean or median are skipped, and so are
      // zero-iteration runs, which would divide by zero.
      if (run.error_occurred || run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      const double per_iteration = run.real_accumulated_time / double(run.iterations);
      // With repetitions the fastest run wins: 2.0 µs then 1.8 µs keeps 1.8.
      auto [it, inserted] = seconds.emplace(run.run_name.function_name, per_iteration);
      if (!inserted) it->second = std::min(it->second, per_iteration);
    }
  }
};

}  // namespace

namespace dv::bench {

int runWithRatio(int argc, char** argv, const char* ratio_name, const char* measured) {
  return runWithRatios(argc, argv, {{ratio_name, measured}});
}

int runWithRatios(int argc, char** argv,
                  std::initializer_list<std::pair<const char*, const char*>> ratios) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const auto copy = reporter.seconds.find(kMemcpyName);
  int status = 0;
  for (const auto& [ratio_name, measured] : ratios) {
    const auto code = reporter.seconds.find(measured);
    // A zero memcpy time would make the division meaningless, so it counts as missing.
    if (code == reporter.seconds.end() || copy == reporter.seconds.end() || copy->second <= 0) {
      std::fprintf(stderr, "%s and %s must both run to give the ratio\n", measured, kMemcpyName);
      status = 1;
      continue;
    }
    // A measured 120 µs against a 40 µs memcpy prints "RATIO name 3.0000".
    std::printf("RATIO %s %.4f\n", ratio_name, code->second / copy->second);
  }
  return status;
}

}  // namespace dv::bench
