#pragma once
// The hand-overs between the full-screen windows: intro → menu → game → menu. The one object
// that owns every window offers them; the windows reach it only through this, so no window
// needs to know the others or the shell.

#include <string>

namespace dv {

class HandOver {
 public:
  virtual ~HandOver() = default;
  // Opens the menu window non-modally, creating the menu object on first use. With `victory`
  // the menu's MenuStep is set to 6 (its victory page) before it opens.
  virtual void showMenu(bool victory) = 0;
  // Writes the game window's public `lvl` (the level to start, as decimal text).
  virtual void setGameLvl(const std::string& lvl) = 0;
  // Opens the game window non-modally; its load handler runs before this returns.
  virtual void openGame() = 0;
  // Restores the display mode and ends the process; returns only where ending the process
  // is stood in for (tests).
  virtual void ProgramExit() = 0;
};

}  // namespace dv
