#pragma once
// What the rules read of a Game between two steps, so that a search (tools/dv_solve) can
// put a Game back into a state it saw earlier and recognise a state it has seen before.
//
// Left out: sprite frames and pixel offsets (no rule reads them), the terrain and the
// totals (no step changes them), the level choice. A state put back has every character
// standing on its target cell, as the next step's snap would leave it.

#include <array>
#include <cstdint>
#include <vector>

#include "play/game.hpp"

namespace dv {

struct RuleMover {
  int16_t tx, ty, act;
  friend bool operator==(const RuleMover&, const RuleMover&) = default;
};

struct RuleState {
  std::array<int16_t, kGridSide * kGridSide> objects{};  // [row * 16 + column]
  RuleMover player{};
  std::vector<RuleMover> guards;   // entries 0..guard_count-1
  std::vector<RuleMover> hunters;  // entries 0..hunter_count-1
  int16_t gold_got = 0;
  int16_t coal_got = 0;
  bool lazy_hunters = false;
  bool lazy_phase = false;

  friend bool operator==(const RuleState&, const RuleState&) = default;
};

RuleState captureRuleState(const Game& game);
// The same into `into`, reusing its lists' storage (a search captures millions of states).
void captureRuleState(const Game& game, RuleState& into);

// Writes `state` into `game`, whose terrain and totals must be those of the level the
// state was captured from. Sets guard_count and hunter_count from the lists.
void restoreRuleState(const RuleState& state, Game& game);

}  // namespace dv
