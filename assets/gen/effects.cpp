/*
 * Synthesises the six sound effects and wraps each in a RIFF WAVE byte image. effectImage finds an
 * id in the format table and works out how many samples fit the data size. It then calls that
 * effect's generator for values near -1..1 and passes them to wrap, which lays out the chunks so
 * the result matches the table's image size. The generators share the Noise source, the LowPass
 * filter and the env envelope. Each Noise has a fixed seed, so every run gives the same bytes.
 */
#include "effects.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace dv::art {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A small deterministic noise source (the same samples on every machine).
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  double next() {  // -1..1
    state_ = state_ * 1664525u + 1013904223u;
    // state_ >> 8 keeps the top 24 bits, 0 to 16777215. Divided by 8388608, that is 0 to just
    // under 2, so the result runs from -1 to just under 1.
    return static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;
  }

 private:
  std::uint32_t state_;
};

// One-pole low-pass.
struct LowPass {
  double a, y = 0;
  // Each call moves y the fraction a of the way toward x and returns it. Because y carries over
  // between calls, one object is one filter's state: an a near 1 follows the input closely, while
  // a small a smooths it heavily.
  double operator()(double x) { return y += a * (x - y); }
};

// A linear rise over attack seconds (no rise when attack is 0), times an exponential fall counted
// from t = 0 rather than from the end of the rise.
double env(double t, double attack, double decay) {
  const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
  return rise * std::exp(-t / decay);
}

// Bomb: a crackling fuse, then a low blast that rolls away.
std::vector<double> bomb(int n, double rate) {
  std::vector<double> s(n);
  Noise noise(101);
  LowPass hiss{0.55}, blast{0.08}, rumble{0.02};
  const double fuse_end = 0.34;
  double thump_phase = 0;
  for (int i = 0; i < n; ++i) {
    const double t = i / rate;
    const double w = noise.next();
    double v = 0;
    if (t < fuse_end) {
      // The crackle test draws one or two extra noise values per sample, so changing it shifts
      // every later sample of the effect.
      const double crackle = (noise.next() > 0.93) ? noise.next() * 0.9 : 0.0;
      v = 0.25 * (w - hiss(w)) + crackle * 0.5;
      v *= 0.6 + 0.4 * std::sin(2 * kPi * 23 * t);
    } else {
      const double u = t - fuse_end;
      // The blast's pitch starts at 108 Hz (38 + 70) and sinks toward 38 Hz with a 0.08 s time
      // constant. The phase is summed sample by sample, so the changing frequency causes no jumps.
      const double f = 38 + 70 * std::exp(-u / 0.08);
      thump_phase += 2 * kPi * f / rate;
      v = 1.1 * blast(w) * env(u, 0.004, 0.22) * 3.0 +
          0.7 * std::sin(thump_phase) * env(u, 0.002, 0.25) + 2.5 * rumble(w) * env(u, 0.05, 0.35);
    }
    s[i] = v;
  }
  return s;
}

// Caught: a tone that falls two octaves and a half, wobbling.
std::vector<double> caught(int n, double rate) {
  std::vector<double> s(n);
  double phase = 0;
  const double len = n / rate;
  for (int i = 0; i < n; ++i) {
    const double t = i / rate;
    // Across the sound's length the pitch falls by a factor of 2 to the 2.5, from 784 Hz to about
    // 139 Hz, with a 3 percent wobble seven times a second.
    const double f = 784 * std::pow(2.0, -2.5 * t / len) * (1 + 0.03 * std::sin(2 * kPi * 7 * t));
    phase += 2 * kPi * f / rate;
    const double tone = std::sin(phase) + 0.35 * std::sin(2 * phase) + 0.15 * std::sin(3 * phase);
    const double e = std::min(1.0, t / 0.01) * std::min(1.0, (len - t) / 0.15);
    s[i] = 0.55 * tone * e;
  }
  return s;
}

