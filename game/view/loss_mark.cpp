#include "view/loss_mark.hpp"

#include <algorithm>
#include <string>

#include "format/picture_size.hpp"
#include "lang/text.hpp"
#include "platform/changed_area.hpp"

namespace dv {
namespace {

constexpr int kCellW = ChangedArea::kBlockW, kCellH = ChangedArea::kBlockH;
constexpr int kWordHeight = 20;  // the label's box above the cell
constexpr int kWordWidth = 96;
constexpr int kReach = 8;  // how far the frame grows out of the cell

std::uint32_t colourOf(Loss why) {
  return why == Loss::kCaught ? 0xFFFF3B30u : 0xFFFF9F1Cu;
}

Rect cellRect(const LossMark& m) {
  return {kCellW * m.cell_x, kCellH * m.cell_y, kCellW, kCellH};
}

Rect clipped(Rect r) {
  const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  const int x1 = std::min(r.x + r.w, kPictureWidth), y1 = std::min(r.y + r.h, kPictureHeight);
  return x1 > x0 && y1 > y0 ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
}

// Half of `colour` over each pixel of `r`.
void wash(Surface& s, Rect r, std::uint32_t colour) {
  r = clipped(r);
  for (int y = r.y; y < r.y + r.h; ++y) {
    std::uint32_t* row = s.row(y);
    for (int x = r.x; x < r.x + r.w; ++x)
      row[x] = 0xFF000000u | (((row[x] & 0x00FEFEFEu) >> 1) + ((colour & 0x00FEFEFEu) >> 1));
  }
}

void frame(Surface& s, Rect r, int thickness, std::uint32_t colour) {
  s.fillRect({r.x, r.y, r.w, thickness}, colour);
  s.fillRect({r.x, r.y + r.h - thickness, r.w, thickness}, colour);
  s.fillRect({r.x, r.y, thickness, r.h}, colour);
  s.fillRect({r.x + r.w - thickness, r.y, thickness, r.h}, colour);
}

// The label's box: above the cell, or below it on the top row; kept inside the picture.
Rect wordBox(const LossMark& m) {
  const Rect c = cellRect(m);
  const int x = std::clamp(c.x + (c.w - kWordWidth) / 2, 0, kPictureWidth - kWordWidth);
  const int y = c.y - kReach - kWordHeight >= 0 ? c.y - kReach - kWordHeight : c.y + c.h + kReach;
  return {x, y, kWordWidth, kWordHeight};
}

}  // namespace

Rect lossMarkArea(const LossMark& mark) {
  const Rect c = cellRect(mark);
  const Rect ring{c.x - kReach, c.y - kReach, c.w + 2 * kReach, c.h + 2 * kReach};
  const Rect w = wordBox(mark);
  const int x0 = std::min(ring.x, w.x), y0 = std::min(ring.y, w.y);
  const int x1 = std::max(ring.x + ring.w, w.x + w.w), y1 = std::max(ring.y + ring.h, w.y + w.h);
  return clipped({x0, y0, x1 - x0, y1 - y0});
}

void paintLossMark(Surface& s, const LossMark& m, const Font* word) {
  const std::uint32_t colour = colourOf(m.why);
  const Rect c = cellRect(m);
  // The cell flashes on every other tick; the frame widens from the cell's edge outwards.
  if (m.tick % 2 == 0) wash(s, c, colour);
  const int grow = std::min(kReach - 2, m.tick * kReach / kLossMarkTicks);
  const Rect ring{c.x - grow, c.y - grow, c.w + 2 * grow, c.h + 2 * grow};
  const Rect r = clipped(ring);
  if (r.w > 4 && r.h > 4) frame(s, r, 2, colour);
  const Rect box = wordBox(m);
  s.fillRect(box, 0xFF1A1008u);
  frame(s, box, 1, colour);
  if (!word) return;
  std::string text;
  if (m.why == Loss::kCaught) {
    // TRANSLATORS: shown for a moment where a guard or a hunter caught the player.
    text = tr("Поймали!");
  } else {
    // TRANSLATORS: shown for a moment where the player stepped on a bomb.
    text = tr("Бомба!");
  }
  const int tw = std::min(word->textWidth(text), box.w - 4);
  word->drawText(s,
                 {box.x + (box.w - tw) / 2, box.y + (box.h - word->lineHeight()) / 2, tw + 1,
                  word->lineHeight()},
                 text, 0xFFFFFFFFu, false);
}

}  // namespace dv
