#include "shell/program.hpp"

namespace dv {

Program::Program(Platform p)
    : loop(p.clock, p.events),
      api(p.display),
      folder(p.folder),
      start(api, windows, p.end_process),
      windows({loop, p.screen, folder, p.folder, p.sound, start, p.now, p.pictures}) {
  // A request to end from outside (a termination signal) leaves the orderly way.
  loop.setQuitRequestHandler([this] { start.ProgramExit(); });
}

}  // namespace dv
