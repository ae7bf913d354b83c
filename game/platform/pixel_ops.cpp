#include "platform/pixel_ops.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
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

// One row of a colour-keyed copy: branch-free, four pixels at a time.
inline void keyedRow(std::uint32_t* dp, const std::uint32_t* sp, int n, std::uint32_t key) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i k = _mm_set1_epi32(static_cast<int>(key));
  const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
  for (; i + 4 <= n; i += 4) {
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sp + i));
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dp + i));
    const __m128i skip = _mm_cmpeq_epi32(_mm_and_si128(sv, rgb), k);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dp + i),
                     _mm_or_si128(_mm_and_si128(skip, dv), _mm_andnot_si128(skip, sv)));
  }
#endif
  for (; i < n; ++i) {
    if ((sp[i] & 0x00FFFFFFu) != key) dp[i] = sp[i];
  }
}

// One row of an opaque copy; rows of a tile are short, so a call to memmove costs more than
// the copy itself.
inline void copyRow(std::uint32_t* dp, const std::uint32_t* sp, int n) {
  int i = 0;
#if defined(__SSE2__)
  for (; i + 4 <= n; i += 4) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dp + i),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(sp + i)));
  }
#endif
  for (; i < n; ++i) dp[i] = sp[i];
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

}  // namespace

void copyPixels(Surface& dst, Rect d, const Surface& src, Rect s) {
  Span sp;
  if (!plan(dst, d, src, s, sp)) return;
  if (sp.same_size) {
    const int n = sp.x1 - sp.x0;
    // Copying within one surface may overlap: memmove handles that.
    const bool same = &dst == &src;
    for (int y = sp.y0; y < sp.y1; ++y) {
      std::uint32_t* dp = dst.row(y) + sp.x0;
      const std::uint32_t* srow = src.row(s.y + y - d.y) + s.x + (sp.x0 - d.x);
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

void copyPixelsKeyed(Surface& dst, Rect d, const Surface& src, Rect s, std::uint32_t key_rgb) {
  Span sp;
  if (!plan(dst, d, src, s, sp)) return;
  key_rgb &= 0x00FFFFFFu;
  if (sp.same_size && &dst != &src) {
    if (const KeyRuns* runs = src.keyRuns(key_rgb)) {
      // Per row, only the stretch from the first to the last non-key pixel inside the
      // clipped columns: skipped when empty, copied outright when it is one run.
      const int sx0 = s.x + (sp.x0 - d.x), sx1 = sx0 + (sp.x1 - sp.x0);
      const int shift = d.x - s.x;  // destination column = source column + shift
      for (int y = sp.y0; y < sp.y1; ++y) {
        const int sy = s.y + y - d.y;
        std::uint32_t r0 = runs->offsets[sy], r1 = runs->offsets[sy + 1];
        while (r0 < r1 && runs->ends[r0] <= sx0) ++r0;
        while (r1 > r0 && runs->starts[r1 - 1] >= sx1) --r1;
        if (r0 == r1) continue;
        const int a = std::max<int>(runs->starts[r0], sx0);
        const int b = std::min<int>(runs->ends[r1 - 1], sx1);
        const std::uint32_t* srow = src.row(sy) + a;
        std::uint32_t* drow = dst.row(y) + a + shift;
        if (r1 - r0 == 1) {
          copyRow(drow, srow, b - a);
        } else {
          keyedRow(drow, srow, b - a, key_rgb);
        }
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
  for (int y = sp.y0; y < sp.y1; ++y) {
    const std::uint32_t* srow = src.row(s.y + sourceIndex(y - d.y, d.h, s.h));
    std::uint32_t* drow = dst.row(y) + sp.x0;
    for (std::size_t i = 0; i < cols.size(); ++i) {
      const std::uint32_t p = srow[cols[i]];
      if ((p & 0x00FFFFFFu) != key_rgb) drow[i] = p;
    }
  }
}

void blendPixels(Surface& dst, Rect d, const Surface& src, Rect s, int alpha) {
  if (alpha <= 0) return;
  const std::uint32_t a = static_cast<std::uint32_t>(std::min(alpha, 255));
  Span sp;
  if (!plan(dst, d, src, s, sp)) return;
  const std::vector<int> cols = columnMap(sp, d, s);
  for (int y = sp.y0; y < sp.y1; ++y) {
    const std::uint32_t* srow = src.row(s.y + sourceIndex(y - d.y, d.h, s.h));
    std::uint32_t* drow = dst.row(y) + sp.x0;
    for (std::size_t i = 0; i < cols.size(); ++i) drow[i] = blendPixel(srow[cols[i]], drow[i], a);
  }
}

}  // namespace dv
