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

// 16 rows of 16 cells: ' ' empty, '#' stone, 'H' ladder; objects b c g i e x on empty
// cells; figures 1 2 3 (drawn over empty space).
const char* const kScene[16] = {
    "################", "#   g   e  H c #", "#######H####H###", "#  1   H    H  #",
    "#H#########HH###", "#H  b  i    H x#", "#H###H#######H##", "#   2H  c  gH  #",
    "###H#########H##", "#  H   3  b  H #", "#####H###H######", "#  x H g H i  c#",
    "#####H#####H####", "#g   H  2  H  g#", "#####H######H###", "################",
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
      const int t = c == '#' ? 1 : c == 'H' ? 2 : 0;
      if (tex) out.blit(*tex, 40 * t, 0, 40, 30, 40 * x, 30 * y, false);
      const std::string objs = " bcgiex";
      const auto o = objs.find(c);
      if (obj && o != std::string::npos && o > 0)
        out.blit(*obj, 40 * static_cast<int>(o), 0, 40, 30, 40 * x, 30 * y);
    }
  int n = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const char c = kScene[y][x];
      if (c < '1' || c > '3' || !hero[c - '1']) continue;
      const int frame = (n++ * 3) % 11;
      out.blit(*hero[c - '1'], 30 * frame, 0, 30, 40, 40 * x, 30 * y - 10);
    }
  return out;
}

}  // namespace dv::art
