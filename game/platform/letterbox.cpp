#include "platform/letterbox.hpp"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define DV_HAVE_AVX2_PATH 1
#else
#define DV_HAVE_AVX2_PATH 0
#endif

namespace dv {
namespace {

// Blend weights are in 64ths: p·(64 − w)/64 + q·w/64 per channel, rounded down; w = 0 gives
// p exactly.
inline std::uint32_t blend(std::uint32_t p, std::uint32_t q, std::uint32_t w) {
  const std::uint32_t v = 64 - w;
  const std::uint32_t rb = (((p & 0x00FF00FFu) * v + (q & 0x00FF00FFu) * w) >> 6) & 0x00FF00FFu;
  const std::uint32_t ag =
      ((((p >> 8) & 0x00FF00FFu) * v + ((q >> 8) & 0x00FF00FFu) * w) << 2) & 0xFF00FF00u;
  return rb | ag;
}

void blendRowsPlain(std::uint32_t* out, const std::uint32_t* a, const std::uint32_t* b, int n,
                    std::uint32_t w) {
  for (int i = 0; i < n; ++i) out[i] = blend(a[i], b[i], w);
}

void gatherRowPlain(std::uint32_t* out, const std::uint32_t* src, const std::uint16_t* from,
                    const std::uint16_t* next, const std::uint16_t* weight, int n) {
  for (int i = 0; i < n; ++i) out[i] = blend(src[from[i]], src[next[i]], weight[i]);
}

#if DV_HAVE_AVX2_PATH
// The same blend on eight pixels: each channel byte of p next to q's, multiplied by the byte
// pair (64 − w, w) of its pixel and added in one step. `lo` holds the pairs of pixels 0, 1, 4,
// 5 (four times each), `hi` those of pixels 2, 3, 6, 7.
__attribute__((target("avx2"))) inline __m256i blend8(__m256i p, __m256i q, __m256i lo,
                                                      __m256i hi) {
  const __m256i a = _mm256_srli_epi16(_mm256_maddubs_epi16(_mm256_unpacklo_epi8(p, q), lo), 6);
  const __m256i b = _mm256_srli_epi16(_mm256_maddubs_epi16(_mm256_unpackhi_epi8(p, q), hi), 6);
  return _mm256_packus_epi16(a, b);
}

__attribute__((target("avx2"))) void blendRowsWide(std::uint32_t* out, const std::uint32_t* a,
                                                   const std::uint32_t* b, int n, std::uint32_t w) {
  const __m256i pair = _mm256_set1_epi16(short((64 - w) | (w << 8)));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
    const __m256i q = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), blend8(p, q, pair, pair));
  }
  blendRowsPlain(out + i, a + i, b + i, n - i, w);
}

// Eight outputs of a row: each picks two neighbouring pixels of an eight-pixel window of the
// source row (by lane shuffles, not gathers) and blends them.
__attribute__((target("avx2"))) void gatherRowWide(std::uint32_t* out, const std::uint32_t* src,
                                                   const LetterboxGroup* groups, int count) {
  for (int g = 0; g < count; ++g) {
    const LetterboxGroup& G = groups[g];
    const __m256i idx = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(G.index));
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + G.base));
    const __m256i p = _mm256_permutevar8x32_epi32(a, idx);
    __m256i r = p;
    if (G.blends) {
      const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + G.base + 1));
      r = blend8(p, _mm256_permutevar8x32_epi32(b, idx),
                 _mm256_loadu_si256(reinterpret_cast<const __m256i*>(G.pairs_lo)),
                 _mm256_loadu_si256(reinterpret_cast<const __m256i*>(G.pairs_hi)));
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 8 * g), r);
  }
}

#endif

void blendRows(bool wide, std::uint32_t* out, const std::uint32_t* a, const std::uint32_t* b, int n,
               std::uint32_t w) {
#if DV_HAVE_AVX2_PATH
  if (wide) return blendRowsWide(out, a, b, n, w);
#else
  (void)wide;
#endif
  blendRowsPlain(out, a, b, n, w);
}

}  // namespace

