// libFuzzer harness: arbitrary bytes as the only track file of the program folder,
// loaded by the game window's start-up, then a few steps of play on whatever loaded.
// Traps when a failure has an unknown number or no description, or when a character in
// play leaves the grid.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "memory_folder.hpp"
#include "play/game.hpp"
#include "play/key_codes.hpp"
#include "play/null_game_host.hpp"
#include "play/play_step.hpp"

namespace {

class FuzzHost : public dv::NullGameHost {
 public:
  void PlayEffect(int16_t id) override {
    if (id < dv::kEffectBomb || id > dv::kEffectBonus) __builtin_trap();
  }
  void errorPath(const dv::GameError& e) override {
    switch (e.number()) {
      case 6:
      case 9:
      case 13:
      case 53:
      case 62:
      case 75:
        break;
      default:
        __builtin_trap();
    }
    if (e.description().empty()) __builtin_trap();
  }
};

bool onGrid(const dv::ChrInfo& c) {
  auto in = [](int v) { return v >= 0 && v < dv::kGridSide; };
  return in(c.x) && in(c.y) && in(c.tx) && in(c.ty);
}

void checkInvariants(const dv::Game& game) {
  if (game.guard_count < 0 || game.guard_count > dv::kMaxEnemiesPerKind) __builtin_trap();
  if (game.hunter_count < 0 || game.hunter_count > dv::kMaxEnemiesPerKind) __builtin_trap();
  if (!onGrid(game.player)) __builtin_trap();
  for (int i = 0; i < game.guard_count; ++i)
    if (!onGrid(game.guards[static_cast<std::size_t>(i)])) __builtin_trap();
  for (int i = 0; i < game.hunter_count; ++i)
    if (!onGrid(game.hunters[static_cast<std::size_t>(i)])) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  dv::testing::MemoryFolder folder;
  folder.put("fuzz.trk", std::string(reinterpret_cast<const char*>(data), size));
  FuzzHost host;
  dv::Game game(folder, host);
  game.Form_Load();
  checkInvariants(game);

  static const int16_t kKeys[] = {
      0,         dv::kKeyUp, dv::kKeyDown, dv::kKeyLeft, dv::kKeyRight, dv::kKeySlash,
      dv::kKeyR, dv::kKeyK};
  for (size_t i = 0; i < 12; ++i) {
    const uint8_t b = size ? data[(size - 1 - i % size)] : 0;
    dv::playStep(game, std::span(&kKeys[b % 8], 1));
    checkInvariants(game);
  }
  return 0;
}
