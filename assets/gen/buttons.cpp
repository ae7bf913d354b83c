// The editor's three 16 by 16 button pictures: open (a folder), save (a floppy disk) and
// new level (a blank page with a
// green plus).
#include "grid.hpp"
#include "sheets.hpp"

namespace dv::art {

namespace {

// clang-format off
const Grid kFolder = {
    "................",
    "................",
    ".oooo...........",
    "oddddo..........",
    "odDDDdoooooooo..",
    "odDDDDDDDDDDDdo.",
    "odDDoooooooooooo",
    "odDoLLLLLLLLLLLo",
    "odDoYYYYYYYYYYo.",
    "odoLYYYYYYYYYYo.",
    "odoYYYYYYYYYYo..",
    "ooLYYYYYYYYYYo..",
    "oLYYYYYYYYYYyo..",
    "ooooooooooooo...",
    "................",
    "................",
};
// clang-format on
// clang-format off
const Grid kFloppy = {
    "................",
    ".ooooooooooooo..",
    ".oBBoMMMMMMoBBo.",
    ".oBBoMMooMMoBBBo",
    ".oBBoMMooMMoBBBo",
    ".oBBoMMMMMMoBBBo",
    ".oBBBooooooBBBBo",
    ".oBBBBBBBBBBBBBo",
    ".oBowwwwwwwwwoBo",
    ".oBowllllllwwoBo",
    ".oBowwwwwwwwwoBo",
    ".oBowllllllwwoBo",
    ".oBowwwwwwwwwoBo",
    ".oboooooooooooBo",
    ".ooooooooooooooo",
    "................",
};
// clang-format on
// clang-format off
const Grid kPage = {
    ".ooooooooo......",
    ".oWWWWWWWoo.....",
    ".oWWWWWWWogo....",
    ".oWWWWWWWoggo...",
    ".oWWWWWWWooooo..",
    ".oWWWWWWWWWWWo..",
    ".oWWWWWWWWWWWo..",
    ".oWWWWWWWWWWWo..",
    ".oWWWWWWWWWWWo..",
    ".oWWWWWWWnnnnn..",
    ".oWWWWWWnGGGGGn.",
    ".oWWWWWnGGGWGGGn",
    ".oWWWWWnGGWWWGGn",
    ".oWWWWWnGGGWGGGn",
    ".ooooooonGGGGGn.",
    "........nnnnn...",
};
// clang-format on

}  // namespace

// Paints one grid onto a new 16 by 16 image at its top-left corner. Each grid has 16 rows of 16
// characters, so nothing is cut off. A Button value the switch does not list returns the image
// unpainted.
Image makeButton(Button which) {
  Image img(16, 16);
  switch (which) {
    case Button::kOpen:
      // Each letter a grid uses needs an entry in its palette, so adding a letter to kFolder
      // without adding it here makes paintGrid abort. Here o is the dark outline, d and D shade
      // the back, and L, Y and y run from lightest to darkest across the front.
      paintGrid(img, 0, 0, kFolder,
                Palette{{'o', rgb(92, 64, 16)},
                        {'d', rgb(196, 150, 52)},
                        {'D', rgb(222, 182, 82)},
                        {'L', rgb(255, 236, 160)},
                        {'Y', rgb(250, 214, 104)},
                        {'y', rgb(214, 170, 66)}});
      break;
    case Button::kSave:
      // B and b are the body's two blues, M is the grey block at the top with its dark slot, w is
      // the white label and l is its grey lines.
      paintGrid(img, 0, 0, kFloppy,
                Palette{{'o', rgb(20, 28, 60)},
                        {'B', rgb(56, 96, 188)},
                        {'b', rgb(36, 62, 130)},
                        {'M', rgb(190, 196, 208)},
                        {'w', rgb(246, 246, 250)},
                        {'l', rgb(150, 160, 190)}});
      break;
    case Button::kNew:
      // W is the white sheet and g its turned corner; n and G are the rim and body of the green
      // plus, and the W cells inside the plus draw its white cross.
      paintGrid(img, 0, 0, kPage,
                Palette{{'o', rgb(70, 74, 86)},
                        {'W', rgb(252, 252, 255)},
                        {'g', rgb(200, 204, 214)},
                        {'n', rgb(24, 96, 30)},
                        {'G', rgb(70, 180, 70)}});
      break;
  }
  return img;
}

}  // namespace dv::art
