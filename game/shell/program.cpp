#include "shell/program.hpp"

namespace dv {

Program::Program(Platform p)
    : loop(p.loop),
      api(p.display),
      folder(p.folder),
      play_folder(p.play.active() ? std::make_unique<PlayTrackFolder>(folder, p.play.track)
                                  : nullptr),
      replay(std::move(p.play.replay)),
      start(api, windows, p.end_process),
      windows(
          {.loop = loop,
           .screen = p.screen,
           .folder = play_folder ? static_cast<const Folder&>(*play_folder) : folder,
           .folder_path = p.folder,
           .music = p.music,
           .effects = p.effects,
           .start = start,
           .now = p.now,
           .pictures = p.pictures,
           .single_level = play_folder != nullptr,
           .before_step = replay.empty() ? std::function<void()>() : [this] { feedReplay(); }}) {
  // A request to end from outside (a termination signal) leaves the orderly way.
  loop.setQuitRequestHandler([this] { start.ProgramExit(); });
}

void Program::feedReplay() {
  if (replay_next >= replay.size()) return;
  for (const std::int16_t key : replay[replay_next]) windows.game().Form_KeyDown(key, 0);
  ++replay_next;
}

}  // namespace dv
