/*
 * Explains why a track cannot be won. During a search, BestAttempt follows the start's gold and
 * coal cells and keeps the depth of the state that left the fewest of them. whyUnwinnable then
 * checks the start state with RouteBound distances from the player's cell: is there an exit, is
 * any item unreachable, is any exit reachable. If none of these apply, it falls back to the
 * search's best step. whyLine turns the result into one text line.
 */
#include "why_unwinnable.hpp"

#include "format/track_format.hpp"

namespace dv {

namespace {

bool isItem(int16_t object) {
  return object == kObjGold || object == kObjCoal;
}

}  // namespace

BestAttempt::BestAttempt(const RuleState& start) {
  for (int cell = 0; cell < kGridSide * kGridSide; ++cell) {
    if (isItem(start.objects[static_cast<std::size_t>(cell)])) items_.push_back(cell);
  }
  fewest_left_ = static_cast<int>(items_.size());
}

void BestAttempt::see(const RuleState& state, int depth) {
  int left = 0;
  for (const int cell : items_) left += isItem(state.objects[static_cast<std::size_t>(cell)]);
  // Ties go to the deeper state. For example, states leaving 3 items at depths 5 and 9 give steps
  // 9.
  if (left < fewest_left_ || (left == fewest_left_ && depth > steps_)) {
    fewest_left_ = left;
    steps_ = depth;
  }
}

WhyUnwinnable whyUnwinnable(const RuleState& start, const RouteBound& bound, int best_steps) {
  WhyUnwinnable why;
  why.best_steps = best_steps;
  const int from = start.player.ty * kGridSide + start.player.tx;
  int first_exit = -1;
  bool exit_reached = false;
  for (int cell = 0; cell < kGridSide * kGridSide; ++cell) {
    if (start.objects[static_cast<std::size_t>(cell)] != kObjExit) continue;
    if (first_exit < 0) first_exit = cell;
    // Reachability is gathered for every exit but reported only after the item check, so an
    // unreachable item takes precedence.
    exit_reached = exit_reached || bound.distance(from, cell) < RouteBound::kNever;
  }
  if (first_exit < 0) {
    why.no_exit = true;
    return why;
  }
  for (int cell = 0; cell < kGridSide * kGridSide; ++cell) {
    const int16_t object = start.objects[static_cast<std::size_t>(cell)];
    if (!isItem(object) || bound.distance(from, cell) < RouteBound::kNever) continue;
    why.unreachable_cell = cell;
    why.unreachable_object = object;
    return why;
  }
  if (!exit_reached) why.unreachable_exit = first_exit;
  return why;
}

std::string whyLine(const WhyUnwinnable& why) {
  const auto at = [](int cell) {
    // A cell is row * kGridSide + column, and it prints column first.
    return std::to_string(cell % kGridSide) + ',' + std::to_string(cell / kGridSide);
  };
  if (why.no_exit) return "why: no exit";
  if (why.unreachable_cell >= 0) {
    return std::string("why: unreachable ") +
           (why.unreachable_object == kObjGold ? "gold " : "coal ") + at(why.unreachable_cell);
  }
  if (why.unreachable_exit >= 0) return "why: unreachable exit " + at(why.unreachable_exit);
  return "why: trapped step " + std::to_string(why.best_steps);
}

}  // namespace dv