bool wideScalerAvailable() {
#if DV_HAVE_AVX2_PATH
  static const bool have = __builtin_cpu_supports("avx2");
  return have;
#else
  return false;
#endif
}

Rect fitPicture(Size picture, Size area) {
  if (area.w < 1 || area.h < 1 || picture.w < 1 || picture.h < 1) return {};
  int w = 0, h = 0;
  // Compare area.w / picture.w with area.h / picture.h without rounding.
  if (std::int64_t(area.w) * picture.h <= std::int64_t(area.h) * picture.w) {
    w = area.w;
    h = int((2 * std::int64_t(area.w) * picture.h + picture.w) / (2 * std::int64_t(picture.w)));
  } else {
    h = area.h;
    w = int((2 * std::int64_t(area.h) * picture.w + picture.h) / (2 * std::int64_t(picture.h)));
  }
  w = std::clamp(w, 1, area.w);
  h = std::clamp(h, 1, area.h);
  return {(area.w - w) / 2, (area.h - h) / 2, w, h};
}

Letterbox::Axis Letterbox::makeAxis(int source, int out) {
  Axis a;
  a.taps.resize(std::size_t(out));
  a.first.assign(std::size_t(source), out);
  a.last.assign(std::size_t(source), -1);
  const std::int64_t n = source, m = out;
  for (int i = 0; i < out; ++i) {
    Tap t{};
    if (m >= n) {
      // Output pixel i covers source [i·n/m, (i + 1)·n/m), at most two source pixels: it is
      // their average weighted by how much of it each covers, which is what the k-fold
      // picture averaged over the pixel gives.
      const std::int64_t from = i * n / m;
      const std::int64_t spill = (i + 1) * n - (from + 1) * m;  // in 1/n output pixels
      const std::int64_t w = spill > 0 ? (spill * 64 * 2 + n) / (2 * n) : 0;
      t = {std::uint16_t(from), std::uint16_t(std::clamp<std::int64_t>(w, 0, 63))};
      if (from + 1 >= n) t.weight = 0;
    } else {
      // Smaller than the picture: the two source pixels around the output pixel's centre,
      // blended linearly.
      std::int64_t u = ((2 * i + 1) * n * 64) / (2 * m) - 32;
      u = std::clamp<std::int64_t>(u, 0, (n - 1) * 64);
      const std::int64_t j = u >> 6;
      t = {std::uint16_t(j), std::uint16_t(j + 1 < n ? u & 63 : 0)};
    }
    a.taps[std::size_t(i)] = t;
    const auto touch = [&](int s) {
      a.first[std::size_t(s)] = std::min(a.first[std::size_t(s)], i);
      a.last[std::size_t(s)] = std::max(a.last[std::size_t(s)], i);
    };
    touch(t.from);
    if (t.weight) touch(t.from + 1);
  }
  return a;
}