// Gold: a bright two-note chime, bell partials.
std::vector<double> gold(int n, double rate) {
  std::vector<double> s(n);
  const double notes[2][2] = {{1318.5, 0.0}, {1975.5, 0.07}};  // E6, then B6
  const double partials[3][2] = {{1.0, 1.0}, {2.0, 0.25}, {2.76, 0.12}};
  for (int i = 0; i < n; ++i) {
    const double t = i / rate;
    double v = 0;
    for (const auto& note : notes) {
      const double u = t - note[1];
      if (u < 0) continue;
      for (const auto& p : partials) {
        const double f = note[0] * p[0];
        // Partials at or above 0.45 of the rate are skipped. At 8000 Hz the limit is 3600, so the
        // first note keeps 1318.5 and 2637 Hz and the second keeps only 1975.5 Hz. Higher partials
        // also die faster, since their decay is 0.12 s divided by their ratio.
        if (f > rate * 0.45) continue;
        v += p[1] * std::sin(2 * kPi * f * u) * env(u, 0.002, 0.12 / p[0]);
      }
    }
    s[i] = 0.5 * v;
  }
  return s;
}

// Coal: a short dull knock.
std::vector<double> coal(int n, double rate) {
  std::vector<double> s(n);
  Noise noise(104);
  LowPass dull{0.12};
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    const double t = i / rate;
    // The knock drops from 250 Hz toward 110 Hz with a 10 ms time constant, under a noise burst
    // that fades in 6 ms.
    const double f = 110 + 140 * std::exp(-t / 0.01);
    phase += 2 * kPi * f / rate;
    s[i] =
        0.9 * std::sin(phase) * env(t, 0.001, 0.018) + 1.6 * dull(noise.next()) * env(t, 0, 0.006);
  }
  return s;
}

// Iron ore: a metallic clang, inharmonic partials that die away at their own pace.
std::vector<double> iron(int n, double rate) {
  std::vector<double> s(n);
  Noise noise(105);
  LowPass strike{0.5};
  const double base = 330;
  // Each row gives a frequency ratio to base, an amplitude and a decay time in seconds.
  const double partials[6][3] = {{1.0, 1.0, 0.45},   {1.51, 0.55, 0.35}, {2.76, 0.6, 0.25},
                                 {3.93, 0.35, 0.18}, {5.40, 0.3, 0.12},  {8.93, 0.2, 0.07}};
  for (int i = 0; i < n; ++i) {
    const double t = i / rate;
    double v = 0;
    for (const auto& p : partials) {
      const double f = base * p[0] * (1 + 0.002 * std::sin(2 * kPi * 5 * t));
      v += p[1] * std::sin(2 * kPi * f * t) * env(t, 0.001, p[2]);
    }
    v += 0.8 * strike(noise.next()) * env(t, 0, 0.008);
    s[i] = 0.32 * v;
  }
  return s;
}

// Bonus: a quick rising sparkle of high blips.
std::vector<double> bonus(int n, double rate) {
  std::vector<double> s(n);
  const double notes[6] = {1046.5, 1318.5, 1568.0, 2093.0, 2637.0, 3136.0};
  const double step = 0.026;
  for (int i = 0; i < n; ++i) {
    const double t = i / rate;
    double v = 0;
    for (int k = 0; k < 6; ++k) {
      // Blip k starts k times 26 ms in, so the sixth starts at 0.13 s. Each blip has its own
      // envelope and is ring-modulated at 2.01 times its pitch.
      const double u = t - k * step;
      if (u < 0) continue;
      v += std::sin(2 * kPi * notes[k] * u) * env(u, 0.002, 0.05) *
           (1 + 0.5 * std::sin(2 * kPi * notes[k] * 2.01 * u));
    }
    // The last 20 ms fade to zero, so the sound ends without a click.
    const double tail = std::min(1.0, (n / rate - t) / 0.02);
    s[i] = 0.3 * v * tail;
  }
  return s;
}

