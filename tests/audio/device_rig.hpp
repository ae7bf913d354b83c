#pragma once
// The real engines on SDL's disk audio driver, which writes what would be heard to a file in
// real time: the rig opens the audio into a scratch file and reads it back as frames of
// interleaved signed 16-bit samples.

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "audio/audio_setup.hpp"
#include "audio/piece_cache.hpp"
#include "audio/rendered_music.hpp"
#include "platform/clock.hpp"
#include "support/temp_folder.hpp"

namespace dv::test {

// The wall clock, for engines that run on it.
class WallClock : public Clock {
 public:
  std::uint64_t now() const override {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
  }
  void waitUntil(std::uint64_t deadline, EventSource&) override {
    const std::uint64_t t = now();
    if (deadline != kForever && deadline > t)
      std::this_thread::sleep_for(std::chrono::milliseconds(deadline - t));
  }
};

inline void sleepMs(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

struct DiskAudio {
  TempFolder dir;
  std::string out = dir.file("heard.raw");
  WallClock clock;
  std::unique_ptr<AudioSystem> audio;
  int rate = 44100, channels = 2;

  // `font`: the sound font to use ("" for none: music silent).
  explicit DiskAudio(const char* font = nullptr) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    // The driver sleeps this long between blocks of 2048 frames (46 ms), so that the audio
    // clock runs a little ahead of the wall clock even on a busy machine or under a
    // sanitizer: the music loop compares the two and would restart a piece that falls behind.
    setenv("SDL_DISKAUDIODELAY", "30", 1);
    // Rendered pieces are kept in the scratch folder, not in the user's cache.
    setenv("XDG_CACHE_HOME", dir.file("cache").c_str(), 1);
    if (font)
      setenv("DV_SOUNDFONT", font, 1);
    else
      unsetenv("DV_SOUNDFONT");
    audio = openAudio(clock);
  }
  ~DiskAudio() { audio.reset(); }

  // Renders `midi` into the cache the engines read (in the scratch folder) and waits for it:
  // what a test then hears does not depend on the synthesizer keeping ahead of the driver,
  // which writes faster than real time and which a busy machine can outrun the synthesizer.
  void preRender(const std::string& midi) const {
    const auto font = findSoundFont();
    if (!font) return;
    RenderedMusic music(*font, rate, channels, PieceCache::defaultFolder());
    auto engine = music.newMediaEngine(1);
    engine->open(midi);
    music.waitIdle();
  }

  // Frames written so far.
  std::size_t framesHeard() const {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(out, ec);
    return ec ? 0 : static_cast<std::size_t>(bytes) / (2 * channels);
  }
  // Waits until `frames` frames have been written (up to a minute: the driver's thread may
  // fall behind on a machine busy with other work).
  bool waitForFrames(std::size_t frames) const {
    for (int i = 0; i < 6000; ++i) {
      if (framesHeard() >= frames) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  // The left channel of everything written so far, as -1..1.
  std::vector<double> heard() const {
    std::ifstream in(out, std::ios::binary);
    std::vector<std::int16_t> raw;
    std::int16_t s;
    while (in.read(reinterpret_cast<char*>(&s), sizeof s)) raw.push_back(s);
    std::vector<double> left;
    for (std::size_t i = 0; i + channels <= raw.size(); i += channels)
      left.push_back(raw[i] / 32768.0);
    return left;
  }
};

inline double rms(const std::vector<double>& v, std::size_t from, std::size_t to) {
  to = std::min(to, v.size());
  if (from >= to) return 0;
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += v[i] * v[i];
  return std::sqrt(sum / static_cast<double>(to - from));
}

// The first frame at or after `from` whose sample exceeds `level`; v.size() when none.
inline std::size_t onset(const std::vector<double>& v, std::size_t from, double level) {
  for (std::size_t i = from; i < v.size(); ++i)
    if (std::fabs(v[i]) > level) return i;
  return v.size();
}

// The first frame at or after `from` that starts `length` frames quieter than `level` (RMS);
// v.size() when none.
inline std::size_t quietFrom(const std::vector<double>& v, std::size_t from, std::size_t length,
                             double level) {
  for (std::size_t i = from; i + length <= v.size(); i += length / 4)
    if (rms(v, i, i + length) < level) return i;
  return v.size();
}

// Sign changes a second over [from, to).
inline double crossingsPerSecond(const std::vector<double>& v, std::size_t from, std::size_t to,
                                 int rate) {
  to = std::min(to, v.size());
  int n = 0;
  for (std::size_t i = from + 1; i < to; ++i) n += (v[i - 1] < 0) != (v[i] < 0);
  return n * static_cast<double>(rate) / static_cast<double>(to - from);
}

}  // namespace dv::test
