// DEEP_VEIN: the game.

#include <clocale>
#include <cstdio>
#include <exception>

#include "platform/display_service.hpp"
#include "platform/program_folder.hpp"
#include "platform/screen.hpp"
#include "platform/sdl_clock.hpp"
#include "platform/sdl_session.hpp"
#include "shell/program.hpp"

int main() {
  // Report dates and times follow the user's regional settings.
  std::setlocale(LC_TIME, "");
  try {
    static dv::SdlSession sdl;
    static dv::SdlClock clock;
    static dv::SdlEventSource events;
    static dv::Screen screen("ГЛУБОКАЯ ЖИЛА");
    static dv::SdlDisplayService display(screen);
    static dv::SilentSound sound;
    static dv::Program program(
        {clock, events, screen, display, sound, dv::programFolder(), [] { dv::endProcess(0); }});
    program.start.main();
    program.loop.run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "DEEP_VEIN: %s\n", e.what());
    return 1;
  }
  return 0;
}
