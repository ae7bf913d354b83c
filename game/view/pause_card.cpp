#include "view/pause_card.hpp"

#include <algorithm>
#include <string>

#include "lang/text.hpp"

namespace dv {
namespace {

constexpr std::uint32_t kPlankFill = 0xFF2B1D10u;   // dark timber
constexpr std::uint32_t kPlankRim = 0xFFD9A43Au;    // the gold of the level's nuggets
constexpr std::uint32_t kPlankInner = 0xFF6E4C1Cu;  // the rim's shadow
constexpr std::uint32_t kWordColour = 0xFFFFD65Au;
constexpr std::uint32_t kHintColour = 0xFFD8CBA8u;

// Three eighths of each channel: the level still reads, the plank stands out.
std::uint32_t dimmed(std::uint32_t argb) {
  const std::uint32_t rb = ((argb & 0x00FF00FFu) * 3 >> 3) & 0x00FF00FFu;
  const std::uint32_t g = ((argb & 0x0000FF00u) * 3 >> 3) & 0x0000FF00u;
  return 0xFF000000u | rb | g;
}

void frame(Surface& s, Rect r, std::uint32_t colour) {
  s.fillRect({r.x, r.y, r.w, 1}, colour);
  s.fillRect({r.x, r.y + r.h - 1, r.w, 1}, colour);
  s.fillRect({r.x, r.y, 1, r.h}, colour);
  s.fillRect({r.x + r.w - 1, r.y, 1, r.h}, colour);
}

void centred(Surface& s, const Font& font, const std::string& text, int y, std::uint32_t colour) {
  const int w = font.textWidth(text);
  const int x = kPausePlank.x + std::max(0, (kPausePlank.w - w) / 2);
  font.drawText(s, {x, y, std::min(w + 1, kPausePlank.w), font.lineHeight()}, text, colour, false);
}

}  // namespace

void paintPauseCard(const Surface& level, Surface& card, const Font* word, const Font* hint) {
  const int w = std::min(level.width(), card.width());
  const int h = std::min(level.height(), card.height());
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* from = level.row(y);
    std::uint32_t* to = card.row(y);
    for (int x = 0; x < w; ++x) to[x] = dimmed(from[x]);
  }
  const Rect p = kPausePlank;
  card.fillRect(p, kPlankFill);
  frame(card, p, kPlankRim);
  frame(card, {p.x + 1, p.y + 1, p.w - 2, p.h - 2}, kPlankRim);
  frame(card, {p.x + 2, p.y + 2, p.w - 4, p.h - 4}, kPlankInner);
  // TRANSLATORS: the game's pause, large on a plank over the dimmed level.
  if (word) centred(card, *word, tr("ПАУЗА"), p.y + 18, kWordColour);
  // TRANSLATORS: under the pause's word: the key that resumes.
  if (hint) centred(card, *hint, tr("P — продолжить"), p.y + p.h - 30, kHintColour);
}

}  // namespace dv
