#pragma once
// What the game window does for the rules: drawing, sound, pause, closing, the menu and
// the error path. The rules call these and nothing else outside dv_play.

#include <cstdint>
#include <string>

#include "play/game_error.hpp"

namespace dv {

class GameHost {
 public:
  virtual ~GameHost() = default;
  virtual void LevelDraw() = 0;             // back buffer: terrain and objects (window guards it)
  virtual void LevelChrDraw() = 0;          // back buffer: characters (window guards it)
  virtual void MePaint() = 0;               // present the back buffer
  virtual void PlayEffect(int16_t id) = 0;  // 101..106; starts it and returns, runs no events
  virtual void LoadSnd1(const std::string& path) = 0;  // music channel 1; may throw GameError
  virtual void PlaySnd1() = 0;                         // may throw GameError
  virtual void StopSnd1() = 0;
  virtual void PrePause(bool ShowMenu) = 0;  // invert the enabled state of both game timers
  virtual void maximize() = 0;
  virtual void closeWindow() = 0;                  // destroy the on-screen part (timers go with it)
  virtual void showMenu(bool victory) = 0;         // victory: set MenuStep = 6 first
  virtual void errorPath(const GameError& e) = 0;  // PrePause(false), MakeReport("game", n, d),
                                                   // modal dialog
  virtual void onRestart() {}   // every GameRestart; for tools, the window ignores it
  virtual void onComplete() {}  // a level completed; for tools, the window ignores it
};

}  // namespace dv
