// The music engine's cost, in one run:
//   RATIO render_vs_realtime <worker CPU seconds to render music.mid / the piece's seconds>
//   RATIO music_callback_vs_memcpy <the audio callback with music playing, 1024 frames /
//                                   a memcpy of one 1024-frame block (4 096 bytes)>
//   MEMORY piece_rss_mb <resident MB the rendered piece adds>
// The piece is rendered without a cache, so the render is measured every run.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "audio/audio_setup.hpp"
#include "audio/midi_song.hpp"
#include "audio/rendered_music.hpp"
#include "audio/sound.hpp"

namespace {

constexpr int kRate = 44100;
constexpr int kFrames = 1024;
constexpr int kBytes = kFrames * 4;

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

// The median over 41 runs of the time per call of `f`, in nanoseconds.
template <class F>
double medianNs(F f) {
  constexpr int kReps = 2000;
  std::vector<double> runs;
  for (int r = 0; r < 41; ++r) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kReps; ++i) f(i);
    const auto t1 = std::chrono::steady_clock::now();
    runs.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count() / kReps);
  }
  std::nth_element(runs.begin(), runs.begin() + runs.size() / 2, runs.end());
  return runs[runs.size() / 2];
}

}  // namespace

int main() {
  const auto font = dv::findSoundFont();
  if (!font) {
    std::printf("bench_synth: no General MIDI sound font installed; nothing measured\n");
    return 0;
  }
  const double length = dv::loadMidiFile(DV_MUSIC_FILE).length;
  const double before = residentMb();
  dv::RenderedMusic music(*font, kRate, 2, "");
  dv::sound player(music);
  const double cpu0 = cpuSeconds();
  player.Load1(DV_MUSIC_FILE);
  music.waitIdle();
  const double render_cpu = cpuSeconds() - cpu0;
  const double piece_mb = residentMb() - before;
  player.Play1();

  std::vector<std::uint8_t> block(kBytes), a(kBytes, 1), b(kBytes, 2);
  const double callback_ns = medianNs([&](int i) {
    if (i == 0) player.Position1(0);  // stay inside the piece
    music.mix(block.data(), kBytes);
    asm volatile("" : : "r"(block.data()) : "memory");
  });
  const double memcpy_ns = medianNs([&](int i) {
    std::memcpy(i % 2 ? a.data() : b.data(), i % 2 ? b.data() : a.data(), kBytes);
    asm volatile("" : : "r"(a.data()), "r"(b.data()) : "memory");
  });
  std::printf("render: %.2f CPU s for %.1f s of music; callback %.0f ns, memcpy %.0f ns\n",
              render_cpu, length, callback_ns, memcpy_ns);
  std::printf("MEMORY piece_rss_mb %.1f\n", piece_mb);
  std::printf("RATIO render_vs_realtime %.4f\n", render_cpu / length);
  std::printf("RATIO music_callback_vs_memcpy %.2f\n", callback_ns / memcpy_ns);
  return 0;
}
