/*
 * Copies the rule-relevant part of a Game into a RuleState and back. Capture flattens the object
 * grid row by row, keeps each character's target cell and action, and keeps only the first
 * guard_count and hunter_count enemies. Restore writes the same fields back, stands every
 * character on its target cell with zero pixel offset, and sets both enemy counts from the list
 * sizes.
 */
#include "play/rule_state.hpp"

#include <algorithm>

namespace dv {
namespace {

RuleMover moverOf(const ChrInfo& c) {
  return {c.tx, c.ty, c.act};
}

// Setting x to tx and dx to zero puts the character exactly on its target cell, at rest.
void standOn(const RuleMover& m, ChrInfo& c) {
  c.x = c.tx = m.tx;
  c.y = c.ty = m.ty;
  c.act = m.act;
  c.dx = c.dy = 0;
}

void moversOf(const std::array<ChrInfo, kMaxEnemiesPerKind>& list, int16_t count,
              std::vector<RuleMover>& out) {
  // The clamp turns a negative count into an empty list and caps an oversized one at the array
  // size.
  const int n = std::clamp<int>(count, 0, kMaxEnemiesPerKind);
  // resize keeps the vector's existing capacity, so repeated captures into the same state need no
  // new storage.
  out.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    out[static_cast<std::size_t>(i)] = moverOf(list[static_cast<std::size_t>(i)]);
  }
}

int16_t putMovers(const std::vector<RuleMover>& movers,
                  std::array<ChrInfo, kMaxEnemiesPerKind>& list) {
  // A list longer than the array is cut to kMaxEnemiesPerKind, and the count returned matches what
  // was written.
  const std::size_t n = std::min<std::size_t>(movers.size(), kMaxEnemiesPerKind);
  for (std::size_t i = 0; i < n; ++i) standOn(movers[i], list[i]);
  return static_cast<int16_t>(n);
}

}  // namespace

RuleState captureRuleState(const Game& game) {
  RuleState s;
  captureRuleState(game, s);
  return s;
}

void captureRuleState(const Game& game, RuleState& s) {
  for (int y = 0; y < kGridSide; ++y) {
    // The cell (x, y) goes to index y * kGridSide + x, so column 3 of row 2 is index 35 on the
    // 16-wide grid.
    for (int x = 0; x < kGridSide; ++x) s.objects[y * kGridSide + x] = game.lvl_obj[y][x];
  }
  s.player = moverOf(game.player);
  moversOf(game.guards, game.guard_count, s.guards);
  moversOf(game.hunters, game.hunter_count, s.hunters);
  s.gold_got = game.gold_got;
  s.coal_got = game.coal_got;
  s.lazy_hunters = game.lazy_hunters;
  s.lazy_phase = game.lazy_phase;
}

void restoreRuleState(const RuleState& state, Game& game) {
  for (int y = 0; y < kGridSide; ++y) {
    for (int x = 0; x < kGridSide; ++x) game.lvl_obj[y][x] = state.objects[y * kGridSide + x];
  }
  standOn(state.player, game.player);
  // The counts come from the restored lists, so enemies past them in the arrays keep stale data
  // but are not in play.
  game.guard_count = putMovers(state.guards, game.guards);
  game.hunter_count = putMovers(state.hunters, game.hunters);
  game.gold_got = state.gold_got;
  game.coal_got = state.coal_got;
  game.lazy_hunters = state.lazy_hunters;
  game.lazy_phase = state.lazy_phase;
}

}  // namespace dv