// Little-endian, as RIFF requires: the low byte comes first.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(v & 0xFF);
  out.push_back((v >> 8) & 0xFF);
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}
void putTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// RIFF WAVE: "fmt " of 16 or 18 bytes, then, where the sizes call for it, "fact" (the frame
// count) and a "LIST"/"INFO" naming the software, then "data" with its pad byte when odd.
std::vector<std::uint8_t> wrap(const EffectFormat& f, const std::vector<double>& samples) {
  // An odd data size is followed by a pad byte; for example, 11437 becomes 11438.
  const std::uint32_t data_padded = f.data + (f.data & 1);
  const std::uint32_t bytes_per_sample = f.bits / 8;
  const std::uint32_t plain = 12 + 24 + 8 + data_padded;
  // The bytes beyond a bare header (12 for RIFF, 24 for fmt, 8 for the data header) go to two more
  // fmt bytes, a 12-byte fact chunk and a LIST chunk. For id 106, plain is 44 + 3082 = 3126 and
  // extra is 14. Since 14 % 4 is 2, fmt gets 18 bytes and extra drops to 12. Since 12 % 8 is 4,
  // fact takes those 12 and list is 0.
  std::uint32_t extra = f.image - plain;  // room for a longer fmt and the optional chunks
  const bool fmt18 = extra % 4 == 2;
  if (fmt18) extra -= 2;
  const bool fact = extra % 8 == 4 || extra == 12;
  if (fact) extra -= 12;
  const std::uint32_t list = extra;  // 0, or a whole LIST chunk of at least 20 bytes

  std::vector<std::uint8_t> out;
  putTag(out, "RIFF");
  put32(out, f.image - 8);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, fmt18 ? 18 : 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, f.rate);
  put32(out, f.rate * bytes_per_sample);
  put16(out, bytes_per_sample);
  put16(out, f.bits);
  if (fmt18) put16(out, 0);
  if (fact) {
    putTag(out, "fact");
    put32(out, 4);
    put32(out, f.data / bytes_per_sample);
  }
  if (list) {
    putTag(out, "LIST");
    put32(out, list - 8);
    putTag(out, "INFO");
    putTag(out, "ISFT");
    // The ISFT text fills whatever the LIST has left after its 20 header bytes. For id 102 the
    // list is 40 bytes, so the 16-character name is padded with nulls to 20.
    const std::uint32_t text = list - 20;
    put32(out, text);
    std::string name = "DEEP VEIN sounds";
    name.resize(text, '\0');
    for (const char c : name) out.push_back(static_cast<std::uint8_t>(c));
  }
  putTag(out, "data");
  put32(out, f.data);
  const std::uint32_t count = f.data / bytes_per_sample;
  for (std::uint32_t i = 0; i < count; ++i) {
    // Samples beyond the generated ones count as silence, and each value is clamped to -1..1. The
    // 8-bit form maps -1, 0 and 1 to 1, 128 and 255; the 16-bit form maps them to -32767, 0 and
    // 32767.
    const double v = std::clamp(i < samples.size() ? samples[i] : 0.0, -1.0, 1.0);
    if (f.bits == 8) {
      out.push_back(static_cast<std::uint8_t>(std::lround(128 + v * 127)));
    } else {
      put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767))));
    }
  }
  if (f.data & 1) out.push_back(0);
  return out;
}

}  // namespace

const std::vector<EffectFormat>& effectFormats() {
  static const std::vector<EffectFormat> kFormats = {
      {101, "a fuse and a blast", 8, 11025, 11437, 11484},
      {102, "a falling tone", 16, 11025, 25390, 25476},
      {103, "a bright chime", 8, 8000, 3885, 3932},
      {104, "a short dull knock", 8, 11000, 756, 800},
      {105, "a metallic clang", 16, 22050, 44160, 44204},
      {106, "a sparkle", 8, 16000, 3082, 3140},
  };
  return kFormats;
}

std::vector<std::uint8_t> effectImage(int id) {
  for (const EffectFormat& f : effectFormats()) {
    if (f.id != id) continue;
    // n is the sample count: for example, 25390 data bytes of 16-bit samples give 12695. An id not
    // in the table falls through to the empty vector below.
    const int n = static_cast<int>(f.data / (f.bits / 8));
    std::vector<double> samples;
    switch (id) {
      case 101:
        samples = bomb(n, f.rate);
        break;
      case 102:
        samples = caught(n, f.rate);
        break;
      case 103:
        samples = gold(n, f.rate);
        break;
      case 104:
        samples = coal(n, f.rate);
        break;
      case 105:
        samples = iron(n, f.rate);
        break;
      case 106:
        samples = bonus(n, f.rate);
        break;
    }
    return wrap(f, samples);
  }
  return {};
}

}  // namespace dv::art
