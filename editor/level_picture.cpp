/*
 * Composes the grid picture from three sprite sheets. prepareSheets flattens decoded sheets onto
 * black or the red key. The constructor notes which object and character cells are entirely key.
 * redraw paints every grid cell onto scr in three layers (terrain opaque, then object, then
 * character, each keyed) and then stretches scr row by row into the shown picture. Because
 * overlays copy only non-key pixels, each layer sits on the ones drawn before it.
 */
#include "level_picture.hpp"

#include <QPainter>
#include <algorithm>
#include <cstring>
#include <utility>

namespace dv {

namespace {

using Cell = LevelPicture;

// Painting onto an opaque image that was filled first removes any alpha. A transparent pixel of an
// overlay sheet therefore becomes exactly the fill colour, and copyKeyed can test for the key by
// plain equality.
QImage flattenOnto(const QImage& picture, QRgb background) {
  QImage out(picture.size(), QImage::Format_RGB32);
  out.fill(background);
  QPainter painter(&out);
  painter.drawImage(0, 0, picture);
  return out;
}

// Example: a 280-pixel-wide object sheet holds codes 0 to 6, since (6+1)*40 = 280 fits and code 7
// would need 320. A sheet shorter than one cell holds no code.
bool sheetHolds(const QImage& sheet, int code) {
  return sheet.height() >= Cell::kCellHeight && (code + 1) * Cell::kCellWidth <= sheet.width();
}

// Copies whole rows of 4-byte pixels, so both images must be 32-bit. A code the sheet does not
// hold fills the cell with opaque black.
void copyOpaque(const QImage& sheet, int code, QImage& dest, int x, int y) {
  const int bytes = Cell::kCellWidth * 4;
  for (int row = 0; row < Cell::kCellHeight; ++row) {
    uchar* to = dest.scanLine(y + row) + x * 4;
    if (sheetHolds(sheet, code)) {
      std::memcpy(to, sheet.constScanLine(row) + code * bytes, bytes);
    } else {
      auto* pixels = reinterpret_cast<QRgb*>(to);
      std::fill(pixels, pixels + Cell::kCellWidth, 0xFF000000u);
    }
  }
}

// Makes one entry per whole cell the sheet holds, so blank.size() also bounds the codes copyKeyed
// accepts. A null or too-short sheet gives an empty vector, and then no overlay code draws
// anything.
std::vector<bool> blankCells(const QImage& sheet) {
  std::vector<bool> blank;
  for (int code = 0; sheetHolds(sheet, code); ++code) {
    bool all_key = true;
    for (int row = 0; row < Cell::kCellHeight && all_key; ++row) {
      const auto* from =
          reinterpret_cast<const QRgb*>(sheet.constScanLine(row)) + code * Cell::kCellWidth;
      for (int col = 0; col < Cell::kCellWidth && all_key; ++col) {
        all_key = from[col] == Cell::kKeyColour;
      }
    }
    blank.push_back(all_key);
  }
  return blank;
}

// Draws nothing for a code beyond the sheet or a cell that is all key.
void copyKeyed(const QImage& sheet, const std::vector<bool>& blank, int code, QImage& dest, int x,
               int y) {
  if (static_cast<std::size_t>(code) >= blank.size() || blank[code]) return;
  for (int row = 0; row < Cell::kCellHeight; ++row) {
    const auto* from =
        reinterpret_cast<const QRgb*>(sheet.constScanLine(row)) + code * Cell::kCellWidth;
    auto* to = reinterpret_cast<QRgb*>(dest.scanLine(y + row)) + x;
    for (int col = 0; col < Cell::kCellWidth; ++col) {
      if (from[col] != Cell::kKeyColour) to[col] = from[col];
    }
  }
}

}  // namespace

// If any input is null, all three results stay null, which SpriteSheets::isNull reports.
SpriteSheets prepareSheets(const QImage& tex, const QImage& obj, const QImage& chr) {
  SpriteSheets sheets;
  if (tex.isNull() || obj.isNull() || chr.isNull()) return sheets;
  sheets.img_tex = flattenOnto(tex, 0xFF000000u);
  sheets.img_obj = flattenOnto(obj, LevelPicture::kKeyColour);
  sheets.img_chr = flattenOnto(chr, LevelPicture::kKeyColour);
  return sheets;
}

// The blank tables read sheets_ after the move. This works because sheets_ is declared, and so
// initialised, before obj_blank_ and chr_blank_.
LevelPicture::LevelPicture(SpriteSheets sheets)
    : sheets_(std::move(sheets)),
      obj_blank_(blankCells(sheets_.img_obj)),
      chr_blank_(blankCells(sheets_.img_chr)),
      scr_(kScrWidth, kScrHeight, QImage::Format_RGB32),
      shown_(kScrWidth, kShownHeight, QImage::Format_RGB32) {
  // Both surfaces start black, so a view shown before the first redraw is black.
  scr_.fill(0xFF000000u);
  shown_.fill(0xFF000000u);
}

// Cell i is drawn at column i % kGridSide and row i / kGridSide, 40x30 pixels each. Layer order
// tex, obj, chr puts characters over objects over terrain.
void LevelPicture::redraw(const TrackGrid& grid) {
  for (int i = 0; i < kGridCells; ++i) {
    const int x = kCellWidth * (i % kGridSide);
    const int y = kCellHeight * (i / kGridSide);
    copyOpaque(sheets_.img_tex, grid.cells_tex[i], scr_, x, y);
    copyKeyed(sheets_.img_obj, obj_blank_, grid.cells_obj[i], scr_, x, y);
    copyKeyed(sheets_.img_chr, chr_blank_, grid.cells_chr[i], scr_, x, y);
  }
  // Each shown row samples the scr row under its centre: 30-pixel grid rows become 31 or 32.
  const auto row_bytes = static_cast<std::size_t>(kScrWidth) * 4;
  // Example: shown row 0 samples scr row 1*480/1020 = 0, and shown row 509 samples 1019*480/1020 =
  // 479. Every sample therefore stays inside scr.
  for (int y = 0; y < kShownHeight; ++y) {
    std::memcpy(shown_.scanLine(y), scr_.constScanLine(scrRowOf(y)), row_bytes);
  }
}

}  // namespace dv
