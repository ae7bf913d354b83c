// The object sheet: bonus, coal, gold, iron ore, exit and bomb, each resting on the
// bottom edge of its 40 by 30 cell. Lumps and the door are hand-drawn grids; the two
// balls are shaded spheres; gold gets a dithered glow and sparkles.
#include <algorithm>
#include <array>
#include <cmath>

#include "grid.hpp"
#include "sheets.hpp"

namespace dv::art {

namespace {

// Every frame is one cell of this size, and the sheet holds the frames side by side in a single
// row.
constexpr int kCellW = 40;
constexpr int kCellH = 30;

// Shades of a ball lit from the upper left, darkest first; the last is the glint.
using BallRamp = std::array<Rgba, 5>;

// Colours each pixel whose centre falls inside the circle of radius r about (cx, cy). The ramp
// shade is chosen by how squarely the surface faces the light. Pixels outside the circle are left
// as they were.
void drawSphere(Image& img, double cx, double cy, double r, const BallRamp& ramp, Rgba bounce) {
  // The light points up-left and out of the screen. Its length is about 0.998, so it is divided by
  // ln to get a true cosine.
  const double lx = -0.55, ly = -0.65, lz = 0.52;
  const double ln = std::sqrt(lx * lx + ly * ly + lz * lz);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const double nx = (x + 0.5 - cx) / r, ny = (y + 0.5 - cy) / r;
      const double d2 = nx * nx + ny * ny;
      if (d2 > 1.0) continue;
      // nz puts (nx, ny, nz) on the unit sphere, so its dot product with the normalised light is
      // the cosine of the angle between them, from -1 to 1.
      const double nz = std::sqrt(1.0 - d2);
      const double lum = (nx * lx + ny * ly + nz * lz) / ln;
      // For example, the centre pixel has normal (0, 0, 1), so lum = 0.52 / 0.998 ≈ 0.52 and it
      // takes ramp[2]. Only points within about 22 degrees of the light reach 0.93 and get the
      // glint.
      Rgba c = lum < 0.05   ? ramp[0]
               : lum < 0.4  ? ramp[1]
               : lum < 0.7  ? ramp[2]
               : lum < 0.93 ? ramp[3]
                            : ramp[4];
      // nz < 0.55 means d2 > 0.6975, so with d2 < 0.93 this is a ring from about 0.84 to 0.96 of
      // the radius on the lower side. Inside that ring it overrides the lit shade, while the
      // outermost rim keeps its own.
      if (ny > 0.55 && nx > -0.5 && nz < 0.55 && d2 < 0.93) c = bounce;  // light off the floor
      img.at(x, y) = c;
    }
}

// A four-point star; centre (x, y), arms of length arm.
void drawSparkle(Image& img, int x, int y, int arm, Rgba core, Rgba ray) {
  // Arms run from 1 to arm, so a star with arm 2 covers 9 pixels; put drops any pixel that falls
  // outside the image.
  for (int i = 1; i <= arm; ++i) {
    img.put(x + i, y, ray);
    img.put(x - i, y, ray);
    img.put(x, y + i, ray);
    img.put(x, y - i, ray);
  }
  img.put(x, y, core);
}

Image bonus() {
  Image img(kCellW, kCellH);
  const BallRamp ramp{rgb(12, 34, 104), rgb(24, 72, 184), rgb(52, 124, 236), rgb(132, 196, 255),
                      rgb(244, 250, 255)};
  // The lowest pixels fall on row 28, because 20.5 + 8 = 28.5 just reaches that row's centre. This
  // is one row above the cell's last.
  drawSphere(img, 20.0, 20.5, 8.0, ramp, rgb(40, 150, 200));
  outlineShape(img, rgb(8, 14, 48));
  // Window-shaped glint: a bright 2 by 2 with a softer pixel beside it.
  img.at(16, 15) = ramp[4];
  img.at(17, 15) = ramp[4];
  img.at(16, 16) = ramp[4];
  img.at(18, 15) = ramp[3];
  drawSparkle(img, 28, 12, 2, rgb(255, 255, 255), rgb(150, 210, 255));
  return img;
}

// clang-format off
const Grid kCoal = {
    "......rrrrr...........",
    "....rr*+=#Xrr.........",
    "...r*+=##XXXXr........",
    "..r+==##X=XXXXr..rrr..",
    "..r=##XXXX+XXXXrr*+#r.",
    ".r=#XXX#XXX=XXXr*=#XXo",
    ".r##XXX=#XXXXXr=##X=Xo",
    "r=#XX+X#XXXXXXr##XXXXo",
    "r#XXX=XXXXX+XXXo#XXXXo",
    "o#XXXXXXXXXX=XXXXXXXXo",
    ".oXXXXXXXXXXXXXXXXXXo.",
    "..oooooooooooooooooo..",
};
// clang-format on

// Anthracite: a black lump caught by the lamp, a cold rim light along its upper edges,
// lit facets and glints, so that it reads on the black of an empty cell.
Image coal() {
  const Palette pal{{'r', rgb(176, 186, 214)}, {'o', rgb(92, 96, 116)}, {'X', rgb(16, 16, 22)},
                    {'#', rgb(38, 38, 50)},    {'=', rgb(70, 74, 92)},  {'+', rgb(138, 146, 172)},
                    {'*', rgb(236, 242, 255)}};
  Image img(kCellW, kCellH);
  // Starting at row 30 - 12 = 18 puts the grid's last row on row 29, the cell's bottom. x = 9
  // centres its 22 columns in the 40-pixel cell.
  paintGrid(img, 9, kCellH - static_cast<int>(kCoal.size()), kCoal, pal);
  drawSparkle(img, 16, 19, 2, rgb(255, 255, 255), rgb(150, 174, 230));
  drawSparkle(img, 27, 23, 1, rgb(240, 246, 255), rgb(120, 140, 200));
  drawSparkle(img, 11, 14, 1, rgb(240, 246, 255), rgb(120, 140, 200));
  return img;
}

// clang-format off
const Grid kGold = {
    "......oooo..........",
    "....oollwlo..ooo....",
    "...olwllbblooblbo...",
    "..olllbbbbbbbbbbbo..",
    ".olbbbbbbsbbblbbbso.",
    ".obbbbbbssbbbbbbsso.",
    "olbbbsbbbbbbbbbssbbo",
    "obbbbbsbbbllbbsbbsso",
    "osbbbbbbbbbbbbbbsdso",
    "osbbbbbsssbbbsssddo.",
    ".ossssssdssssdddoo..",
    "..oooooooooooooo....",
};
// clang-format on

Image gold() {
  const Palette pal{{'o', rgb(132, 76, 8)},    {'s', rgb(204, 130, 20)},  {'b', rgb(246, 194, 42)},
                    {'l', rgb(255, 230, 100)}, {'w', rgb(255, 252, 216)}, {'d', rgb(150, 88, 10)}};
  // Drawn into its own image first, so the glow loop can measure how far each clear pixel is from
  // the nugget.
  Image nugget(kCellW, kCellH);
  // 30 - 12 = 18, so the nugget's last row lands on the cell's last row. x = 10 centres its 20
  // columns.
  const int top = kCellH - static_cast<int>(kGold.size());
  paintGrid(nugget, 10, top, kGold, pal);

  // Glow: an amber haze round the nugget, dithered thinner with distance.
  Image img(kCellW, kCellH);
  const Rgba near = rgb(206, 136, 22), far = rgb(138, 82, 10);
  for (int y = 0; y < kCellH; ++y)
    for (int x = 0; x < kCellW; ++x) {
      if (nugget.at(x, y).a) continue;
      // Holds the smallest squared distance to a nugget pixel within a 7 by 7 window. 99 exceeds
      // the largest possible value, 3² + 3² = 18, and means none was found.
      int best = 99;
      for (int j = -3; j <= 3; ++j)
        for (int i = -3; i <= 3; ++i)
          if (nugget.contains(x + i, y + j) && nugget.at(x + i, y + j).a)
            best = std::min(best, i * i + j * j);
      // best ≤ 2 covers the eight neighbours (distance 1 or 2), filled as a checkerboard. best ≤ 8
      // reaches two pixels out diagonally (2² + 2² = 8) and is filled only where x and y are even
      // and x + y is a multiple of 4, so (8, 4) is filled but (10, 4) is not.
      if (best <= 2 && (x + y) % 2 == 0)
        img.at(x, y) = near;
      else if (best <= 8 && x % 2 == 0 && y % 2 == 0 && (x + y) % 4 == 0)
        img.at(x, y) = far;
    }
  // Uses the default Clear::kSkip, so the nugget's clear pixels leave the glow underneath.
  img.blit(nugget, 0, 0, kCellW, kCellH, 0, 0);
  drawSparkle(img, 11, 16, 2, rgb(255, 255, 240), rgb(255, 220, 90));
  drawSparkle(img, 29, 14, 3, rgb(255, 255, 240), rgb(255, 220, 90));
  drawSparkle(img, 22, 11, 1, rgb(255, 255, 240), rgb(240, 180, 50));
  return img;
}

// clang-format off
const Grid kIron = {
    "........oooo........",
    ".....ooollbbo.......",
    "...oolllbwbbbo.oo...",
    "..olllbbbbbsbboblo..",
    ".olbbwbbbbbbsobbbbo.",
    ".olbbbbbsbbbsobwbso.",
    "olbbbbbbrbssbosbbsso",
    "obbwbbsbbbsssossbsso",
    "osbbbbbbbssssosssso.",
    ".osssbbssssssoooooo.",
    "..oooooooooooo......",
};
// clang-format on

Image iron() {
  const Palette pal{{'o', rgb(38, 44, 60)},    {'s', rgb(74, 84, 106)},   {'b', rgb(108, 120, 144)},
                    {'l', rgb(154, 166, 190)}, {'w', rgb(222, 230, 244)}, {'r', rgb(150, 96, 66)}};
  Image img(kCellW, kCellH);
  paintGrid(img, 10, kCellH - static_cast<int>(kIron.size()), kIron, pal);
  return img;
}

// clang-format off
const Grid kDoor = {
    "kkkkkkkkkkkkkkkkkkkkkkkkkk",
    "kggggggggggggggggggggggggk",
    "kgFFFFFFFFFFFFFFFFFFFFFFfk",
    "kgFFFFFFfFFFFFFFFFfFFFFFfk",
    "kgffkkkkkkkkkkkkkkkkkkfffk",
    "kgFFkEEDdEEDdEEDdEEDdkFFfk",
    "kgFFkEDDdEDDdEDDdEDDdkFFfk",
    "kgFFkEDDdEDDdEDDdEDDdkFFfk",
    "kgFFkIiIIIIIIIIIIIIiIkFFfk",
    "kgFFknnnnnnnnnnnnnnnnkFFfk",
    "kgffkEDDdEDDdEDDdEDDdkfffk",
    "kgFFkEDDdEDDdEDDdEDDdkFFfk",
    "kgFFkEDDdEDDdEDDdEDDdkFFfk",
    "kgFFkEDDdEDDdEDDdEDDdkFFfk",
    "kgFFkEDDdEDDdEDDdEYYdkFFfk",
    "kgFFkEDDdEDDdEDDdEYydkFFfk",
    "kgffkEDDdEDDdEDDdEDDdkfffk",
    "kgFFkEDDdEDDdEDDdEkDdkFFfk",
    "kgFFkEDDdEDDdEDDdEkDdkFFfk",
    "kgFFkEDDdEDDdEDDdEDDdkFFfk",
    "kgFFkEDDdEDDdEDDdEDDdkFFfk",
    "kgFFkEDDdEDDdEDDdEDDdkFFfk",
    "kgffkIiIIIIIIIIIIIIiIkfffk",
    "kgFFknnnnnnnnnnnnnnnnkFFfk",
    "kgFFkEDDdEDDdEDDdEDDdkFFfk",
    "kgFFkEDDdEDDdEDDdEDDdkFFfk",
    "kgFFkEDDdEDDdEDDdEDDdkFFfk",
    "kgFFkddddddddddddddddkFFfk",
    "kgffkkkkkkkkkkkkkkkkkkfffk",
    "kkkkkkkkkkkkkkkkkkkkkkkkkk",
};
// clang-format on

Image exitDoor() {
  const Palette pal{{'k', rgb(24, 22, 28)},  {'g', rgb(196, 196, 206)}, {'F', rgb(146, 146, 160)},
                    {'f', rgb(98, 98, 112)}, {'E', rgb(196, 128, 64)},  {'D', rgb(156, 92, 42)},
                    {'d', rgb(104, 58, 26)}, {'I', rgb(72, 72, 82)},    {'i', rgb(170, 170, 182)},
                    {'n', rgb(88, 50, 22)},  {'Y', rgb(250, 212, 70)},  {'y', rgb(170, 120, 30)}};
  Image img(kCellW, kCellH);
  // The grid is 30 rows by 26 columns, so placed at (7, 0) it fills the cell's full height and
  // columns 7 to 32.
  paintGrid(img, 7, 0, kDoor, pal);
  return img;
}

// clang-format off
const Grid kFuse = {
    "......r...",
    "....r.o.r.",
    ".....oyo..",
    "...roywyor",
    ".....oyo..",
    "....rco.r.",
    "....c.r...",
    "...C......",
    "..C.......",
    "..c.......",
    "MMmn......",
    "Mmmn......",
};
// clang-format on

Image bomb() {
  Image img(kCellW, kCellH);
  const BallRamp ramp{rgb(10, 10, 14), rgb(28, 28, 36), rgb(48, 48, 60), rgb(92, 92, 112),
                      rgb(214, 214, 230)};
  drawSphere(img, 19.0, 21.0, 7.6, ramp, rgb(40, 40, 52));
  outlineShape(img, rgb(78, 78, 92));
  const Palette pal{{'r', rgb(226, 50, 18)},   {'o', rgb(255, 150, 30)},  {'y', rgb(255, 228, 80)},
                    {'w', rgb(255, 255, 236)}, {'c', rgb(206, 174, 120)}, {'C', rgb(130, 104, 66)},
                    {'M', rgb(176, 176, 190)}, {'m', rgb(120, 120, 134)}, {'n', rgb(70, 70, 82)}};
  // The 10 by 12 fuse grid covers columns 21 to 30 and rows 2 to 13. Its last two rows ('M', 'm',
  // 'n') sit at the ball's top, 21 - 7.6 = 13.4.
  paintGrid(img, 21, 2, kFuse, pal);
  return img;
}

}  // namespace

Image makeObjects() {
  // The sheet is seven cells wide, but the frames go into cells 1 to 6, so cell 0 (x 0 to 39)
  // stays fully clear.
  Image sheet(7 * kCellW, kCellH);
  const std::array<Image, 6> frames{bonus(), coal(), gold(), iron(), exitDoor(), bomb()};
  for (std::size_t k = 0; k < frames.size(); ++k)
    sheet.blit(frames[k], 0, 0, kCellW, kCellH, static_cast<int>(k + 1) * kCellW, 0);
  return sheet;
}

}  // namespace dv::art
