#include "platform/pixel_ops.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define DV_WIDE_AND_BASELINE __attribute__((target_clones("avx2", "default")))
#else
#define DV_WIDE_AND_BASELINE
#endif

namespace dv {
namespace {

// The destination pixels to write and, for each, where its source pixel lies.
struct Span {
  int x0, x1, y0, y1;  // clipped destination, half-open
  bool same_size;
};

bool plan(const Surface& dst, Rect d, const Surface& src, Rect s, Span& out) {
  if (d.w < 1 || d.h < 1 || s.w < 1 || s.h < 1) return false;
  if (s.x < 0 || s.y < 0 || s.x + s.w > src.width() || s.y + s.h > src.height()) return false;
  out.x0 = std::max(d.x, 0);
  out.y0 = std::max(d.y, 0);
  out.x1 = std::min(d.x + d.w, dst.width());
  out.y1 = std::min(d.y + d.h, dst.height());
  out.same_size = d.w == s.w && d.h == s.h;
  return out.x0 < out.x1 && out.y0 < out.y1;
}

// Nearest source index for destination offset i of n, sampling pixel centres.
inline int sourceIndex(int i, int n, int source_n) {
  return static_cast<int>((2LL * i + 1) * source_n / (2LL * n));
}

std::vector<int> columnMap(const Span& sp, Rect d, Rect s) {
  std::vector<int> map(static_cast<std::size_t>(sp.x1 - sp.x0));
  for (int x = sp.x0; x < sp.x1; ++x) map[x - sp.x0] = s.x + sourceIndex(x - d.x, d.w, s.w);
  return map;
}

// The row kernels are plain loops for the vectoriser: this file is built with it on, and
// the public routines come in a wide-vector and a baseline version picked at load time.

// One row of a colour-keyed copy, branch-free.
inline void keyedRow(std::uint32_t* __restrict dp, const std::uint32_t* __restrict sp, int n,
                     std::uint32_t key) {
  for (int i = 0; i < n; ++i) {
    const std::uint32_t s = sp[i], d = dp[i];
    dp[i] = (s & 0x00FFFFFFu) == key ? d : s;
  }
}

// One row of an opaque copy; rows of a tile are short, so a call to memmove costs more than
// the copy itself.
inline void copyRow(std::uint32_t* __restrict dp, const std::uint32_t* __restrict sp, int n) {
  for (int i = 0; i < n; ++i) dp[i] = sp[i];
}

// The spans of source rectangle `s` (inside the surface), in row order, made once per
// rectangle from the row runs.
const std::vector<KeySpan>& spansFor(const KeyRuns& runs, Rect s) {
  const std::uint64_t id =
      std::uint64_t(std::uint16_t(s.x)) | std::uint64_t(std::uint16_t(s.y)) << 16 |
      std::uint64_t(std::uint16_t(s.w)) << 32 | std::uint64_t(std::uint16_t(s.h)) << 48;
  // A sheet is drawn from a handful of frames: a short list searched front to back.
  for (const auto& [key, spans] : runs.by_rect) {
    if (key == id) return spans;
  }
  std::vector<KeySpan>& spans = runs.by_rect.emplace_back(id, std::vector<KeySpan>{}).second;
  for (int y = 0; y < s.h; ++y) {
    const int sy = s.y + y;
    for (std::uint32_t r = runs.offsets[sy]; r < runs.offsets[sy + 1]; ++r) {
      const int a = std::max<int>(runs.starts[r], s.x), b = std::min<int>(runs.ends[r], s.x + s.w);
      if (a < b) {
        spans.push_back({std::uint16_t(y), std::uint16_t(a - s.x), std::uint16_t(b - a)});
      }
    }
  }
  return spans;
}

inline std::uint32_t blendPixel(std::uint32_t s, std::uint32_t d, std::uint32_t a) {
  const std::uint32_t na = 255 - a;
  std::uint32_t out = d & 0xFF000000u;
  for (int shift = 0; shift <= 16; shift += 8) {
    const std::uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
    out |= (sc * a / 255 + dc * na / 255) << shift;
  }
  return out;
}

// One row of a same-size blend, byte by byte in 16-bit arithmetic so that it vectorises:
// each product fits 16 bits, and x / 255 = (x + 1 + (x >> 8)) >> 8 exactly for x ≤ 255·255,
// so the result equals blendPixel's bit for bit. The alpha byte (the fourth) stays.
inline void blendRow(std::uint32_t* __restrict dp, const std::uint32_t* __restrict sp, int n,
                     std::uint32_t a) {
  auto* d8 = reinterpret_cast<std::uint8_t*>(dp);
  const auto* s8 = reinterpret_cast<const std::uint8_t*>(sp);
  const auto a16 = static_cast<std::uint16_t>(a), na16 = static_cast<std::uint16_t>(255 - a);
  for (int i = 0; i < 4 * n; ++i) {
    const std::uint16_t x = static_cast<std::uint16_t>(s8[i] * a16);
    const std::uint16_t y = static_cast<std::uint16_t>(d8[i] * na16);
    const std::uint16_t v =
        static_cast<std::uint16_t>(((x + 1 + (x >> 8)) >> 8) + ((y + 1 + (y >> 8)) >> 8));
    d8[i] = (i & 3) == 3 ? d8[i] : static_cast<std::uint8_t>(v);
  }
}

// One row of blendPixelsOverBlack, two channels at a time in the halves of a 32-bit word:
// x / 255 = (x + 1 + (x >> 8)) >> 8 in each half, exact for x ≤ 255·255 and without carry
// from the lower half into the upper (the sum stays below 65 536).
inline void overBlackRow(std::uint32_t* __restrict dp, const std::uint32_t* __restrict sp, int n,
                         std::uint32_t a) {
  for (int i = 0; i < n; ++i) {
    const std::uint32_t p = sp[i];
    std::uint32_t rb = (p & 0x00FF00FFu) * a;
    std::uint32_t g = ((p >> 8) & 0xFFu) * a;
    rb = ((rb + 0x00010001u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    g = (g + 1 + (g >> 8)) >> 8;
    dp[i] = 0xFF000000u | rb | (g << 8);
  }
}

}  // namespace

DV_WIDE_AND_BASELINE void copyPixels(Surface& dst, Rect d, const Surface& src, Rect s) {
  Span sp;
  if (!plan(dst, d, src, s, sp)) return;
  if (sp.same_size && sp.x0 == 0 && sp.x1 == dst.width() && s.x == 0 && d.x == 0 &&
      s.w == src.width() && dst.pitch() == src.pitch() && dst.pitch() == dst.width() * 4) {
    // Whole rows of equal pitch: one block.
    std::memmove(dst.row(sp.y0), src.row(s.y + sp.y0 - d.y),
                 std::size_t(sp.y1 - sp.y0) * std::size_t(dst.pitch()));
    return;
  }
  if (sp.same_size) {
    const int n = sp.x1 - sp.x0;
    std::uint32_t* dp = dst.row(sp.y0) + sp.x0;
    const std::uint32_t* srow = src.row(s.y + sp.y0 - d.y) + s.x + (sp.x0 - d.x);
    const std::ptrdiff_t dstep = dst.pitch() / 4, sstep = src.pitch() / 4;
    // Copying within one surface may overlap: memmove handles that.
    const bool same = &dst == &src;
    for (int y = sp.y0; y < sp.y1; ++y, dp += dstep, srow += sstep) {
      if (same || n > 64) {
        std::memmove(dp, srow, std::size_t(n) * 4);
      } else {
        copyRow(dp, srow, n);
      }
    }
    return;
  }
  const std::vector<int> cols = columnMap(sp, d, s);
  for (int y = sp.y0; y < sp.y1; ++y) {
    const std::uint32_t* srow = src.row(s.y + sourceIndex(y - d.y, d.h, s.h));
    std::uint32_t* drow = dst.row(y) + sp.x0;
    for (std::size_t i = 0; i < cols.size(); ++i) drow[i] = srow[cols[i]];
  }
}

DV_WIDE_AND_BASELINE void copyPixelsKeyed(Surface& dst, Rect d, const Surface& src, Rect s,
                                          std::uint32_t key_rgb) {
  Span sp;
  if (!plan(dst, d, src, s, sp)) return;
  key_rgb &= 0x00FFFFFFu;
  if (sp.same_size && &dst != &src) {
    if (const KeyRuns* runs = src.keyRuns(key_rgb)) {
      // Only the stretches that hold figure pixels are copied, each clipped on its own.
      std::uint8_t* dbase = reinterpret_cast<std::uint8_t*>(dst.row(0));
      const std::uint8_t* sbase = reinterpret_cast<const std::uint8_t*>(src.row(0));
      const std::ptrdiff_t dpitch = dst.pitch(), spitch = src.pitch();
      for (const KeySpan& k : spansFor(*runs, s)) {
        const int y = d.y + k.dy;
        if (y < sp.y0) continue;
        if (y >= sp.y1) break;
        const int a = std::max(d.x + k.x, sp.x0), b = std::min(d.x + k.x + k.len, sp.x1);
        if (a >= b) continue;
        copyRow(
            reinterpret_cast<std::uint32_t*>(dbase + y * dpitch) + a,
            reinterpret_cast<const std::uint32_t*>(sbase + (s.y + k.dy) * spitch) + s.x + (a - d.x),
            b - a);
      }
      return;
    }
  }
  if (sp.same_size) {
    const int n = sp.x1 - sp.x0;
    for (int y = sp.y0; y < sp.y1; ++y) {
      keyedRow(dst.row(y) + sp.x0, src.row(s.y + y - d.y) + s.x + (sp.x0 - d.x), n, key_rgb);
    }
    return;
  }
  const std::vector<int> cols = columnMap(sp, d, s);
  if (const KeyRuns* runs = &dst != &src ? src.keyRuns(key_rgb) : nullptr) {
    // Stretched: only the destination columns whose source pixel lies in a run are written.
    for (int y = sp.y0; y < sp.y1; ++y) {
      const int sy = s.y + sourceIndex(y - d.y, d.h, s.h);
      const std::uint32_t* srow = src.row(sy);
      std::uint32_t* drow = dst.row(y) + sp.x0;
      auto i = cols.begin();
      for (std::uint32_t r = runs->offsets[sy]; r < runs->offsets[sy + 1]; ++r) {
        i = std::lower_bound(i, cols.end(), int(runs->starts[r]));
        for (; i != cols.end() && *i < int(runs->ends[r]); ++i) drow[i - cols.begin()] = srow[*i];
      }
    }
    return;
  }
  for (int y = sp.y0; y < sp.y1; ++y) {
    const std::uint32_t* srow = src.row(s.y + sourceIndex(y - d.y, d.h, s.h));
    std::uint32_t* drow = dst.row(y) + sp.x0;
    for (std::size_t i = 0; i < cols.size(); ++i) {
      const std::uint32_t p = srow[cols[i]];
      if ((p & 0x00FFFFFFu) != key_rgb) drow[i] = p;
    }
  }
}

namespace {

// The one blend of src's block s over dst's block d: over what dst holds, or over black
// (kOverBlack). Always inlined, so that each clone of its callers gets its own wide copy.
template <bool kOverBlack>
__attribute__((always_inline)) inline void blendBlock(Surface& dst, Rect d, const Surface& src,
                                                      Rect s, int alpha) {
  if (alpha <= 0) return;
  const std::uint32_t a = static_cast<std::uint32_t>(std::min(alpha, 255));
  Span sp;
  if (!plan(dst, d, src, s, sp)) return;
  if (sp.same_size && &dst != &src) {
    const int n = sp.x1 - sp.x0;
    for (int y = sp.y0; y < sp.y1; ++y) {
      std::uint32_t* drow = dst.row(y) + sp.x0;
      const std::uint32_t* srow = src.row(s.y + y - d.y) + s.x + (sp.x0 - d.x);
      if constexpr (kOverBlack) {
        overBlackRow(drow, srow, n, a);
      } else {
        blendRow(drow, srow, n, a);
      }
    }
    return;
  }
  const std::vector<int> cols = columnMap(sp, d, s);
  for (int y = sp.y0; y < sp.y1; ++y) {
    const std::uint32_t* srow = src.row(s.y + sourceIndex(y - d.y, d.h, s.h));
    std::uint32_t* drow = dst.row(y) + sp.x0;
    for (std::size_t i = 0; i < cols.size(); ++i)
      drow[i] = blendPixel(srow[cols[i]], kOverBlack ? 0xFF000000u : drow[i], a);
  }
}

}  // namespace

DV_WIDE_AND_BASELINE void blendPixels(Surface& dst, Rect d, const Surface& src, Rect s, int alpha) {
  blendBlock<false>(dst, d, src, s, alpha);
}

DV_WIDE_AND_BASELINE void blendPixelsOverBlack(Surface& dst, Rect d, const Surface& src, Rect s,
                                               int alpha) {
  blendBlock<true>(dst, d, src, s, alpha);
}

}  // namespace dv
