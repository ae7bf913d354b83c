#pragma once
// A Game over a memory folder and a recording host, with helpers to open levels.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "level_text.hpp"
#include "memory_folder.hpp"
#include "play/game.hpp"
#include "play/play_step.hpp"
#include "recording_host.hpp"

namespace dv::testing {

// Everything LevelLoad writes, for comparing two loads.
struct LevelModel {
  std::array<std::array<int16_t, 16>, 16> tex{}, obj{};
  ChrInfo player{};
  std::array<ChrInfo, kMaxEnemiesPerKind> guards{}, hunters{};
  int16_t guard_count = 0, hunter_count = 0, gold_total = 0, coal_total = 0;

  explicit LevelModel(const Game& g)
      : player(g.player),
        guards(g.guards),
        hunters(g.hunters),
        guard_count(g.guard_count),
        hunter_count(g.hunter_count),
        gold_total(g.gold_total),
        coal_total(g.coal_total) {
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        tex[y][x] = g.lvl_tex[y][x];
        obj[y][x] = g.lvl_obj[y][x];
      }
    }
  }
  friend bool operator==(const LevelModel&, const LevelModel&) = default;
};

class PlayTest : public ::testing::Test {
 protected:
  MemoryFolder folder;
  RecordingHost host;
  Game game{folder, host};

  // Opens the game window on the single track `level` and forgets the start-up's calls.
  void start(const LevelText& level) {
    folder.put("level1.trk", level.text());
    game.Form_Load();
    ASSERT_TRUE(host.errors.empty()) << host.errors.front().description();
    host.clear();
  }

  void steps(int n) {
    for (int i = 0; i < n; ++i) game.step_Timer();
  }

  // A step followed by the motion ticks that fall before the next one, no key pressed.
  void fullStep() { playStep(game, {}); }

  std::vector<std::string> effectsPlayed() const {
    std::vector<std::string> effects;
    for (const auto& c : host.calls) {
      if (c.rfind("PlayEffect", 0) == 0 || c == "restart" || c == "complete") effects.push_back(c);
    }
    return effects;
  }
};

}  // namespace dv::testing
