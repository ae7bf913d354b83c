#pragma once
// Why a track that has no winning recording has none, in the first of these found:
//   - no exit lies on the level;
//   - a gold nugget or coal lump (the first in reading order) lies where the player can never
//     stand, whatever the enemies do: no line of steps leads there from the start;
//   - no exit lies where the player can ever stand (the first in reading order is named);
//   - otherwise the player is caught or trapped on every way, and the best attempt ended at
//     a step: of all the states the search met, those that left the fewest items lying, and
//     of them the deepest.
// A level without a player is the editor's to see: the game plays it with the player on the
// top left cell.

#include <cstdint>
#include <string>
#include <vector>

#include "play/rule_state.hpp"
#include "route_bound.hpp"

namespace dv {

struct WhyUnwinnable {
  bool no_exit = false;
  int unreachable_cell = -1;  // row * 16 + column of the item never reached, or -1
  int16_t unreachable_object = 0;
  int unreachable_exit = -1;  // row * 16 + column of an exit, when none is ever reached
  int best_steps = 0;         // the step where the best attempt ended
};

// The best attempt of a search, fed with every state it generates.
class BestAttempt {
 public:
  explicit BestAttempt(const RuleState& start);
  void see(const RuleState& state, int depth);
  int steps() const { return steps_; }

 private:
  std::vector<int> items_;  // cells that held gold or coal at the start
  int fewest_left_;
  int steps_ = 0;
};

WhyUnwinnable whyUnwinnable(const RuleState& start, const RouteBound& bound, int best_steps);

// The line dv_solve writes on stderr after "unwinnable: …": "why: no exit",
// "why: unreachable gold X,Y" (or coal), "why: unreachable exit X,Y", "why: trapped step N"
// (X the column, Y the row, from 0).
std::string whyLine(const WhyUnwinnable& why);

}  // namespace dv
