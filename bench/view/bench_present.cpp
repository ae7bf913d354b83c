// The letterboxed present of a whole changed 640×480 frame onto a 1280×720 and an 800×600
// client area (the sharp scale at 1.5 and 1.25, the bars left as they are), against one
// 640×480×4-byte memcpy in the same run. Prints "RATIO present_1280x720_vs_memcpy" and
// "RATIO present_800x600_vs_memcpy" last.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/letterbox.hpp"
#include "ratio.hpp"

namespace {

// A picture with edges everywhere: one-pixel strokes and cell-sized blocks of colour.
void fillPicture(dv::Surface& s) {
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) {
      const std::uint32_t cell = std::uint32_t((x / 40) * 37 + (y / 30) * 91);
      const bool stroke = (x % 7 == 0) || (y % 5 == 0);
      s.setPixel(x, y, stroke ? 0xFFFFFFFFu : 0xFF000000u | (cell * 0x010305u & 0xFFFFFFu));
    }
}

void presentOnto(benchmark::State& state, int w, int h) {
  dv::Surface picture(640, 480);
  fillPicture(picture);
  std::vector<std::uint32_t> area(std::size_t(w) * h, 0);
  const dv::PixelTarget out{area.data(), w * 4, w, h};
  dv::Letterbox box({640, 480}, {w, h});
  box.drawBars(out);
  for (auto _ : state) {
    box.draw(picture, {0, 0, 640, 480}, out);
    benchmark::DoNotOptimize(area.data());
    benchmark::ClobberMemory();
  }
}

void BM_Present1280x720(benchmark::State& state) {
  presentOnto(state, 1280, 720);
}
BENCHMARK(BM_Present1280x720);

void BM_Present800x600(benchmark::State& state) {
  presentOnto(state, 800, 600);
}
BENCHMARK(BM_Present800x600);

// Whole factors for comparison: pixels copied 2×2 and 3×3.
void BM_Present1280x960(benchmark::State& state) {
  presentOnto(state, 1280, 960);
}
BENCHMARK(BM_Present1280x960);

void BM_Present1920x1080(benchmark::State& state) {
  presentOnto(state, 1920, 1080);
}
BENCHMARK(BM_Present1920x1080);

}  // namespace

int main(int argc, char** argv) {
  return dv::bench::runWithRatios(argc, argv,
                                  {{"present_1280x720_vs_memcpy", "BM_Present1280x720"},
                                   {"present_800x600_vs_memcpy", "BM_Present800x600"}});
}