Letterbox::Letterbox(Size picture, Size area, ScalerPath path)
    : picture_(picture),
      area_(area),
      placed_(fitPicture(picture, area)),
      wide_(path == ScalerPath::kWideWhereAvailable && wideScalerAvailable()) {
  if (placed_.w < 1) return;
  across_ = makeAxis(picture.w, placed_.w);
  down_ = makeAxis(picture.h, placed_.h);
  exact_ = placed_.w % picture.w == 0 && placed_.h % picture.h == 0 &&
           placed_.w / picture.w == placed_.h / picture.h;
  rows_.resize(std::size_t(placed_.w) * 2);
  from_.resize(std::size_t(placed_.w));
  next_.resize(std::size_t(placed_.w));
  weight_.resize(std::size_t(placed_.w));
  for (int i = 0; i < placed_.w; ++i) {
    const Tap t = across_.taps[std::size_t(i)];
    from_[std::size_t(i)] = t.from;
    next_[std::size_t(i)] = std::uint16_t(std::min(t.from + 1, picture.w - 1));
    weight_[std::size_t(i)] = t.weight;
  }
  pure_row_.assign(std::size_t(picture.h), -1);
  for (int y = placed_.h - 1; y >= 0; --y) {
    const Tap t = down_.taps[std::size_t(y)];
    if (t.weight == 0) pure_row_[t.from] = y;
  }
  // A group of eight outputs goes wide when its pixels lie in one window of eight source
  // pixels (and the window and the one after it by a pixel lie in the row).
  groups_.resize(std::size_t(placed_.w / 8));
  for (std::size_t g = 0; g < groups_.size(); ++g) {
    LetterboxGroup& G = groups_[g];
    G.base = from_[8 * g];
    G.wide = G.base + 9 <= picture.w;
    G.blends = false;
    for (std::size_t j = 0; j < 8; ++j) {
      const int rel = from_[8 * g + j] - G.base;
      G.wide = G.wide && rel < 8;
      G.index[j] = std::uint32_t(std::clamp(rel, 0, 7));
      G.blends = G.blends || weight_[8 * g + j] != 0;
    }
    // Pixels 0, 1, 4, 5 to the low pairs, 2, 3, 6, 7 to the high ones, four channels each.
    for (std::size_t j = 0; j < 8; ++j) {
      const auto w = std::uint16_t(weight_[8 * g + j]);
      const auto pair = std::uint16_t((64 - w) | (w << 8));
      std::uint16_t* to = (j & 2) ? G.pairs_hi : G.pairs_lo;
      const std::size_t at = (j & 4 ? 8 : 0) + (j & 1 ? 4 : 0);
      for (std::size_t c = 0; c < 4; ++c) to[at + c] = pair;
    }
  }
}

Rect Letterbox::reach(Rect c) const {
  const int x0 = std::max(c.x, 0), y0 = std::max(c.y, 0);
  const int x1 = std::min(c.x + c.w, picture_.w), y1 = std::min(c.y + c.h, picture_.h);
  if (placed_.w < 1 || x0 >= x1 || y0 >= y1) return {};
  int ox0 = placed_.w, ox1 = -1, oy0 = placed_.h, oy1 = -1;
  for (int s = x0; s < x1; ++s) {
    ox0 = std::min(ox0, across_.first[std::size_t(s)]);
    ox1 = std::max(ox1, across_.last[std::size_t(s)]);
  }
  for (int s = y0; s < y1; ++s) {
    oy0 = std::min(oy0, down_.first[std::size_t(s)]);
    oy1 = std::max(oy1, down_.last[std::size_t(s)]);
  }
  if (ox1 < ox0 || oy1 < oy0) return {};
  return {placed_.x + ox0, placed_.y + oy0, ox1 - ox0 + 1, oy1 - oy0 + 1};
}

Letterbox::Run Letterbox::runFor(int x0, int x1) const {
  Run run{x0, x1, 0, 0};
#if DV_HAVE_AVX2_PATH
  if (wide_) {
    run.g0 = (x0 + 7) / 8;
    run.g1 = run.g0;
    while (run.g1 < int(groups_.size()) && 8 * run.g1 + 8 <= x1 &&
           groups_[std::size_t(run.g1)].wide) {
      ++run.g1;
    }
  }
#endif
  return run;
}

void Letterbox::scaleRow(const std::uint32_t* src, const Run& run, std::uint32_t* out) const {
  const int x0 = run.x0, x1 = run.x1;
  int i = x0;
#if DV_HAVE_AVX2_PATH
  // Up to the first whole group plainly, then the groups that may go wide, then the rest.
  if (run.g1 > run.g0) {
    const int head = std::min(8 * run.g0, x1);
    gatherRowPlain(out, src, from_.data() + x0, next_.data() + x0, weight_.data() + x0, head - x0);
    gatherRowWide(out + (head - x0), src, groups_.data() + run.g0, run.g1 - run.g0);
    i = 8 * run.g1;
  }
#endif
  gatherRowPlain(out + (i - x0), src, from_.data() + i, next_.data() + i, weight_.data() + i,
                 x1 - i);
}

