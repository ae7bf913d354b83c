// The geometry of the grid tools and the counts, without any widget: the cells of a
// rectangle, the region of a flood fill, painting many cells under the limits, the picker's
// brush, and what the status bar counts.
#include "tile_tools.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>

#include "level_counts.hpp"

namespace dv {
namespace {

constexpr Brush kStone{BrushKind::kTex, kTexStone};
constexpr Brush kGold{BrushKind::kObj, kObjGold};
constexpr Brush kPlayer{BrushKind::kChr, kChrPlayer};
constexpr Brush kGuard{BrushKind::kChr, kChrGuard};
constexpr Brush kHunter{BrushKind::kChr, kChrHunter};

constexpr int at(int column, int row) {
  return row * kGridSide + column;
}

// A ring of stone around the edge of the grid: its inside is the 14x14 interior.
TrackGrid walledGrid() {
  TrackGrid grid;
  for (int k = 0; k < kGridSide; ++k) {
    grid.cells_tex[at(k, 0)] = grid.cells_tex[at(k, 15)] = kTexStone;
    grid.cells_tex[at(0, k)] = grid.cells_tex[at(15, k)] = kTexStone;
  }
  return grid;
}

struct RectangleCase {
  const char* what;
  int from, to;
  std::vector<int> cells;  // in the order given
};

void PrintTo(const RectangleCase& c, std::ostream* os) {
  *os << c.what;
}

class Rectangle : public testing::TestWithParam<RectangleCase> {};

TEST_P(Rectangle, CoversItsCellsOnceFromThePressedCorner) {
  const RectangleCase& c = GetParam();
  EXPECT_EQ(rectangleCells(c.from, c.to), c.cells);
}

INSTANTIATE_TEST_SUITE_P(
    Corners, Rectangle,
    testing::Values(
        RectangleCase{"one cell", at(4, 4), at(4, 4), {at(4, 4)}},
        RectangleCase{"down right",
                      at(1, 2),
                      at(3, 3),
                      {at(1, 2), at(2, 2), at(3, 2), at(1, 3), at(2, 3), at(3, 3)}},
        RectangleCase{"up left",
                      at(3, 3),
                      at(1, 2),
                      {at(3, 3), at(2, 3), at(1, 3), at(3, 2), at(2, 2), at(1, 2)}},
        RectangleCase{
            "up right", at(14, 1), at(15, 0), {at(14, 1), at(15, 1), at(14, 0), at(15, 0)}},
        RectangleCase{"one column", at(0, 15), at(0, 13), {at(0, 15), at(0, 14), at(0, 13)}}),
    [](const testing::TestParamInfo<RectangleCase>& info) {
      std::string name = info.param.what;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

TEST(RectangleCells, WholeGridIsEveryCellOnce) {
  const std::vector<int> cells = rectangleCells(at(15, 15), at(0, 0));
  EXPECT_EQ(cells.size(), static_cast<std::size_t>(kGridCells));
  EXPECT_EQ(std::set<int>(cells.begin(), cells.end()).size(), cells.size());
  EXPECT_EQ(cells.front(), at(15, 15));
  EXPECT_EQ(cells.back(), at(0, 0));
}

TEST(FloodRegion, StaysInsideWallsAndTakesNoDiagonal) {
  TrackGrid grid = walledGrid();
  const std::vector<int> inside = floodRegion(grid.cells_tex, at(5, 7));
  EXPECT_EQ(inside.size(), 14u * 14u);
  EXPECT_EQ(inside.front(), at(5, 7));
  for (int cell : inside) EXPECT_EQ(grid.cells_tex[cell], kTexEmpty) << cell;
  EXPECT_EQ(floodRegion(grid.cells_tex, at(0, 0)).size(), 4u * 15u);  // the ring itself

  // A wall across row 8 and a gap only at a diagonal: the upper room alone.
  for (int x = 1; x < 15; ++x) grid.cells_tex[at(x, 8)] = kTexStone;
  grid.cells_tex[at(7, 8)] = kTexEmpty;
  grid.cells_tex[at(7, 7)] = kTexStone;
  grid.cells_tex[at(6, 8)] = grid.cells_tex[at(8, 8)] = kTexStone;
  const std::vector<int> upper = floodRegion(grid.cells_tex, at(1, 1));
  EXPECT_EQ(upper.size(), 14u * 7u - 1u);
  EXPECT_TRUE(std::none_of(upper.begin(), upper.end(), [](int cell) { return cell >= at(0, 8); }));
  // The gap (7, 8) touches (7, 7), stone, and row 9 below; it belongs to the lower room.
  const std::vector<int> lower = floodRegion(grid.cells_tex, at(7, 8));
  EXPECT_EQ(lower.size(), 14u * 6u + 1u);
}

TEST(FloodRegion, ComesNearestFirst) {
  const TrackGrid grid = walledGrid();
  const int start = at(3, 9);
  const std::vector<int> region = floodRegion(grid.cells_tex, start);
  auto distance = [start](int cell) {
    return std::abs(cell % kGridSide - start % kGridSide) +
           std::abs(cell / kGridSide - start / kGridSide);
  };
  for (std::size_t k = 1; k < region.size(); ++k) {
    EXPECT_LE(distance(region[k - 1]), distance(region[k])) << k;
  }
}

TEST(PaintCells, FloodOfGuardsStopsAtSixtyNearestTheClick) {
  TrackGrid grid = walledGrid();
  grid.cells_chr[at(14, 14)] = kChrGuard;  // one already, far from the click
  const std::vector<int> region = floodRegion(grid.cells_chr, at(1, 1));
  EXPECT_TRUE(paintCells(grid, region, kGuard, Qt::LeftButton));
  EXPECT_EQ(countCode(grid.cells_chr, kChrGuard), kMaxEnemiesPerKind);
  for (std::size_t k = 0; k < region.size(); ++k) {
    const std::uint8_t expected =
        k < static_cast<std::size_t>(kMaxEnemiesPerKind - 1) ? kChrGuard : kChrNone;
    if (region[k] == at(14, 14)) continue;
    EXPECT_EQ(grid.cells_chr[region[k]], expected) << k;
  }
  // Full: nothing more goes on, and hunters have their own 60.
  const TrackGrid full = grid;
  EXPECT_FALSE(paintCells(grid, rectangleCells(at(1, 12), at(14, 13)), kGuard, Qt::LeftButton));
  EXPECT_EQ(grid, full);
  EXPECT_TRUE(paintCells(grid, rectangleCells(at(1, 12), at(14, 13)), kHunter, Qt::LeftButton));
  EXPECT_EQ(countCode(grid.cells_chr, kChrHunter), 28);
}

TEST(PaintCells, RectangleOfPlayersPlacesOneOnThePressedCell) {
  TrackGrid grid;
  EXPECT_TRUE(paintCells(grid, rectangleCells(at(6, 6), at(2, 3)), kPlayer, Qt::LeftButton));
  EXPECT_EQ(countCode(grid.cells_chr, kChrPlayer), 1);
  EXPECT_EQ(grid.cells_chr[at(6, 6)], kChrPlayer);
  // With the player on the grid, another rectangle places none.
  const TrackGrid before = grid;
  EXPECT_FALSE(paintCells(grid, rectangleCells(at(0, 0), at(3, 3)), kPlayer, Qt::LeftButton));
  EXPECT_EQ(grid, before);
}

TEST(PaintCells, RightButtonClearsOnlyTheBrushLayer) {
  TrackGrid grid;
  for (int cell : rectangleCells(at(0, 0), at(3, 3))) {
    grid.cells_tex[cell] = kTexStone;
    grid.cells_obj[cell] = kObjGold;
  }
  EXPECT_TRUE(paintCells(grid, rectangleCells(at(1, 1), at(2, 2)), kGold, Qt::RightButton));
  EXPECT_EQ(countCode(grid.cells_obj, kObjGold), 16 - 4);
  EXPECT_EQ(grid.cells_obj[at(1, 1)], kObjNone);
  EXPECT_EQ(countCode(grid.cells_tex, kTexStone), 16);
  EXPECT_FALSE(paintCells(grid, {}, kStone, Qt::LeftButton));
  EXPECT_FALSE(paintCells(grid, {at(0, 0)}, Brush{}, Qt::LeftButton));
}

struct PickCase {
  const char* what;
  BrushKind layer;  // the kind of the brush chosen now
  int cell;
  std::optional<Brush> picked;
};

void PrintTo(const PickCase& c, std::ostream* os) {
  *os << c.what;
}

class Pick : public testing::TestWithParam<PickCase> {};

// Cell 10 holds a ladder, iron ore and a hunter; cell 11 a ladder and a bomb; cell 12 stone
// only; cell 13 terrain code 7 and object code 9, which no option paints.
TEST_P(Pick, TakesTheBrushOfTheCellInTheLayer) {
  TrackGrid grid;
  grid.cells_tex[10] = grid.cells_tex[11] = kTexLadder;
  grid.cells_obj[10] = kObjIron;
  grid.cells_chr[10] = kChrHunter;
  grid.cells_obj[11] = kObjBomb;
  grid.cells_tex[12] = kTexStone;
  grid.cells_tex[13] = 7;
  grid.cells_obj[13] = 9;
  const PickCase& c = GetParam();
  EXPECT_EQ(pickBrush(grid, c.cell, c.layer), c.picked);
}

INSTANTIATE_TEST_SUITE_P(
    Layers, Pick,
    testing::Values(
        PickCase{"terrain", BrushKind::kTex, 10, Brush{BrushKind::kTex, kTexLadder}},
        PickCase{"object", BrushKind::kObj, 10, Brush{BrushKind::kObj, kObjIron}},
        PickCase{"character", BrushKind::kChr, 10, Brush{BrushKind::kChr, kChrHunter}},
        PickCase{"no character", BrushKind::kChr, 11, Brush{BrushKind::kChr, kChrNone}},
        PickCase{"top is the character", BrushKind::kNone, 10, Brush{BrushKind::kChr, kChrHunter}},
        PickCase{"top is the object", BrushKind::kNone, 11, Brush{BrushKind::kObj, kObjBomb}},
        PickCase{"top is the terrain", BrushKind::kNone, 12, Brush{BrushKind::kTex, kTexStone}},
        PickCase{"terrain with no option", BrushKind::kTex, 13, std::nullopt},
        PickCase{"object with no option", BrushKind::kNone, 13, std::nullopt}),
    [](const testing::TestParamInfo<PickCase>& info) {
      std::string name = info.param.what;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

TEST(LevelCounts, CountsEachKindOnItsLayer) {
  TrackGrid grid;
  grid.cells_obj[1] = grid.cells_obj[2] = grid.cells_obj[3] = kObjGold;
  grid.cells_obj[4] = kObjCoal;
  grid.cells_obj[5] = grid.cells_obj[6] = kObjExit;
  grid.cells_obj[7] = kObjBomb;
  grid.cells_tex[8] = kTexLadder;
  grid.cells_chr[1] = kChrGuard;  // characters over objects count on their own
  grid.cells_chr[9] = grid.cells_chr[10] = kChrHunter;
  grid.cells_chr[11] = kChrPlayer;
  const LevelCounts counts = countLevel(grid);
  EXPECT_EQ(
      counts,
      (LevelCounts{.gold = 3, .coal = 1, .guards = 1, .hunters = 2, .exits = 2, .players = 1}));
  EXPECT_EQ(countsText(counts).toStdString(),
            "Золото 3 · Уголёк 1 · Стражи 1/60 · Охотники 2/60 · Выходы 2 · Игрок 1");
}

}  // namespace
}  // namespace dv
