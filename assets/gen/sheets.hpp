// Every picture of the game and the editor, drawn in memory. Sizes and cell layouts are
// fixed: the game and the editor address the cells by pixel position.
#pragma once

#include <string>
#include <vector>

#include "image.hpp"

namespace dv::art {

// 120 by 30, opaque: tile k at x = 40k (0 empty, 1 stone block, 2 ladder).
Image makeTextures();

// 280 by 30, clear background: frame k at x = 40k (0 nothing, 1 bonus, 2 coal, 3 gold,
// 4 iron ore, 5 exit, 6 bomb).
Image makeObjects();

enum class Figure { kPlayer = 0, kGuard = 1, kHunter = 2 };

// 330 by 40, clear background: 11 frames of 30 by 40 at x = 30k. 0-3 walk right,
// 4 stand facing right, 5-6 climb, 7-10 the mirrors of 3, 2, 1, 0.
Image makeHeroSheet(Figure who);

// 160 by 30, clear background: cell 0 empty, then player, guard and hunter facing the
// viewer, 40 by 30 each.
Image makeChrSheet();

// A miner's pick on a clear background, size by size (16, 32 or 48).
Image makePickIcon(int size);

enum class Button { kOpen, kSave, kNew };
// 16 by 16, clear background.
Image makeButton(Button which);

// How a picture is stored: opaque RGB, RGB on the pure red key, or RGBA.
enum class Storage { kOpaque, kKeyed, kAlpha };

struct Asset {
  std::string file;  // file name inside the output folder
  Image image;       // as drawn; clear pixels become the key for kKeyed
  Storage storage;
};

// All pictures, in a fixed order.
std::vector<Asset> allAssets();

// The pictures that carry words (the intro's and the menu's), drawn in the language in use:
// a part of allAssets().
std::vector<Asset> wordAssets();

// The picture as it is stored: kKeyed is flattened onto pure red, kOpaque made opaque.
Image storedImage(const Asset& asset);

// A 640 by 480 mock scene of a mine built from the sheets, for looking at the art.
Image makePreview(const std::vector<Asset>& assets);

}  // namespace dv::art
