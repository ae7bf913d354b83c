// The level painter on the 640×480 back buffer, with sheets whose every pixel is known.

#include "view/level_painter.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "disk/disk_folder.hpp"
#include "play/game.hpp"
#include "play/null_game_host.hpp"

namespace dv {
namespace {

constexpr std::uint32_t kRed = 0xFFFF0000u;
std::uint32_t tileColour(int k) {
  return 0xFF101010u * std::uint32_t(k + 1);
}
std::uint32_t objColour(int k) {
  return 0xFF000040u + std::uint32_t(k) * 0x000800u;
}
std::uint32_t spriteColour(int sheet, int frame) {
  return 0xFF000000u | std::uint32_t(0x40 * (sheet + 1)) << 16 | std::uint32_t(frame * 16 + 8);
}

class NoHost : public NullGameHost {
 public:
};

struct PainterFixture : ::testing::Test {
  // textures: tile k is one colour. obj: frame k > 0 has a 10×10 square of its colour in
  // the middle, red elsewhere; frame 0 is all red. hero sheets: frame f is one colour
  // except a red top-left pixel.
  Surface textures{120, 30}, obj{280, 30, kRed};
  std::unique_ptr<Surface> hero[3];
  Surface pict{640, 480, 0xFF777777u};
  DiskFolder folder{"/nonexistent"};
  NoHost host;
  Game g{folder, host};
  Sheets sheets;

  PainterFixture() {
    for (int k = 0; k < 3; ++k) textures.fillRect({40 * k, 0, 40, 30}, tileColour(k));
    for (int k = 1; k < 7; ++k) obj.fillRect({40 * k + 15, 10, 10, 10}, objColour(k));
    for (int i = 0; i < 3; ++i) {
      hero[i] = std::make_unique<Surface>(330, 40);
      for (int f = 0; f < 11; ++f) {
        hero[i]->fillRect({30 * f, 0, 30, 40}, spriteColour(i, f));
        hero[i]->setPixel(30 * f, 0, kRed);
      }
    }
    sheets = {&textures, &obj, {hero[0].get(), hero[1].get(), hero[2].get()}};
  }
  void paintAll() {
    paintLevel(pict, g, sheets);
    paintCharacters(pict, g, sheets);
  }
};

TEST_F(PainterFixture, TilesFillEveryCellAndUnknownTerrainDrawsEmpty) {
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) g.lvl_tex[y][x] = static_cast<int16_t>((x + y) % 3);
  g.lvl_tex[4][9] = 7;
  paintLevel(pict, g, sheets);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const std::uint32_t want = (x == 9 && y == 4) ? tileColour(0) : tileColour((x + y) % 3);
      EXPECT_EQ(pict.pixel(40 * x, 30 * y), want) << x << "," << y;
      EXPECT_EQ(pict.pixel(40 * x + 39, 30 * y + 29), want) << x << "," << y;
    }
}

TEST_F(PainterFixture, ObjectsAreKeyedOverTheirTerrain) {
  g.lvl_tex[2][3] = 2;
  g.lvl_obj[2][3] = 5;  // an exit on a ladder
  g.lvl_obj[2][4] = 0;
  g.lvl_obj[2][5] = 8;  // no such frame: nothing drawn
  paintLevel(pict, g, sheets);
  EXPECT_EQ(pict.pixel(3 * 40 + 20, 2 * 30 + 15), objColour(5));
  EXPECT_EQ(pict.pixel(3 * 40 + 2, 2 * 30 + 2), tileColour(2));  // ladder around the object
  for (int x : {4, 5}) {
    EXPECT_EQ(pict.pixel(x * 40 + 20, 2 * 30 + 15), tileColour(0)) << x;
  }
}

TEST_F(PainterFixture, ASpriteLiesAtItsCellShiftedUpTenPixelsAndByItsOffsets) {
  g.player = ChrInfo{3, 4, 10, -6, 3, 5, 4, 5};  // frame 3, sliding right, 6 px up
  paintAll();
  const int x0 = 40 * 3 + 10, y0 = 30 * 5 - 10 - 6;
  EXPECT_EQ(pict.pixel(x0 + 1, y0), spriteColour(0, 3));
  EXPECT_EQ(pict.pixel(x0, y0), tileColour(0));  // the red pixel is left out
  EXPECT_EQ(pict.pixel(x0 + 29, y0 + 39), spriteColour(0, 3));
  EXPECT_EQ(pict.pixel(x0 + 30, y0 + 39), tileColour(0));
  EXPECT_EQ(pict.pixel(x0 + 29, y0 + 40), tileColour(0));
  EXPECT_EQ(pict.pixel(x0 + 29, y0 - 1), tileColour(0));
}

