// The enemies' decisions, made once per step just before each one moves.

#include "play/game.hpp"

namespace dv {

void Game::GuardThink(ChrInfo& g) {
  const int a = g.tx, b = g.ty;
  // One case only, chosen by the act on entry: a guard boxed in on both sides turns
  // once per step.
  switch (g.act) {
    case kActNone:
      g.act = kActRight;
      break;
    case kActRight: {
      if (terrainAt(a + 1, b) == kTexStone) {
        g.act = kActLeft;
        break;
      }
      const int16_t floor = terrainAt(a + 1, b + 1);
      if (floor == kTexEmpty || floor == kTexLadder) g.act = kActLeft;
      break;
    }
    case kActLeft: {
      if (terrainAt(a - 1, b) == kTexStone) {
        g.act = kActRight;
        break;
      }
      const int16_t floor = terrainAt(a - 1, b + 1);
      if (floor == kTexEmpty || floor == kTexLadder) g.act = kActRight;
      break;
    }
    default:
      break;
  }
}

void Game::HunterThink(ChrInfo& h) {
  if (lazy_hunters) {
    lazy_phase = !lazy_phase;
    if (lazy_phase) return;
  }
  const int a = h.tx, b = h.ty;
  const bool on_ladder = terrainAt(a, b) == kTexLadder;
  if (on_ladder && player.ty < b) {
    h.act = kActUp;
  } else if (on_ladder && player.ty > b) {
    h.act = kActDown;
  } else if (a < player.tx) {
    h.act = kActRight;
  } else if (a > player.tx) {
    h.act = kActLeft;
  } else {
    h.act = kActNone;
  }
}

}  // namespace dv
