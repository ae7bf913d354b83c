// The painting rules and the undo history of the track document, without any widget: what a
// brush does to one cell, and which changes make one undo step.
#include "track_document.hpp"

#include <gtest/gtest.h>

#include "paint_rules.hpp"

namespace dv {
namespace {

constexpr Brush kNoBrush{};
constexpr Brush kStone{BrushKind::kTex, kTexStone};
constexpr Brush kLadder{BrushKind::kTex, kTexLadder};
constexpr Brush kGold{BrushKind::kObj, kObjGold};
constexpr Brush kRemove{BrushKind::kChr, kChrNone};
constexpr Brush kPlayer{BrushKind::kChr, kChrPlayer};
constexpr Brush kGuard{BrushKind::kChr, kChrGuard};
constexpr Brush kHunter{BrushKind::kChr, kChrHunter};

constexpr int kCell = 37;

// Cell kCell holds stone, gold and a guard; `crowd` more guards and hunters stand in the
// first cells, and the player at cell 200 when `player` says so.
TrackGrid scene(int guards, int hunters, bool player) {
  TrackGrid grid;
  grid.cells_tex[kCell] = kTexStone;
  grid.cells_obj[kCell] = kObjGold;
  grid.cells_chr[kCell] = kChrGuard;
  int cell = 100;
  for (int k = 1; k < guards; ++k) grid.cells_chr[cell++] = kChrGuard;
  for (int k = 0; k < hunters; ++k) grid.cells_chr[cell++] = kChrHunter;
  if (player) grid.cells_chr[200] = kChrPlayer;
  return grid;
}

struct PaintCase {
  const char* what;
  Brush brush;
  Qt::MouseButton button;
  int guards;  // on the grid before, kCell's included
  int hunters;
  bool player;        // the player stands elsewhere
  int tex, obj, chr;  // kCell afterwards
};

class PaintRule : public testing::TestWithParam<PaintCase> {};

TEST_P(PaintRule, ChangesOnlyItsCellOfItsLayer) {
  const PaintCase& c = GetParam();
  const TrackGrid before = scene(c.guards, c.hunters, c.player);
  TrackGrid grid = before;
  const bool changed = paintCell(grid, kCell, c.brush, c.button);
  EXPECT_EQ(grid.cells_tex[kCell], c.tex);
  EXPECT_EQ(grid.cells_obj[kCell], c.obj);
  EXPECT_EQ(grid.cells_chr[kCell], c.chr);
  EXPECT_EQ(changed, grid != before);
  TrackGrid elsewhere = grid;
  elsewhere.cells_tex[kCell] = before.cells_tex[kCell];
  elsewhere.cells_obj[kCell] = before.cells_obj[kCell];
  elsewhere.cells_chr[kCell] = before.cells_chr[kCell];
  EXPECT_EQ(elsewhere, before);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, PaintRule,
    testing::Values(
        PaintCase{"ladder", kLadder, Qt::LeftButton, 1, 0, false, 2, 3, 2},
        PaintCase{"terrain right clears", kLadder, Qt::RightButton, 1, 0, false, 0, 3, 2},
        PaintCase{"middle paints", kLadder, Qt::MiddleButton, 1, 0, false, 2, 3, 2},
        PaintCase{"object right clears", kGold, Qt::RightButton, 1, 0, false, 1, 0, 2},
        PaintCase{"no brush", kNoBrush, Qt::LeftButton, 1, 0, false, 1, 3, 2},
        PaintCase{"no brush right", kNoBrush, Qt::RightButton, 1, 0, false, 1, 3, 2},
        PaintCase{"remove", kRemove, Qt::LeftButton, 1, 0, false, 1, 3, 0},
        PaintCase{"hunter over guard", kHunter, Qt::LeftButton, 1, 0, false, 1, 3, 3},
        PaintCase{"player over guard", kPlayer, Qt::LeftButton, 1, 0, false, 1, 3, 1},
        PaintCase{"a second player", kPlayer, Qt::LeftButton, 1, 0, true, 1, 3, 2},
        PaintCase{"the 60th hunter", kHunter, Qt::LeftButton, 1, 59, false, 1, 3, 3},
        PaintCase{"a 61st hunter", kHunter, Qt::LeftButton, 1, 60, false, 1, 3, 2},
        PaintCase{"guard on a guard at 60", kGuard, Qt::LeftButton, 60, 0, false, 1, 3, 2},
        PaintCase{"right at the limit clears", kGuard, Qt::RightButton, 60, 0, false, 1, 3, 0},
        PaintCase{"stone at the limit", kStone, Qt::LeftButton, 60, 60, true, 1, 3, 2}),
    [](const testing::TestParamInfo<PaintCase>& info) {
      std::string name = info.param.what;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

TEST(PaintRule, GuardOverThePlayerReplacesIt) {
  TrackGrid grid;
  grid.cells_chr[kCell] = kChrPlayer;
  EXPECT_TRUE(paintCell(grid, kCell, kGuard, Qt::LeftButton));
  EXPECT_EQ(grid.cells_chr[kCell], kChrGuard);
  EXPECT_TRUE(characterAvailable(grid, kChrPlayer));
}

TEST(TrackDocument, AStrokeIsOneStepAndUndoRedoWalkTheSteps) {
  TrackDocument doc;
  doc.beginStroke();
  for (int cell = 0; cell < 16; ++cell) EXPECT_TRUE(doc.paint(cell, kStone, Qt::LeftButton));
  EXPECT_FALSE(doc.paint(3, kStone, Qt::LeftButton));  // already stone
  doc.endStroke();
  const TrackGrid row = doc.grid();
  EXPECT_TRUE(doc.paint(40, kGold, Qt::LeftButton));  // outside a stroke: a step of its own
  const TrackGrid gold = doc.grid();

  EXPECT_TRUE(doc.undo());
  EXPECT_EQ(doc.grid(), row);
  EXPECT_TRUE(doc.undo());
  EXPECT_EQ(doc.grid(), TrackGrid{});
  EXPECT_FALSE(doc.undo());
  EXPECT_TRUE(doc.redo());
  EXPECT_EQ(doc.grid(), row);
  // A new change forgets the undone step.
  EXPECT_TRUE(doc.paint(41, kLadder, Qt::LeftButton));
  EXPECT_FALSE(doc.redo());
  EXPECT_TRUE(doc.undo());
  EXPECT_EQ(doc.grid(), row);
  EXPECT_NE(doc.grid(), gold);
}

TEST(TrackDocument, AStrokeThatChangesNothingIsNoStep) {
  TrackDocument doc;
  doc.paint(5, kStone, Qt::LeftButton);
  doc.beginStroke();
  doc.paint(5, kStone, Qt::LeftButton);
  doc.paint(6, kNoBrush, Qt::LeftButton);
  doc.endStroke();
  EXPECT_TRUE(doc.undo());
  EXPECT_EQ(doc.grid(), TrackGrid{});
  EXPECT_FALSE(doc.canUndo());
}

TEST(TrackDocument, UndoInTheMiddleOfAStrokeSplitsIt) {
  TrackDocument doc;
  doc.beginStroke();
  doc.paint(1, kStone, Qt::LeftButton);
  doc.paint(2, kStone, Qt::LeftButton);
  EXPECT_TRUE(doc.undo());  // takes back what the stroke drew so far
  EXPECT_EQ(doc.grid(), TrackGrid{});
  doc.paint(3, kStone, Qt::LeftButton);
  doc.endStroke();
  TrackGrid third;
  third.cells_tex[3] = kTexStone;
  EXPECT_EQ(doc.grid(), third);
  EXPECT_TRUE(doc.undo());  // the rest of the drag is a step of its own
  EXPECT_EQ(doc.grid(), TrackGrid{});
  EXPECT_FALSE(doc.undo());
}

TEST(TrackDocument, AnEditIsOneStepAndSplitsAStroke) {
  TrackDocument doc;
  doc.beginStroke();
  doc.paint(0, kStone, Qt::LeftButton);
  EXPECT_TRUE(doc.applyEdit([](TrackGrid& grid) { grid.cells_obj.fill(kObjGold); }));
  EXPECT_FALSE(doc.applyEdit([](TrackGrid&) {}));
  doc.paint(1, kStone, Qt::LeftButton);
  doc.endStroke();
  EXPECT_EQ(countCode(doc.grid().cells_obj, kObjGold), 256);
  ASSERT_TRUE(doc.undo());  // cell 1
  EXPECT_EQ(doc.grid().cells_tex[1], kTexEmpty);
  EXPECT_EQ(countCode(doc.grid().cells_obj, kObjGold), 256);
  ASSERT_TRUE(doc.undo());  // the edit, whole
  EXPECT_EQ(countCode(doc.grid().cells_obj, kObjGold), 0);
  EXPECT_EQ(doc.grid().cells_tex[0], kTexStone);
  ASSERT_TRUE(doc.undo());  // cell 0
  EXPECT_EQ(doc.grid(), TrackGrid{});
}

TEST(TrackDocument, ModifiedAgainstTheLastOpenedSavedOrNewGrid) {
  TrackDocument doc;
  int signals_seen = 0;
  QObject::connect(&doc, &TrackDocument::modifiedChanged, [&] { ++signals_seen; });
  EXPECT_FALSE(doc.isModified());
  doc.paint(9, kStone, Qt::LeftButton);
  EXPECT_TRUE(doc.isModified());
  doc.undo();
  EXPECT_FALSE(doc.isModified());  // back to the baseline
  doc.redo();
  doc.markSaved(QStringLiteral("t"));
  EXPECT_FALSE(doc.isModified());
  EXPECT_EQ(signals_seen, 4);

  TrackGrid opened;
  opened.cells_chr[3] = kChrPlayer;
  doc.open(opened, QStringLiteral("o"));  // the new baseline, and a step
  EXPECT_FALSE(doc.isModified());
  EXPECT_TRUE(doc.undo());
  EXPECT_TRUE(doc.isModified());
  EXPECT_EQ(doc.grid().cells_tex[9], kTexStone);
}

// Where a save may go without a question, and what undo gives back of it.
TEST(TrackDocument, UndoGivesBackTheTrackTheGridBelongedTo) {
  TrackDocument doc;
  int names_seen = 0;
  QObject::connect(&doc, &TrackDocument::nameChanged, [&] { ++names_seen; });
  doc.paint(1, kStone, Qt::LeftButton);
  EXPECT_FALSE(doc.belongsTo(QString()));
  TrackGrid level1;
  level1.cells_obj[4] = kObjGold;
  doc.open(level1, QStringLiteral("level1"));
  EXPECT_TRUE(doc.belongsTo(QStringLiteral("level1")));
  EXPECT_FALSE(doc.belongsTo(QStringLiteral("Level1")));
  EXPECT_EQ(names_seen, 1);

  EXPECT_TRUE(doc.undo());  // the unsaved grid, and no name
  EXPECT_EQ(doc.name(), QString());
  EXPECT_FALSE(doc.belongsTo(QStringLiteral("level1")));
  EXPECT_EQ(doc.grid().cells_tex[1], kTexStone);
  EXPECT_TRUE(doc.redo());
  EXPECT_EQ(doc.name(), QStringLiteral("level1"));
  EXPECT_TRUE(doc.belongsTo(QStringLiteral("level1")));
  EXPECT_EQ(names_seen, 3);

  // New keeps the name but the grid is not that track's; undoing it gives the track back.
  doc.startNew(QStringLiteral("level1"));
  EXPECT_EQ(doc.name(), QStringLiteral("level1"));
  EXPECT_FALSE(doc.belongsTo(QStringLiteral("level1")));
  EXPECT_TRUE(doc.undo());
  EXPECT_TRUE(doc.belongsTo(QStringLiteral("level1")));
  EXPECT_EQ(doc.grid(), level1);

  // A save is no step; undoing a stroke after it keeps the name saved to.
  doc.paint(2, kLadder, Qt::LeftButton);
  doc.markSaved(QStringLiteral("copy"));
  EXPECT_TRUE(doc.belongsTo(QStringLiteral("copy")));
  EXPECT_TRUE(doc.undo());
  EXPECT_EQ(doc.grid(), level1);
  EXPECT_TRUE(doc.belongsTo(QStringLiteral("copy")));
  EXPECT_TRUE(doc.isModified());
}

}  // namespace
}  // namespace dv
