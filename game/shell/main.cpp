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
#include "startup/info_options.hpp"

namespace {

constexpr const char* kUsage =
    "Usage: deep-vein [--help | --version]\n"
    "DEEP VEIN (ГЛУБОКАЯ ЖИЛА), a mine arcade game. Keys in play: arrows move, P pauses,\n"
    "R restarts the level, Esc returns to the menu.\n"
    "The tracks, music, progress (packverify) and errors.log live in the program folder:\n"
    "a portable copy's own folder when it is writable, else $XDG_DATA_HOME/deep-vein\n"
    "(~/.local/share/deep-vein), created from the installed share/deep-vein on first run.\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n";

}  // namespace

int main(int argc, char** argv) {
  if (const int status = dv::answerInfoOption(argc, argv, "deep-vein", kUsage); status >= 0)
    return status;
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
  } catch (const dv::NoDisplay& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "DEEP_VEIN: %s\n", e.what());
    return 1;
  }
  return 0;
}
