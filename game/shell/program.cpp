#include "shell/program.hpp"

#include "platform/resources.hpp"

namespace dv {
namespace {

GameSound& soundOf(Program& p, const Platform& platform) {
  if (!platform.audio) return platform.sound;
  p.music = std::make_unique<Music>(p.loop, platform.audio->media);
  p.effects = std::make_unique<Effects>(platform.audio->effects, findResource);
  p.program_sound = std::make_unique<ProgramSound>(*p.music, *p.effects);
  return *p.program_sound;
}

}  // namespace

Program::Program(Platform p)
    : loop(p.clock, p.events),
      api(p.display),
      folder(p.folder),
      play_folder(p.play.active() ? std::make_unique<PlayTrackFolder>(folder, p.play.track)
                                  : nullptr),
      replay(std::move(p.play.replay)),
      start(api, windows, p.end_process),
      windows({loop, p.screen, play_folder ? static_cast<const Folder&>(*play_folder) : folder,
               p.folder, soundOf(*this, p), start, p.now, p.pictures, play_folder != nullptr,
               replay.empty() ? std::function<void()>() : [this] { feedReplay(); }}) {
  // A request to end from outside (a termination signal) leaves the orderly way.
  loop.setQuitRequestHandler([this] { start.ProgramExit(); });
}

void Program::feedReplay() {
  if (replay_next >= replay.size()) return;
  for (const std::int16_t key : replay[replay_next]) windows.game().Form_KeyDown(key, 0);
  ++replay_next;
}

}  // namespace dv
