// The music engine's cost: the CPU time to render 10 s of music.mid through the FluidSynth
// mixer (as SDL_mixer's hook would ask for it, 1024 frames at a time) over 10 s of real time,
// and the resident memory the sound font adds once loaded.
//   RATIO synth_vs_realtime <cpu seconds / 10 s>
//   MEMORY sound_font_rss_mb <resident MB added by the mixer with the font and the music>
#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_setup.hpp"
#include "audio/sound.hpp"
#include "audio/synth_mixer.hpp"

namespace {

constexpr int kRate = 44100;
constexpr int kFrames = 1024;
constexpr double kSeconds = 10.0;

double cpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + ts.tv_nsec / 1e9;
}

double residentMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

std::string g_font;
double g_ratio = -1;
double g_font_mb = -1;

void BM_RenderTenSecondsOfMusic(benchmark::State& state) {
  const double before = residentMb();
  dv::SynthMixer mixer(g_font, kRate, 2);
  dv::sound player(mixer);
  player.Load1(DV_MUSIC_FILE);
  player.Play1();
  std::vector<std::uint8_t> buffer(kFrames * 4);
  const int blocks = static_cast<int>(kSeconds * kRate / kFrames);
  double cpu = 0;
  for (auto _ : state) {
    player.Position1(0);
    const double start = cpuSeconds();
    for (int i = 0; i < blocks; ++i) mixer.mix(buffer.data(), static_cast<int>(buffer.size()));
    cpu = cpuSeconds() - start;
    benchmark::DoNotOptimize(buffer.data());
  }
  g_ratio = cpu / kSeconds;
  g_font_mb = residentMb() - before;
  state.counters["cpu_per_audio_second"] = g_ratio;
}
BENCHMARK(BM_RenderTenSecondsOfMusic)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const auto font = dv::findSoundFont();
  if (!font) {
    std::printf("bench_synth: no General MIDI sound font installed; nothing measured\n");
    return 0;
  }
  g_font = *font;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_ratio < 0) return 1;
  std::printf("MEMORY sound_font_rss_mb %.1f\n", g_font_mb);
  std::printf("RATIO synth_vs_realtime %.4f\n", g_ratio);
  return 0;
}
