/*
 * Table-driven tests pin how Game::ChrStep picks a character's next cell from the terrain around
 * it and its requested action. Each case clears the whole texture grid, paints only the cells the
 * case names, and runs ChrStep on a character whose current and target cells are both (7, 7).
 * Comparing whole records means only the target cell may change. A second table places characters
 * on the grid's edges, and the last test drives Form_KeyDown and step_Timer together to show that
 * falling wins over a held key.
 */
#include <gtest/gtest.h>

#include <vector>

#include "play/key_codes.hpp"
#include "play_fixture.hpp"

namespace dv::testing {
namespace {

// Terrain around a character at (7, 7): its own cell and its four neighbours.
struct Around {
  // Texture codes; the loop below stores own at lvl_tex[7][7], below at [8][7], above at [6][7],
  // left at [7][6] and right at [7][8], since the grid is indexed row first.
  int16_t own, below, above, left, right;
};

struct ChrStepCase {
  const char* name;
  Around t;
  int16_t act;
  int dx, dy;  // expected move
};

// Short aliases let each case read as a picture of the five cells; the literal 7 used in some
// cases is a code outside all three.
constexpr int16_t E = kTexEmpty, S = kTexStone, L = kTexLadder;

TEST_F(PlayTest, ChrStepFollowsTheSupportRuleAndTheAction) {
  const std::vector<ChrStepCase> cases = {
      // Support: an empty cell over empty space falls, whatever the action.
      {"unsupported, no action: falls", {E, E, E, E, E}, kActNone, 0, 1},
      {"unsupported, up: falls", {E, E, L, E, E}, kActUp, 0, 1},
      {"unsupported, left: falls", {E, E, E, E, E}, kActLeft, 0, 1},
      {"unsupported, right: falls", {E, E, E, E, E}, kActRight, 0, 1},
      {"unsupported, down: falls", {E, E, E, E, E}, kActDown, 0, 1},
      {"unsupported, unknown action: stays", {E, E, E, E, E}, 7, 0, 0},
      {"on stone, no action: stays", {E, S, E, E, E}, kActNone, 0, 0},
      {"on a ladder top, no action: stays", {E, L, E, E, E}, kActNone, 0, 0},
      {"in a ladder over nothing: stays", {L, E, E, E, E}, kActNone, 0, 0},
      {"on an unknown code 7: held", {E, 7, E, E, E}, kActNone, 0, 0},
      // Up needs a non-empty own cell and no stone above.
      {"up on a ladder", {L, S, L, E, E}, kActUp, 0, -1},
      {"up off the top of a ladder", {L, L, E, E, E}, kActUp, 0, -1},
      {"up under stone", {L, L, S, E, E}, kActUp, 0, 0},
      {"up while standing on stone", {E, S, L, E, E}, kActUp, 0, 0},
      {"up from inside a block", {S, S, E, E, E}, kActUp, 0, -1},
      // Down needs no ladder, only no stone below.
      {"down a ladder", {L, L, E, E, E}, kActDown, 0, 1},
      {"down from a ladder into air", {L, E, E, E, E}, kActDown, 0, 1},
      {"down from a ladder top", {E, L, E, E, E}, kActDown, 0, 1},
      {"down onto stone", {L, S, E, E, E}, kActDown, 0, 0},
      // Sideways: only stone blocks.
      {"left", {E, S, E, E, E}, kActLeft, -1, 0},
      {"left into a ladder", {E, S, E, L, E}, kActLeft, -1, 0},
      {"left into stone", {E, S, E, S, E}, kActLeft, 0, 0},
      {"right", {E, S, E, E, E}, kActRight, 1, 0},
      {"right off a ladder", {L, E, E, E, E}, kActRight, 1, 0},
      {"right into stone", {E, S, E, E, S}, kActRight, 0, 0},
  };
  for (const auto& c : cases) {
    // Cleared per case so cells painted by an earlier case cannot support or block this one.
    for (auto& row : game.lvl_tex)
      for (auto& cell : row) cell = kTexEmpty;
    game.lvl_tex[7][7] = c.t.own;
    game.lvl_tex[8][7] = c.t.below;
    game.lvl_tex[6][7] = c.t.above;
    game.lvl_tex[7][6] = c.t.left;
    game.lvl_tex[7][8] = c.t.right;
    // Current and target cells both start at (7, 7), so the expected target below is simply 7 plus
    // the case's move, for example (7, 8) for a fall.
    ChrInfo ch{4, c.act, 0, 0, 7, 7, 7, 7};
    game.ChrStep(ch);
    // Every other field must come back unchanged, so ChrStep may write only the target cell.
    EXPECT_EQ(ch, (ChrInfo{4, c.act, 0, 0, 7, 7, int16_t(7 + c.dx), int16_t(7 + c.dy)})) << c.name;
  }
  // Deciding a move calls nothing on the host.
  EXPECT_TRUE(host.calls.empty());
}

struct EdgeCase {
  const char* name;
  int16_t x, y, act;
  int16_t tx, ty;
};

TEST_F(PlayTest, ChrStepTreatsOutsideTheGridAsStone) {
  // An open grid with no frame: every lookup past the edge reads stone, nothing fails.
  const std::vector<EdgeCase> cases = {
      {"row 15 stands on the edge", 4, 15, kActNone, 4, 15},
      {"row 15 cannot go down", 4, 15, kActDown, 4, 15},
      {"column 0 cannot go left", 0, 15, kActLeft, 0, 15},
      {"column 15 cannot go right", 15, 15, kActRight, 15, 15},
      {"row 0 cannot climb out", 3, 0, kActUp, 3, 0},
      {"row 14 falls to row 15", 9, 14, kActLeft, 9, 15},
  };
  for (const auto& c : cases) {
    for (auto& row : game.lvl_tex)
      for (auto& cell : row) cell = kTexEmpty;
    // A ladder at column 3, row 0 gives "row 0 cannot climb out" a non-empty own cell, so only the
    // stone read above the grid can stop the climb.
    game.lvl_tex[0][3] = kTexLadder;
    ChrInfo ch{4, c.act, 0, 0, c.x, c.y, c.x, c.y};
    game.ChrStep(ch);
    EXPECT_EQ(ch.tx, c.tx) << c.name;
    EXPECT_EQ(ch.ty, c.ty) << c.name;
  }
  EXPECT_TRUE(host.errors.empty());
}

// The player starts in row 1 with two empty rows under it and the floor in row 4.
TEST_F(PlayTest, FallingPlayerIgnoresHeldKeysUntilItLands) {
  start(LevelText({
      "################",
      "#..P...........#",
      "#..............#",
      "#..............#",
      "################",
  }));
  std::vector<std::pair<int, int>> cells;
  for (int i = 0; i < 3; ++i) {
    // The key is pressed again before every step, so nothing clears the request between steps.
    game.Form_KeyDown(kKeyRight, 0);  // held down: auto-repeat before every step
    game.step_Timer();
    cells.emplace_back(game.player.tx, game.player.ty);
  }
  // Rows 2 and 3 are reached by falling with the right key ignored; only once row 4's stone holds
  // the player does it move to column 4.
  EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{3, 2}, {3, 3}, {4, 3}}));
}

}  // namespace
}  // namespace dv::testing
