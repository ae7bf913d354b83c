#include "shell/program.hpp"

namespace dv {

Program::Program(Platform p)
    : loop(p.clock, p.events),
      api(p.display),
      folder(p.folder),
      mistake(loop, p.folder, {[this] { game.PrePause(false); }, [this] { start.ProgramExit(); }},
              p.now),
      game(loop, {p.screen, folder, mistake, p.sound,
                  // Until the menu exists, going back to it ends the program.
                  [this](bool) { start.ProgramExit(); }}),
      start(api, game, p.end_process) {
  // A request to end from outside (a termination signal) leaves the orderly way.
  loop.setQuitRequestHandler([this] { start.ProgramExit(); });
}

}  // namespace dv
