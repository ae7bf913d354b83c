// The glow, the studio's logo, the two intro lines and the title card.
#include <algorithm>
#include <cmath>

#include "lang/text.hpp"
#include "screens.hpp"
#include "shapes.hpp"
#include "text.hpp"

namespace dv::art {
namespace {

constexpr Rgba kWhite = rgb(255, 255, 255);
constexpr Rgba kGold = rgb(236, 188, 56);
constexpr Rgba kRock = rgb(92, 96, 104);
constexpr Rgba kRockLight = rgb(132, 138, 148);
constexpr Rgba kTimber = rgb(176, 112, 48);

// A 4 by 4 ordered-dither threshold in 0..1, so the glow's gradient shows no bands.
double dither(int x, int y) {
  static constexpr int kBayer[4][4] = {
      {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  return (kBayer[y & 3][x & 3] + 0.5) / 16.0;
}

// Text centred on a black w × h card, in the largest size up to `size` that leaves a margin.
Image lineOnBlack(int w, int h, const std::string& text, int size) {
  Image out(w, h, rgb(0, 0, 0));
  for (; size > 8; --size) {
    Face face(Weight::kBold, size);
    if (face.width(text) > w - 16) continue;
    paintCoverage(out, face.coverage(text), (w - face.width(text)) / 2, (h - face.lineHeight()) / 2,
                  kWhite);
    break;
  }
  return out;
}

}  // namespace

Image makeGlow() {
  Image out(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const double dx = (x + 0.5 - 320) / 330.0, dy = (y + 0.5 - 240) / 250.0;
      const double r = std::sqrt(dx * dx + dy * dy);
      const double f = std::pow(std::max(0.0, 1.0 - r / 1.2), 1.7);
      const int v = std::min(89, static_cast<int>(89.0 * f + dither(x, y)));
      out.at(x, y) = rgb(v, v, 0);
    }
  return out;
}

Image makeStudioLogo() {
  Image out(345, 134, rgb(0, 0, 0));
  // The mark: a mountain with an adit framed in timber, a gold vein running into it.
  const double ox = 14, oy = 12;
  auto at = [&](double x, double y) { return Point{ox + x, oy + y}; };
  paintCoverage(
      out, polygonMask(345, 134, {at(0, 108), at(36, 30), at(50, 44), at(68, 8), at(110, 108)}), 0,
      0, kRock);
  paintCoverage(out, polygonMask(345, 134, {at(68, 8), at(110, 108), at(92, 108), at(62, 22)}), 0,
                0, kRockLight);
  paintCoverage(
      out,
      strokeMask(345, 134,
                 {at(14, 100), at(28, 78), at(42, 86), at(54, 62), at(66, 70), at(76, 46)}, 3.2),
      0, 0, kGold);
  // The adit: a dark opening, two posts and a lintel.
  paintCoverage(out, polygonMask(345, 134, {at(40, 108), at(42, 80), at(70, 80), at(72, 108)}), 0,
                0, rgb(8, 8, 8));
  paintCoverage(out, polygonMask(345, 134, {at(38, 108), at(40, 78), at(45, 78), at(44, 108)}), 0,
                0, kTimber);
  paintCoverage(out, polygonMask(345, 134, {at(68, 108), at(67, 78), at(72, 78), at(74, 108)}), 0,
                0, kTimber);
  paintCoverage(out, polygonMask(345, 134, {at(34, 74), at(78, 74), at(78, 80), at(34, 80)}), 0, 0,
                kTimber);
  paintCoverage(out, strokeMask(345, 134, {at(0, 110), at(110, 110)}, 2.0), 0, 0, kGold);
  // The name, beside the mark.
  const int tx = 140;
  // TRANSLATORS: the studio's name in its logo, drawn in large capitals beside the mark.
  const std::string studio = tr("ШТОЛЬНЯ");
  // TRANSLATORS: under the studio's name in its logo.
  const std::string what = tr("игровая мастерская");
  // A name's advance runs a few pixels past its last letter's ink: it may reach past the edge.
  const Face name(Weight::kBold, fittingSize(Weight::kBold, 46, studio, 345 - tx + 3));
  const Face sub(Weight::kRegular, fittingSize(Weight::kRegular, 19, what, 345 - tx - 3));
  paintCoverage(out, name.coverage(studio), tx, 26, kWhite);
  paintCoverage(out, sub.coverage(what), tx + 3, 26 + name.lineHeight() - 2, kGold);
  return out;
}

Image makePresents() {
  // TRANSLATORS: the intro's second line, under the studio's logo, in white capitals.
  return lineOnBlack(345, 50, tr("ПРЕДСТАВЛЯЕТ"), 30);
}

Image makeCreditLine() {
  // TRANSLATORS: the intro's credit line before the title card, in white capitals on one line
  // (a long one is drawn smaller).
  return lineOnBlack(345, 50, tr("ПРИКЛЮЧЕНИЕ В ГЛУБИНЕ ШАХТЫ"), 24);
}

Image makeTitleCard(const Image& glow) {
  Image out = glow;
  // A gold vein across the card, faint, behind everything.
  paintCoverage(out,
                strokeMask(640, 480,
                           {{-10, 330},
                            {90, 300},
                            {170, 318},
                            {260, 286},
                            {350, 300},
                            {450, 268},
                            {540, 284},
                            {650, 256}},
                           3.0),
                0, 0, rgb(150, 120, 30));

  const std::string text = tr("ГЛУБОКАЯ ЖИЛА");
  const Face title(Weight::kBold, fittingSize(Weight::kBold, 68, text, 640 - 40));
  const Image glyphs = title.coverage(text);
  const int tx = (640 - glyphs.width()) / 2, ty = 150;
  // Shadow, yellow outline, then the letters in red-orange, lighter at the top.
  Image shadow = grownMask(glyphs, 3);
  paintCoverage(out, shadow, tx + 5, ty + 6, rgb(0, 0, 0));
  paintCoverage(out, grownMask(glyphs, 3), tx, ty, rgb(255, 214, 0));
  for (int j = 0; j < glyphs.height(); ++j)
    for (int i = 0; i < glyphs.width(); ++i) {
      const int a = glyphs.at(i, j).a;
      if (a == 0 || !out.contains(tx + i, ty + j)) continue;
      const double t = static_cast<double>(j) / glyphs.height();
      const Rgba fill = rgb(255, static_cast<int>(120 - 70 * t), static_cast<int>(30 - 20 * t));
      out.at(tx + i, ty + j) = mix(out.at(tx + i, ty + j), fill, a);
    }

  Face version(Weight::kRegular, 26);
  const std::string v = tr("Версия 1.0");
  paintCoverage(out, version.coverage(v), (640 - version.width(v)) / 2, ty + title.lineHeight() + 8,
                rgb(250, 236, 170));

  // TRANSLATORS: the title card's small print, three lines at the foot of the screen.
  const std::vector<std::string> lines = {
      withRoomAfterStops(tr("Соберите всё золото и весь уголь, затем найдите выход.")),
      withRoomAfterStops(tr("Восемнадцать уровней, редактор уровней и музыка в комплекте.")),
      withRoomAfterStops(tr("© 2026 игровая мастерская «Штольня». Свободная игра для Linux.")),
  };
  const Face small(Weight::kRegular, fittingSize(Weight::kRegular, 15, lines, 640 - 16));
  int y = 400;
  for (const std::string& line : lines) {
    paintCoverage(out, small.coverage(line), (640 - small.width(line)) / 2, y, rgb(176, 172, 132));
    y += small.lineHeight();
  }
  return out;
}

}  // namespace dv::art
