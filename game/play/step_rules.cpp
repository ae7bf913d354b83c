// The step (every 400 ms) and the movement rule ChrStep.

#include <algorithm>

#include "play/counters.hpp"
#include "play/game.hpp"
#include "play/game_error.hpp"

namespace dv {
namespace {

// Puts the character on its target cell with no pixel offset.
void snap(ChrInfo& c) {
  c.x = c.tx;
  c.y = c.ty;
  c.dx = 0;
  c.dy = 0;
}

}  // namespace

void Game::step_Timer() {
  guarded([this] { stepBody(); });
}

void Game::stepBody() {
  snap(player);
  ChrStep(player);
  moveEnemies(guards, guard_count, false);
  moveEnemies(hunters, hunter_count, true);
  if (collect() == Collected::kClosed) return;
  player.act = kActNone;
  host_.LevelDraw();
  host_.LevelChrDraw();
}

// `count` is taken once: a restart inside the loop reloads the level and the loop goes
// on with the next index over the reloaded characters.
void Game::moveEnemies(std::array<ChrInfo, kMaxEnemiesPerKind>& enemies, int16_t count, bool hunt) {
  const int n = std::clamp<int>(count, 0, kMaxEnemiesPerKind);
  for (int i = 0; i < n; ++i) {
    ChrInfo& e = enemies[static_cast<std::size_t>(i)];
    snap(e);
    if (hunt) {
      HunterThink(e);
    } else {
      GuardThink(e);
    }
    ChrStep(e);
    if (e.tx == player.tx && e.ty == player.ty) {
      GameRestart();
      host_.PlayEffect(kEffectCaught);
    }
  }
}

// Takes the object in the cell the player has arrived in.
Game::Collected Game::collect() {
  int16_t& cell = objectAt(player.x, player.y);
  switch (cell) {
    case kObjBonus:
      host_.PlayEffect(kEffectBonus);
      break;
    case kObjCoal:
      addOne(coal_got);
      host_.PlayEffect(kEffectCoal);
      break;
    case kObjGold:
      addOne(gold_got);
      host_.PlayEffect(kEffectGold);
      break;
    case kObjIron:
      host_.PlayEffect(kEffectIron);
      break;
    case kObjExit:
      if (gold_got == gold_total && coal_got == coal_total) return completeLevel();
      return Collected::kNothing;  // shut: the exit stays
    case kObjBomb:
      GameRestart();
      host_.PlayEffect(kEffectBomb);
      return Collected::kReloaded;  // the bomb stays
    default:
      break;
  }
  // Whatever else lay here is gone, codes without meaning (7..9) included.
  cell = kObjNone;
  return Collected::kNothing;
}

void Game::ChrStep(ChrInfo& c) {
  guarded([&] {
    const int a = c.tx, b = c.ty;
    int to_a = a, to_b = b;
    const bool unsupported = terrainAt(a, b) == kTexEmpty && terrainAt(a, b + 1) == kTexEmpty;
    const bool known_act = c.act >= kActNone && c.act <= kActRight;
    if (unsupported && known_act) {
      to_b = b + 1;
    } else {
      switch (c.act) {
        case kActUp:
          if (terrainAt(a, b) != kTexEmpty && terrainAt(a, b - 1) != kTexStone) to_b = b - 1;
          break;
        case kActDown:
          if (terrainAt(a, b + 1) != kTexStone) to_b = b + 1;
          break;
        case kActLeft:
          if (terrainAt(a - 1, b) != kTexStone) to_a = a - 1;
          break;
        case kActRight:
          if (terrainAt(a + 1, b) != kTexStone) to_a = a + 1;
          break;
        default:
          break;
      }
    }
    c.tx = static_cast<int16_t>(to_a);
    c.ty = static_cast<int16_t>(to_b);
  });
}

}  // namespace dv
