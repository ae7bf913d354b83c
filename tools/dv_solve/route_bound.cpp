/*
 * Precomputes, once per level, the tables behind a lower bound on the steps left. ChrStep fills a
 * five-way step table, and a breadth-first search from every cell gives all-pairs step counts.
 * From those come each cell's distance to its nearest exit and the list of cells that held gold or
 * coal at load. withoutRestart takes the longest of the direct way to an exit and each detour
 * through a still-lying item. stepsLeft takes the smaller of that and the cost of a restart, which
 * is computed once from the start state.
 */
#include "route_bound.hpp"

#include <algorithm>
#include <deque>

namespace dv {

RouteBound::RouteBound(Game& game, const RuleState& start) : dist_(kCells) {
  // Where one step takes the player from each cell, for each act the keys can set.
  std::array<std::array<int, 5>, kCells> next{};
  for (int cell = 0; cell < kCells; ++cell) {
    // Each act value from kActNone to kActRight indexes one of the five slots of `next`.
    for (int16_t act = kActNone; act <= kActRight; ++act) {
      ChrInfo c{};
      c.x = c.tx = static_cast<int16_t>(cell % kGridSide);
      c.y = c.ty = static_cast<int16_t>(cell / kGridSide);
      c.act = act;
      // ChrStep sets the target cell tx, ty that this act leads to from the cell.
      game.ChrStep(c);
      next[static_cast<std::size_t>(cell)][static_cast<std::size_t>(act)] = c.ty * kGridSide + c.tx;
    }
  }
  // Edges all cost one step, so the first time the queue reaches a cell is its fewest-steps
  // distance; this runs once per cell.
  for (int from = 0; from < kCells; ++from) {
    auto& d = dist_[static_cast<std::size_t>(from)];
    d.fill(kNever);
    d[static_cast<std::size_t>(from)] = 0;
    std::deque<int> queue{from};
    while (!queue.empty()) {
      const int at = queue.front();
      queue.pop_front();
      for (const int to : next[static_cast<std::size_t>(at)]) {
        // Targets off the grid are ignored. Cells already given a distance, including `from`
        // itself, are not queued again.
        if (to < 0 || to >= kCells || d[static_cast<std::size_t>(to)] != kNever) continue;
        d[static_cast<std::size_t>(to)] = d[static_cast<std::size_t>(at)] + 1;
        queue.push_back(to);
      }
    }
  }
  std::vector<int> exits;
  for (int cell = 0; cell < kCells; ++cell) {
    const int16_t o = start.objects[static_cast<std::size_t>(cell)];
    if (o == kObjExit) exits.push_back(cell);
    if (o == kObjGold || o == kObjCoal) items_.push_back(cell);
  }
  for (int cell = 0; cell < kCells; ++cell) {
    int best = kNever;
    // A level without exits leaves every cell at kNever, so stepsLeft reports kNever everywhere.
    for (const int e : exits) best = std::min(best, distance(cell, e));
    to_exit_[static_cast<std::size_t>(cell)] = best;
  }
  // withoutRestart already yields kNever when nothing is reachable, so 1 + kNever is clamped back
  // to kNever.
  after_restart_ = std::min(kNever, 1 + withoutRestart(start));
}

int RouteBound::withoutRestart(const RuleState& s) const {
  const int p = s.player.ty * kGridSide + s.player.tx;
  if (p < 0 || p >= kCells) return kNever;
  const auto& from = dist_[static_cast<std::size_t>(p)];
  // The exit alone is the floor when no gold or coal is left.
  int most = to_exit_[static_cast<std::size_t>(p)];
  for (const int i : items_) {
    const int16_t o = s.objects[static_cast<std::size_t>(i)];
    // Cells whose gold or coal was taken since load no longer force a detour.
    if (o != kObjGold && o != kObjCoal) continue;
    // Example: 3 steps from p to a gold cell plus 4 from it to an exit gives 7. That beats a
    // direct exit distance of 2, so the result is 8, counting the completing step.
    most =
        std::max(most, from[static_cast<std::size_t>(i)] + to_exit_[static_cast<std::size_t>(i)]);
  }
  // A sum of two distances can pass kNever without overflowing int, hence >= rather than ==.
  return most >= kNever ? kNever : 1 + most;
}

int RouteBound::stepsLeft(const RuleState& s) const {
  return std::min(withoutRestart(s), after_restart_);
}

}  // namespace dv
