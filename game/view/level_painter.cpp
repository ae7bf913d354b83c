#include "view/level_painter.hpp"

#include <algorithm>

#include "lang/text.hpp"
#include "platform/pixel_ops.hpp"
#include "play/game_error.hpp"
#include "view/api_blit.hpp"

namespace dv {
namespace {

constexpr std::int32_t kRed = 255;  // COLORREF of pure red, the transparent colour
constexpr int kCellW = 40, kCellH = 30, kSpriteW = 30, kSpriteH = 40;
static_assert(kCellW == ChangedArea::kBlockW && kCellH == ChangedArea::kBlockH);

const Surface& need(const Surface* s, const char* name) {
  if (!s)
    throw GameError(kErrInvalidPicture, trf("Недопустимый рисунок: лист «%1» не загружен", {name}));
  return *s;
}

void drawCharacter(Surface& pict, const ChrInfo& c, const Surface& sheet, ChangedArea* drawn) {
  // Positions in 16-bit arithmetic, as the model's fields are.
  const auto x = static_cast<std::int16_t>(kCellW * c.x + c.dx);
  const auto y = static_cast<std::int16_t>(kCellH * c.y - 10 + c.dy);
  TransparentBlit(pict.dc(), x, y, kSpriteW, kSpriteH, sheet.dc(), kSpriteW * c.frame, 0, kSpriteW,
                  kSpriteH, kRed);
  if (drawn) drawn->add({x, y, kSpriteW, kSpriteH});
}

void paintCell(Surface& pict, const Surface& textures, const Surface& obj, int x, int y, int tile,
               int object) {
  const int k = tile >= 0 && tile <= 2 ? tile : 0;
  copyPixels(pict, {kCellW * x, kCellH * y, kCellW, kCellH}, textures,
             {kCellW * k, 0, kCellW, kCellH});
  TransparentBlit(pict.dc(), kCellW * x, kCellH * y, kCellW, kCellH, obj.dc(), kCellW * object, 0,
                  kCellW, kCellH, kRed);
}

}  // namespace

void paintLevel(Surface& pict, const Game& g, const Sheets& sheets) {
  const Surface& textures = need(sheets.textures, "textures");
  const Surface& obj = need(sheets.obj, "obj");
  // Row by row of cells: the 16 tiles of a row, then its 16 objects. An object's blit covers
  // only its own cell, so this gives the same picture as all tiles before all objects, with
  // each band of the buffer still in the cache when its objects go over it.
  for (int y = 0; y < kGridSide; ++y) {
    for (int x = 0; x < kGridSide; ++x) {
      const int tile = g.lvl_tex[y][x];
      const int k = tile >= 0 && tile <= 2 ? tile : 0;
      copyPixels(pict, {kCellW * x, kCellH * y, kCellW, kCellH}, textures,
                 {kCellW * k, 0, kCellW, kCellH});
    }
    for (int x = 0; x < kGridSide; ++x) {
      TransparentBlit(pict.dc(), kCellW * x, kCellH * y, kCellW, kCellH, obj.dc(),
                      kCellW * g.lvl_obj[y][x], 0, kCellW, kCellH, kRed);
    }
  }
}

void paintCharacters(Surface& pict, const Game& g, const Sheets& sheets, ChangedArea* drawn) {
  const Surface& player = need(sheets.hero[0], "hero(0)");
  const Surface& guard = need(sheets.hero[1], "hero(1)");
  const Surface& hunter = need(sheets.hero[2], "hero(2)");
  drawCharacter(pict, g.player, player, drawn);
  const int guards = std::clamp<int>(g.guard_count, 0, kMaxEnemiesPerKind);
  for (int i = 0; i < guards; ++i) drawCharacter(pict, g.guards[i], guard, drawn);
  const int hunters = std::clamp<int>(g.hunter_count, 0, kMaxEnemiesPerKind);
  for (int i = 0; i < hunters; ++i) drawCharacter(pict, g.hunters[i], hunter, drawn);
}

void LevelLayer::paint(Surface& pict, const Game& g, const Sheets& sheets) {
  ChangedArea all(pict.width(), pict.height());
  all.addAll();
  paint(pict, g, sheets, all);
}

void LevelLayer::paint(Surface& pict, const Game& g, const Sheets& sheets, ChangedArea& restore) {
  const Surface& textures = need(sheets.textures, "textures");
  const Surface& obj = need(sheets.obj, "obj");
  if (!layer_ || layer_->width() != pict.width() || layer_->height() != pict.height()) {
    layer_ = std::make_unique<Surface>(pict.width(), pict.height());
    valid_ = false;
  }
  if (&textures != textures_ || &obj != obj_sheet_) valid_ = false;
  textures_ = &textures;
  obj_sheet_ = &obj;
  // An object's blit covers only its own cell, so a cell painted on its own (tile, then
  // object) is the same as in the full pass of paintLevel.
  repainted_ = 0;
  for (int y = 0; y < kGridSide; ++y) {
    for (int x = 0; x < kGridSide; ++x) {
      const std::int16_t tile = g.lvl_tex[y][x], object = g.lvl_obj[y][x];
      if (valid_ && tex_[y][x] == tile && obj_[y][x] == object) continue;
      paintCell(*layer_, textures, obj, x, y, tile, object);
      tex_[y][x] = tile;
      obj_[y][x] = object;
      restore.add({kCellW * x, kCellH * y, kCellW, kCellH});
      ++repainted_;
    }
  }
  valid_ = true;
  for (const Rect& r : restore.rects()) copyPixels(pict, r, *layer_, r);
}

}  // namespace dv
