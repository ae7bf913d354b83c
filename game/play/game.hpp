#pragma once
// The game window's model, its level choice and the rules of play, without the window.
//
// The window (or a tool) owns one Game for the whole run and calls Form_Load when it is
// shown, step_Timer and moving_Timer at the intervals of play_step.hpp and Form_KeyDown per key.
// Everything runs on one thread. Failures inside the guarded procedures (Form_Load,
// LevelLoad, step_Timer, ChrStep) go to GameHost::errorPath and leave the procedure.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "format/track_format.hpp"
#include "play/chr_info.hpp"
#include "play/folder.hpp"
#include "play/game_error.hpp"
#include "play/game_host.hpp"

namespace dv {

inline constexpr int16_t kStepPixelsX = 10;  // sprite slide per motion tick
inline constexpr int16_t kStepPixelsY = 6;

// Actions (ChrInfo::act).
inline constexpr int16_t kActNone = 0;
inline constexpr int16_t kActUp = 1;
inline constexpr int16_t kActDown = 2;
inline constexpr int16_t kActLeft = 3;
inline constexpr int16_t kActRight = 4;

// Effect ids passed to GameHost::PlayEffect.
inline constexpr int16_t kEffectBomb = 101;
inline constexpr int16_t kEffectCaught = 102;
inline constexpr int16_t kEffectGold = 103;
inline constexpr int16_t kEffectCoal = 104;
inline constexpr int16_t kEffectIron = 105;
inline constexpr int16_t kEffectBonus = 106;

class Game {
 public:
  // Both must outlive the Game.
  Game(const Folder& folder, GameHost& host);

  // --- Level model. Grids are indexed [row][column]. ---
  int16_t lvl_tex[kGridSide][kGridSide] = {};
  int16_t lvl_obj[kGridSide][kGridSide] = {};
  ChrInfo player{};
  std::array<ChrInfo, kMaxEnemiesPerKind> guards{};
  std::array<ChrInfo, kMaxEnemiesPerKind> hunters{};
  int16_t guard_count = 0;   // entries of `guards` in play, 0..60
  int16_t hunter_count = 0;  // entries of `hunters` in play, 0..60
  int16_t gold_total = 0;
  int16_t coal_total = 0;
  int16_t gold_got = 0;
  int16_t coal_got = 0;

  // --- Level choice. ---
  std::string lvl;                  // requested level as decimal text, written by the menu; "" = 1
  std::string lvl_file;             // full path of the current track file
  std::string lvl_season;           // "[season1]" after Form_Load
  std::string lvl_step;             // "[level1]" after Form_Load
  std::vector<std::string> tracks;  // track names; level n is tracks[n - 1]
  int16_t lvl_num = 0;              // current level, 1-based position in `tracks`

  // --- Hunter flags. ---
  bool lazy_hunters = false;  // hunters decide only on every other decision
  bool lazy_phase = false;    // flips on every hunter decision while lazy_hunters

  // Start-up of the window: lists the tracks, picks `lvl`, loads it, starts the music,
  // maximises, then restarts the level. Guarded.
  void Form_Load();
  // Reads lvl_file into the model; adds to the counters without resetting them. Calls
  // TestLevel first. Guarded.
  void LevelLoad();
  // Records lvl_num in the progress file when it is higher than what is there. Never
  // fails.
  void TestLevel();
  // Zeroes the counters and reloads lvl_file.
  void GameRestart();
  // Goes to level n when 1 <= n <= tracks.size(); otherwise does nothing.
  void SwitchLevel(int16_t n);

  // One step of play (every 400 ms). Guarded.
  void step_Timer();
  // One motion tick (every 100 ms): slides and animates everyone, redraws, presents.
  void moving_Timer();
  // A key-down of the game window; `keyCode` is a Windows virtual-key code (key_codes.hpp),
  // `shift` is not used.
  void Form_KeyDown(int16_t keyCode, int16_t shift);

  // The movement rule: sets c.tx, c.ty from c.act and the terrain. Guarded.
  void ChrStep(ChrInfo& c);
  // A guard's decision: may change only g.act.
  void GuardThink(ChrInfo& g);
  // A hunter's decision: may change only h.act (and lazy_phase).
  void HunterThink(ChrInfo& h);
  // Slides c by h pixels across or v pixels up/down towards its target and advances its
  // frame. Changes only c.dx, c.dy and c.frame.
  void ChrMoveTick(ChrInfo& c, int16_t h, int16_t v);

  // Terrain code of (column, row); outside the grid reads as stone. Inline: every rule
  // asks it several times per character and step.
  int16_t terrainAt(int column, int row) const {
    if (column < 0 || column >= kGridSide || row < 0 || row >= kGridSide) return kTexStone;
    return lvl_tex[row][column];
  }

 private:
  enum class Collected { kNothing, kReloaded, kClosed };

  // The error path of a guarded procedure: runs `body`; a failure inside it goes to the
  // host's error path and the rest of the body is skipped.
  template <class Body>
  void guarded(Body&& body) {
    try {
      body();
    } catch (const GameError& e) {
      host_.errorPath(e);
    }
  }

  void startUp();
  void loadTrack();
  void stepBody();
  void moveEnemies(std::array<ChrInfo, kMaxEnemiesPerKind>& enemies, int16_t count, bool hunters);
  Collected collect();
  Collected completeLevel();
  // folder + tracks entry n; GameError 9 when there is no entry n.
  std::string trackPath(int n) const;
  int16_t& objectAt(int column, int row);

  const Folder& folder_;
  GameHost& host_;
};

}  // namespace dv
