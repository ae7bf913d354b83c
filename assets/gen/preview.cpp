// The mock scene: a few floors of stone joined by ladders, objects on the floors and the
// three figures standing on stone, composed the way the game composes a frame.
#include <string>

#include "sheets.hpp"

namespace dv::art {

namespace {

const Image* find(const std::vector<Asset>& assets, const std::string& file) {
  for (const auto& a : assets)
    if (a.file == file) return &a.image;
  return nullptr;
}

// 16 rows of 16 cells: ' ' empty, '#' stone, 'H' ladder; objects b c g i x e on empty
// or ladder cells ('X' is an exit on a ladder).
const char* const kScene[16] = {
    "################", "#   g   x   e  #", "#####H#######H##", "#c   H  b  i H #",
    "###H####H#######", "#  H    H    g #", "################", "#              #",
    "################", "#              #", "################", "#b  c  g  i  x #",
    "#####H######H###", "#g   H   X  H c#", "#####H######H###", "################",
};

struct Placed {
  int x, y, sheet, frame;
};

// Climbers on ladders, walkers and standers on floors, and on rows 7 and 9 a line-up of
// the walking frames: the player walking right (0 to 4), a guard walking left (7 to 10).
const Placed kFigures[] = {
    {5, 3, 0, 5},  {13, 2, 1, 6},  {3, 4, 2, 5},  {8, 5, 1, 7}, {11, 5, 2, 2}, {2, 1, 0, 4},
    {1, 7, 0, 0},  {3, 7, 0, 1},   {5, 7, 0, 2},  {7, 7, 0, 3}, {9, 7, 0, 4},  {1, 9, 1, 7},
    {3, 9, 1, 8},  {5, 9, 1, 9},   {7, 9, 1, 10}, {9, 9, 2, 4}, {11, 9, 2, 0}, {13, 9, 1, 4},
    {5, 13, 2, 6}, {12, 12, 0, 5}, {7, 13, 1, 0},
};

}  // namespace

Image makePreview(const std::vector<Asset>& assets) {
  Image out(640, 480, rgb(0, 0, 0));
  const Image* tex = find(assets, "textures.png");
  const Image* obj = find(assets, "obj.png");
  const Image* hero[3] = {find(assets, "hero0.png"), find(assets, "hero1.png"),
                          find(assets, "hero2.png")};
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const char c = kScene[y][x];
      const int t = c == '#' ? 1 : (c == 'H' || c == 'X') ? 2 : 0;
      if (tex) out.blit(*tex, 40 * t, 0, 40, 30, 40 * x, 30 * y, Image::Clear::kCopy);
      const std::string objs = " bcgiex";
      const auto o = objs.find(c == 'X' ? 'e' : c);
      if (obj && o != std::string::npos && o > 0)
        out.blit(*obj, 40 * static_cast<int>(o), 0, 40, 30, 40 * x, 30 * y);
    }
  for (const Placed& f : kFigures)
    if (hero[f.sheet]) out.blit(*hero[f.sheet], 30 * f.frame, 0, 30, 40, 40 * f.x, 30 * f.y - 10);
  return out;
}

}  // namespace dv::art
