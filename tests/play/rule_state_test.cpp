// The rule state: a Game put back into a captured state plays on exactly as the Game it
// was captured from, and every part the rules read is part of the state.

#include "play/rule_state.hpp"

#include "play/key_codes.hpp"
#include "play/play_step.hpp"
#include "play_fixture.hpp"

namespace dv::testing {
namespace {

// A guard on the middle floor, a hunter below, something to collect on every floor.
const LevelText kLevel({
    "################",
    "#P.g.....H....c#",
    "#########H######",
    "#........H.G..g#",
    "#####H##########",
    "#c...H....U....#",
    "################",
});

class RuleStateTest : public PlayTest {
 protected:
  void play(const std::vector<int16_t>& keys) {
    for (const int16_t& k : keys) playStep(game, std::span(&k, k != 0 ? 1 : 0));
  }
};

TEST_F(RuleStateTest, APutBackGamePlaysOnAsTheOriginal) {
  start(kLevel);
  const std::vector<int16_t> opening = {kKeyRight, kKeyRight, kKeyRight, 0, kKeyRight};
  play(opening);
  const RuleState mid = captureRuleState(game);
  EXPECT_EQ(mid.gold_got, 1);

  const std::vector<int16_t> rest = {kKeyRight, kKeyRight, kKeyRight, kKeyRight, kKeyDown,
                                     kKeyDown,  kKeyRight, kKeyRight, 0,         kKeyLeft};
  play(rest);
  const RuleState after = captureRuleState(game);

  // A second game, started afresh and walked elsewhere, then put back to `mid`.
  MemoryFolder other_folder;
  other_folder.put("level1.trk", kLevel.text());
  RecordingHost other_host;
  Game other(other_folder, other_host);
  other.Form_Load();
  other.Form_KeyDown(kKeyLeft, 0);
  other.step_Timer();
  restoreRuleState(mid, other);
  EXPECT_EQ(captureRuleState(other), mid);
  for (int16_t k : rest) {
    playStep(other, std::span(&k, k != 0 ? 1 : 0));
  }
  EXPECT_EQ(captureRuleState(other), after);
}

TEST_F(RuleStateTest, EveryPartTheRulesReadTellsStatesApart) {
  start(kLevel);
  const RuleState base = captureRuleState(game);
  ASSERT_EQ(base.guards.size(), 1u);
  ASSERT_EQ(base.hunters.size(), 1u);
  const std::vector<void (*)(RuleState&)> changes = {
      [](RuleState& s) { s.objects[1 * 16 + 3] = kObjNone; },
      [](RuleState& s) { s.player.tx = 2; },
      [](RuleState& s) { s.guards[0].act = kActLeft; },
      [](RuleState& s) { s.hunters[0].ty = 4; },
      [](RuleState& s) { s.gold_got = 1; },
      [](RuleState& s) { s.coal_got = 1; },
      [](RuleState& s) { s.lazy_hunters = true; },
      [](RuleState& s) { s.lazy_phase = true; },
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    RuleState changed = base;
    changes[i](changed);
    EXPECT_NE(changed, base) << "change " << i;
    restoreRuleState(changed, game);
    EXPECT_EQ(captureRuleState(game), changed) << "change " << i;
  }
}

TEST_F(RuleStateTest, PutBackCharactersStandOnTheirTargetCells) {
  start(kLevel);
  game.Form_KeyDown(kKeyRight, 0);
  game.step_Timer();
  game.moving_Timer();  // mid-slide: x != tx, dx != 0
  const RuleState s = captureRuleState(game);
  restoreRuleState(s, game);
  EXPECT_EQ(game.player.x, game.player.tx);
  EXPECT_EQ(game.player.dx, 0);
  EXPECT_EQ(game.guards[0].x, game.guards[0].tx);
  EXPECT_EQ(game.guards[0].dx, 0);
}

}  // namespace
}  // namespace dv::testing
