#pragma once
// A lower bound on the steps a state still needs to complete its level, for a guided
// search that must still find shortest recordings.
//
// The player's own moves depend on the terrain alone (enemies never block; the movement
// rule reads nothing else), so the cells it can reach in n steps form a fixed graph, built
// once by asking the rules core's ChrStep for every cell and act. An object is taken by a
// step that starts on its cell, and the level completes in a step that starts on an exit
// once all gold and coal are taken. Hence, for the player on cell p:
//
//   needed(p) = 1 + max(D(p), max over gold and coal i still lying of d(p, i) + D(i))
//
// (d: fewest steps between cells, D: fewest to the nearest exit). The only other way to a
// cell is a restart (a catch or a bomb), which puts the player on its start cell with
// everything back, at least one step away: the bound is min(needed(p), 1 + needed at the
// start). It never overestimates and drops by at most one per step (consistent), so a
// best-first search on steps + bound expands every state at its shortest depth.

#include <array>
#include <cstdint>
#include <vector>

#include "play/game.hpp"
#include "play/rule_state.hpp"

namespace dv {

class RouteBound {
 public:
  static constexpr int kNever = 1 << 20;  // no completion is reachable

  // `game` holds the loaded level; only its terrain and ChrStep are used. `start` is the
  // state right after the load.
  RouteBound(Game& game, const RuleState& start);

  // Steps that `s` needs at least, the completing step included; kNever when none will do.
  int stepsLeft(const RuleState& s) const;

  // Fewest steps from cell a to cell b (cells are row * 16 + column); kNever if unreachable.
  int distance(int a, int b) const {
    return dist_[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
  }

 private:
  int withoutRestart(const RuleState& s) const;

  static constexpr int kCells = kGridSide * kGridSide;
  std::vector<std::array<int, kCells>> dist_;  // [from][to]
  std::array<int, kCells> to_exit_{};
  std::vector<int> items_;  // cells that held gold or coal at load
  int after_restart_ = kNever;
};

}  // namespace dv
