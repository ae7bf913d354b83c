#pragma once
// A picture shown on an area of another size keeps its shape: scaled by the largest factor
// that fits, centred, black around it. A whole factor copies pixels exactly; any other factor
// is the sharp scale: every pixel made k×k (k the next whole factor above), then averaged down
// over each final pixel's area. That is, each final pixel is the source pixels it covers,
// weighted by how much of it each covers (weights in 64ths): a final pixel inside one source
// pixel copies it, only those on a pixel edge blend two, and every one-pixel stroke keeps the
// same weight wherever it lies.

#include <cstdint>
#include <vector>

#include "platform/presenter.hpp"
#include "platform/surface.hpp"

namespace dv {

// Where a `picture`-sized picture goes on an `area`-sized area: the largest rectangle of the
// picture's shape that fits (sides rounded to whole pixels), centred (odd spare pixels go to
// the right and the bottom). An empty area gives an empty rectangle.
Rect fitPicture(Size picture, Size area);

// 32-bit pixels somewhere in memory, 0xAARRGGBB or 0x00RRGGBB (the alpha byte is written as
// the source has it and means nothing to the display).
struct PixelTarget {
  std::uint32_t* pixels = nullptr;
  int pitch = 0;  // bytes from one row to the next
  int w = 0, h = 0;
};

// Eight neighbouring output pixels of a row, for the wide row loop: each is a blend of source
// pixels base + index and base + index + 1, the latter weighing w/64; the byte pairs
// (64 − w, w) are laid out as the wide blend takes them.
struct LetterboxGroup {
  std::uint32_t index[8];
  std::uint16_t pairs_lo[16], pairs_hi[16];
  int base;
  bool wide;    // the eight lie in one window of the row and may go the wide way
  bool blends;  // some weight is not 0
};

// The scaler's row loops: the wide ones (AVX2) where the processor has them, else the plain
// ones; or the plain ones only. Both give the same pixels.
enum class ScalerPath { kWideWhereAvailable, kPlain };

// Whether this processor can take the wide row loops.
bool wideScalerAvailable();

class Letterbox {
 public:
  // Shows `picture`-sized pictures on an `area`-sized target.
  Letterbox(Size picture, Size area, ScalerPath path = ScalerPath::kWideWhereAvailable);

  Size picture() const { return picture_; }
  Size area() const { return area_; }
  // Where the picture lies on the area.
  Rect placed() const { return placed_; }

  // The area rectangle whose pixels depend on the picture rectangle `changed` (empty when
  // `changed` is).
  Rect reach(Rect changed) const;
  // Writes the area pixels that depend on `changed` (the rectangle reach(changed)) from
  // `picture`, which has the size given at construction; returns that rectangle.
  Rect draw(const Surface& picture, Rect changed, const PixelTarget& target);
  // Paints everything outside the picture's rectangle black.
  void drawBars(const PixelTarget& target) const;

 private:
  // One output index of an axis: a blend of source pixels `from` and `from + 1`, the latter
  // weighing `weight`/64 (0: `from` alone).
  struct Tap {
    std::uint16_t from;
    std::uint16_t weight;
  };
  struct Axis {
    std::vector<Tap> taps;         // per output index
    std::vector<int> first, last;  // per source index: the output indices it reaches
  };
  static Axis makeAxis(int source, int out);
  // Output columns x0 .. x1 − 1 of a row, and groups_[g0 .. g1) among them that go wide.
  struct Run {
    int x0, x1, g0, g1;
  };
  Run runFor(int x0, int x1) const;
  // Scales one source row across into out[0 .. run.x1 − run.x0).
  void scaleRow(const std::uint32_t* src, const Run& run, std::uint32_t* out) const;

  Size picture_, area_;
  Rect placed_;
  bool exact_ = false;  // a whole factor, the same on both axes
  bool wide_ = false;   // the wide row loops are taken
  Axis across_, down_;
  std::vector<std::uint32_t> rows_;  // two horizontally scaled source rows
  // The horizontal taps as three plain arrays for the row loop; `next_` stays in the picture.
  std::vector<std::uint16_t> from_, next_, weight_;
  std::vector<LetterboxGroup> groups_;
  std::vector<int> pure_row_;  // per source row: the first output row showing it alone, or −1
};

}  // namespace dv
