// The editor's character sheet: the three figures facing the viewer, one per 40 by 30
// cell after an empty first cell, in the same colours as the game's sprites; the hunter
// with its pick, as in the game.
#include "figures.hpp"

namespace dv::art {

namespace {

constexpr int kCellW = 40;
constexpr int kCellH = 30;

// 16 by 28; left and right are the figure's right and left, lit from the upper left.
// clang-format off
const Grid kFront = {
    ".....jjHHHh.....",
    "....jHlLLlHh....",
    "...jHHlLLlHHh...",
    "..jHHHHHHHHHHh..",
    ".hhhhhhhhhhhhhh.",
    "...dkkkkkkkkd...",
    "...kkekkkkekk...",
    "..KkkkkkkkkkkK..",
    "...kkkmmmmkkk...",
    "....kkkkkkkk....",
    ".....KkkkkK.....",
    "...TTSSSSSSss...",
    "..TTSSSSSSSSss..",
    ".TTTSSSSSSSSsss.",
    ".TT.TSSSSSSs.ss.",
    ".TT.TSSSSSSs.ss.",
    ".TT.TSSSSSSs.ss.",
    ".kk.GGGggGGG.kK.",
    ".kk.PPPPPPPP.KK.",
    "....PPPPPPPP....",
    "....PPPppPPp....",
    "....PPp..PPp....",
    "....PPp..PPp....",
    "....PPp..PPp....",
    "....PPp..PPp....",
    "...BBBb..BBBb...",
    "...BBBb..BBBb...",
    "...bbbb..bbbb...",
};
// clang-format on

}  // namespace

Image makeChrSheet() {
  Image sheet(4 * kCellW, kCellH);
  for (int k = 1; k <= 3; ++k) {
    Image cell(kCellW, kCellH);
    const Figure who = static_cast<Figure>(k - 1);
    // The hunter's pick rests on its right shoulder, behind the head.
    if (who == Figure::kHunter) paintGrid(cell, 3, 0, kPickOverShoulder, figurePalette(who));
    paintGrid(cell, 12, 1, kFront, figurePalette(who));
    outlineShape(cell, kFigureOutline);
    sheet.blit(cell, 0, 0, kCellW, kCellH, k * kCellW, 0);
  }
  return sheet;
}

}  // namespace dv::art