TEST_F(PainterFixture, ASpriteInRowZeroIsClippedAtTheTop) {
  g.player = ChrInfo{4, 0, 0, 0, 2, 0, 2, 0};
  paintAll();
  EXPECT_EQ(pict.pixel(80, 0), spriteColour(0, 4));  // the sprite's row 10
  EXPECT_EQ(pict.pixel(109, 29), spriteColour(0, 4));
  EXPECT_EQ(pict.pixel(110, 0), tileColour(0));
  EXPECT_EQ(pict.pixel(80, 30), tileColour(0));
}

TEST_F(PainterFixture, PlayerUnderGuardsUnderHunters) {
  g.player = ChrInfo{4, 0, 0, 0, 6, 6, 6, 6};
  g.guards[0] = ChrInfo{1, 4, 0, 0, 6, 6, 6, 6};
  g.guards[1] = ChrInfo{2, 4, 0, 0, 8, 6, 8, 6};
  g.hunters[0] = ChrInfo{5, 0, 0, 0, 6, 6, 6, 6};
  g.guard_count = 2;
  g.hunter_count = 1;
  g.player.x = 8, g.player.tx = 8;  // the player under guard 1 alone
  paintAll();
  EXPECT_EQ(pict.pixel(240 + 5, 180), spriteColour(2, 5));  // hunter over guard 0
  EXPECT_EQ(pict.pixel(320 + 5, 180), spriteColour(1, 2));  // guard 1 over the player
}

TEST_F(PainterFixture, CountZeroDrawsNoneOfThatKind) {
  g.guards[0] = ChrInfo{1, 4, 0, 0, 6, 6, 6, 6};
  g.hunters[0] = ChrInfo{1, 4, 0, 0, 9, 6, 9, 6};
  g.guard_count = 0;
  g.hunter_count = 0;
  paintAll();
  EXPECT_EQ(pict.pixel(245, 180), tileColour(0));
  EXPECT_EQ(pict.pixel(365, 180), tileColour(0));
}

TEST_F(PainterFixture, APlayerNeverPlacedIsDrawnWherePlayerPoints) {
  // A fresh model: the top-left cell, frame 0.
  paintAll();
  EXPECT_EQ(pict.pixel(5, 5), spriteColour(0, 0));
  EXPECT_EQ(pict.pixel(29, 29), spriteColour(0, 0));
}

TEST_F(PainterFixture, AMissingSheetIsAFailureWithItsNumber) {
  sheets.obj = nullptr;
  try {
    paintLevel(pict, g, sheets);
    FAIL() << "no failure";
  } catch (const GameError& e) {
    EXPECT_EQ(e.number(), 481);
    EXPECT_NE(e.description().find("obj"), std::string::npos);
  }
  sheets.hero[2] = nullptr;
  EXPECT_THROW(paintCharacters(pict, g, sheets), GameError);
}

TEST_F(PainterFixture, TheKeptLayerPaintsExactlyWhatAFullPaintDoesAsCellsChange) {
  // Each round changes some cells (codes in and out of the sheets' range) and checks the
  // kept layer against a full paint, and that only the changed cells were painted again.
  LevelLayer layer;
  Surface full(640, 480), kept(640, 480);
  std::uint32_t seed = 12345;
  auto next = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    return int((seed >> 16) % std::uint32_t(n));
  };
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    const int changes = round == 0 ? 0 : next(6);
    struct {
      std::int16_t lvl_tex[16][16], lvl_obj[16][16];
    } before;
    std::memcpy(before.lvl_tex, g.lvl_tex, sizeof before.lvl_tex);
    std::memcpy(before.lvl_obj, g.lvl_obj, sizeof before.lvl_obj);
    for (int i = 0; i < changes; ++i) {
      const int x = next(16), y = next(16);
      g.lvl_tex[y][x] = static_cast<std::int16_t>(next(5) - 1);  // -1 .. 3
      g.lvl_obj[y][x] = static_cast<std::int16_t>(next(9) - 1);  // -1 .. 7
    }
    int changed = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        changed +=
            g.lvl_tex[y][x] != before.lvl_tex[y][x] || g.lvl_obj[y][x] != before.lvl_obj[y][x];
    kept.fill(0xFF123456u);
    layer.paint(kept, g, sheets);
    paintLevel(full, g, sheets);
    ASSERT_EQ(std::memcmp(kept.row(0), full.row(0), std::size_t(full.pitch()) * 480), 0);
    if (round == 0) {
      EXPECT_EQ(layer.lastRepainted(), 256);
    } else {
      EXPECT_EQ(layer.lastRepainted(), changed);
    }
  }
  // New sheets (the window opened again) repaint everything from them.
  Surface other_textures{120, 30, 0xFF00AA00u};
  sheets.textures = &other_textures;
  layer.paint(kept, g, sheets);
  paintLevel(full, g, sheets);
  EXPECT_EQ(layer.lastRepainted(), 256);
  EXPECT_EQ(std::memcmp(kept.row(0), full.row(0), std::size_t(full.pitch()) * 480), 0);
  layer.forget();
  layer.paint(kept, g, sheets);
  EXPECT_EQ(layer.lastRepainted(), 256);
}

}  // namespace
}  // namespace dv
