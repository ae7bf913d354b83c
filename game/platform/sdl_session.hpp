#pragma once
// The SDL libraries for the run: video and events, the PNG decoder and the font renderer.

#include <memory>
#include <stdexcept>

namespace dv {

// The game window's class, as the desktop entry names it in StartupWMClass.
inline constexpr const char* kWindowClass = "DEEP_VEIN";

class QuitSignals;

// There is no display to show the game on (and none of SDL's stand-in drivers was asked for).
class NoDisplay : public std::runtime_error {
 public:
  NoDisplay() : std::runtime_error("no display: set DISPLAY or WAYLAND_DISPLAY") {}
};

class SdlSession {
 public:
  // Starts video on a real display: the driver named by SDL_VIDEODRIVER when that is set
  // (the only way to get the offscreen or dummy driver), else the first of SDL's display
  // drivers that finds a display. Throws NoDisplay when none does, std::runtime_error when
  // anything else of SDL cannot start. On X11 and on Wayland a lost display connection ends
  // the process at once with status 1, and an X request the server refuses never ends it.
  // Wayland is tried only on a compositor that answers and offers a seat.
  SdlSession();
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;

 private:
  std::unique_ptr<QuitSignals> quit_signals_;  // SIGTERM, SIGINT, SIGHUP, SIGQUIT: SDL_QUIT
};

// Ends the process as a lost display connection does when SDL's quit request comes from
// the compositor going away (nothing to do anywhere else).
void endIfDisplayLost();

// Ends the process at once with `code`: no handler, destructor or exit hook of the program
// runs. The platform only lets go of the display connection first.
[[noreturn]] void endProcess(int code);

}  // namespace dv