Rect Letterbox::draw(const Surface& picture, Rect changed, const PixelTarget& target) {
  const Rect r = reach(changed);
  if (r.w < 1) return r;
  const int x0 = r.x - placed_.x, x1 = x0 + r.w;
  const int y0 = r.y - placed_.y, y1 = y0 + r.h;
  auto out_row = [&](int y) {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(target.pixels) +
                                            std::ptrdiff_t(placed_.y + y) * target.pitch) +
           placed_.x + x0;
  };
  const std::size_t bytes = std::size_t(x1 - x0) * 4;
  if (exact_ && placed_.w == picture_.w) {
    for (int y = y0; y < y1; ++y) std::memcpy(out_row(y), picture.row(y) + x0, bytes);
    return r;
  }
  const Run run = runFor(x0, x1);
  // Every source row is scaled across once: straight into the first output row that shows it
  // alone (ahead of time when a blended row needs it first), else into one of two spare rows.
  // `known` says where the last few scaled rows are.
  struct Known {
    int s = -1;
    const std::uint32_t* at = nullptr;
  };
  Known known[4];
  int next_known = 0;
  std::uint32_t* spare[2] = {rows_.data(), rows_.data() + placed_.w};
  int next_spare = 0;
  int ahead[2] = {-1, -1};  // output rows already written ahead of time
  auto find = [&](int s) -> const std::uint32_t* {
    for (const Known& k : known)
      if (k.s == s) return k.at;
    return nullptr;
  };
  auto remember = [&](int s, const std::uint32_t* at) {
    for (Known& k : known)
      if (k.at == at) k = Known{};
    known[next_known] = {s, at};
    next_known = (next_known + 1) % 4;
  };
  auto scaled = [&](int s, int y) -> const std::uint32_t* {
    if (const std::uint32_t* at = find(s)) return at;
    const int alone = pure_row_[std::size_t(s)];
    std::uint32_t* at = nullptr;
    if (alone > y && alone < y1 && (ahead[0] < 0 || ahead[1] < 0)) {
      at = out_row(alone);
      ahead[ahead[0] < 0 ? 0 : 1] = alone;
    } else {
      at = spare[next_spare];
      next_spare ^= 1;
    }
    scaleRow(picture.row(s), run, at);
    remember(s, at);
    return at;
  };
  for (int y = y0; y < y1; ++y) {
    const Tap t = down_.taps[std::size_t(y)];
    if (t.weight != 0) {
      const std::uint32_t* a = scaled(t.from, y);
      const std::uint32_t* b = scaled(t.from + 1, y);
      blendRows(wide_, out_row(y), a, b, x1 - x0, t.weight);
      continue;
    }
    if (ahead[0] == y || ahead[1] == y) {
      (ahead[0] == y ? ahead[0] : ahead[1]) = -1;
      continue;
    }
    if (const std::uint32_t* at = find(t.from)) {
      std::memcpy(out_row(y), at, bytes);
    } else {
      scaleRow(picture.row(t.from), run, out_row(y));
      remember(t.from, out_row(y));
    }
  }
  return r;
}

void Letterbox::drawBars(const PixelTarget& target) const {
  for (int y = 0; y < std::min(area_.h, target.h); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(target.pixels) +
                                                 std::ptrdiff_t(y) * target.pitch);
    const int w = std::min(area_.w, target.w);
    if (y < placed_.y || y >= placed_.y + placed_.h) {
      std::fill(row, row + w, 0xFF000000u);
    } else {
      std::fill(row, row + std::min(placed_.x, w), 0xFF000000u);
      std::fill(row + std::min(placed_.x + placed_.w, w), row + w, 0xFF000000u);
    }
  }
}

}  // namespace dv
