// The composition of the grid picture (`RedrawPicture`): the three sprite sheets, the hidden
// 640x480 surface `scr` and the 640x510 picture that the view `level` shows.
#pragma once

#include <QImage>
#include <vector>

#include "format/picture_size.hpp"
#include "track_file.hpp"

namespace dv {

// Sprite sheets, rows of 40x30 cells; code n is the cell whose left edge is at x = 40 * n.
// All three are Format_RGB32. Transparent pixels of img_obj and img_chr are pure red.
struct SpriteSheets {
  QImage img_tex;  // 120x30: empty, stone block, ladder
  QImage img_obj;  // 280x30: none, bonus, coal, gold, iron ore, exit, bomb
  QImage img_chr;  // 160x30: none, player, guard, hunter

  bool isNull() const { return img_tex.isNull() || img_obj.isNull() || img_chr.isNull(); }
};

// Brings decoded pictures into the form above: the terrain flattened onto black, the
// overlays flattened onto pure red so that whatever was transparent reads as the key colour.
SpriteSheets prepareSheets(const QImage& tex, const QImage& obj, const QImage& chr);

class LevelPicture {
 public:
  static constexpr int kCellWidth = 40;
  static constexpr int kCellHeight = 30;
  static constexpr int kScrWidth = kPictureWidth;
  static constexpr int kScrHeight = kPictureHeight;
  static constexpr int kShownHeight = 510;
  // Pure red, the key colour of the object and character sheets.
  static constexpr QRgb kKeyColour = 0xFFFF0000u;

  // The scr row that row `shown_y` of the shown picture repeats (rows are sampled at their
  // centres).
  static constexpr int scrRowOf(int shown_y) {
    return (2 * shown_y + 1) * kScrHeight / (2 * kShownHeight);
  }
  // The first row of the shown picture that shows grid row `row` (0 to 15; 16 gives
  // kShownHeight). Tiles stand 31 or 32 rows apart.
  static constexpr int shownRowTop(int row) {
    int y = 0;
    while (y < kShownHeight && scrRowOf(y) < kCellHeight * row) ++y;
    return y;
  }

  explicit LevelPicture(SpriteSheets sheets);

  // Draws all 256 cells onto scr (terrain opaque, then object and character keyed on pure
  // red), then stretches scr to the 640x510 shown picture by repeating rows. A terrain code
  // beyond its sheet draws black, an object or character code beyond its sheet draws nothing.
  void redraw(const TrackGrid& grid);

  const QImage& scr() const { return scr_; }
  const QImage& shown() const { return shown_; }

 private:
  SpriteSheets sheets_;
  // Per sheet cell: true when every pixel is the key, so drawing it changes nothing.
  std::vector<bool> obj_blank_;
  std::vector<bool> chr_blank_;
  QImage scr_;
  QImage shown_;
};

}  // namespace dv
