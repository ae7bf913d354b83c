/*
 * Plays one track headless and writes its JSON lines. runReplay builds a Game over a
 * TrackOnlyFolder and a ReplayHost, then loads it. For each step it collects the keys the source
 * presses, hands them to playStep, and prints a line from the game's state and the events the host
 * gathered. The host's events are cleared after loading and after every step, so each line holds
 * only its own step's events. The failure and completed flags, once set, end the run.
 */
#include "replay.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "disk/disk_folder.hpp"
#include "json_text.hpp"
#include "play/game.hpp"
#include "play/null_game_host.hpp"
#include "play/play_step.hpp"
#include "track_only_folder.hpp"

namespace dv {
namespace {

// The window's part, headless: drawing, music and pausing do nothing; effects, restarts
// and completion are collected as the events of the current step.
class ReplayHost : public NullGameHost {
 public:
  std::vector<std::string> events;
  // Only the first error is kept, so the error line reports what failed first.
  std::optional<GameError> failure;
  bool completed = false;

  void PlayEffect(int16_t id) override { events.push_back("effect " + std::to_string(id)); }
  void errorPath(const GameError& e) override {
    if (!failure) failure = e;
  }
  void onRestart() override { events.push_back("restart"); }
  void onComplete() override {
    events.push_back("complete");
    completed = true;
  }
};

// [x,y,tx,ty,act,frame,dx,dy]
std::string chrJson(const ChrInfo& c) {
  // The comma test relies on s holding only "[" before the first value.
  std::string s = "[";
  for (int16_t v : {c.x, c.y, c.tx, c.ty, c.act, c.frame, c.dx, c.dy}) {
    if (s.size() > 1) s += ',';
    s += std::to_string(v);
  }
  return s + "]";
}

std::string chrListJson(const std::array<ChrInfo, kMaxEnemiesPerKind>& list, int16_t count) {
  std::string s = "[";
  // The count is clamped to the array's size; a zero or negative count gives [].
  for (int i = 0; i < count && i < kMaxEnemiesPerKind; ++i) {
    if (i > 0) s += ',';
    s += chrJson(list[static_cast<std::size_t>(i)]);
  }
  return s + "]";
}

// Field order: step, player, guards, hunters, then gold and coal as [got,total], lazy as two 0/1
// flags, and events as JSON strings such as "effect 3".
std::string stepLine(int step, const Game& g, const std::vector<std::string>& events) {
  std::string s = "{\"step\":" + std::to_string(step);
  s += ",\"player\":" + chrJson(g.player);
  s += ",\"guards\":" + chrListJson(g.guards, g.guard_count);
  s += ",\"hunters\":" + chrListJson(g.hunters, g.hunter_count);
  s += ",\"gold\":[" + std::to_string(g.gold_got) + "," + std::to_string(g.gold_total) + "]";
  s += ",\"coal\":[" + std::to_string(g.coal_got) + "," + std::to_string(g.coal_total) + "]";
  s += std::string(",\"lazy\":[") + (g.lazy_hunters ? "1" : "0") + "," +
       (g.lazy_phase ? "1" : "0") + "]";
  s += ",\"events\":[";
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (i > 0) s += ',';
    s += jsonString(events[i]);
  }
  return s + "]}";
}

int printFailure(const GameError& e, std::ostream& out) {
  out << "{\"error\":" << e.number() << ",\"description\":" << jsonString(e.description()) << "}\n";
  return kReplayFailure;
}

}  // namespace

int runReplay(const std::string& track_path, const std::vector<std::vector<int16_t>>& steps,
              std::ostream& out) {
  std::size_t next = 0;
  return runReplay(
      track_path,
      [&](const std::function<void(int16_t)>& press) {
        // next is the index of the following step; once it reaches steps.size(), the source
        // reports that none is left.
        if (next == steps.size()) return false;
        for (int16_t key : steps[next++]) press(key);
        return true;
      },
      out);
}

int runReplay(const std::string& track_path, const ReplayStepSource& next_step, std::ostream& out) {
  const std::filesystem::path path(track_path);
  // A bare file name has an empty parent path, so "." makes the disk folder the current directory.
  std::string dir = path.parent_path().string();
  if (dir.empty()) dir = ".";
  const DiskFolder disk(dir);
  const TrackOnlyFolder folder(disk, path.filename().string());
  ReplayHost host;
  Game game(folder, host);

  game.Form_Load();
  // A failure while loading prints only the error line, with no step lines and no result line.
  if (host.failure) return printFailure(*host.failure, out);
  // Events raised during loading are dropped so they do not show up in step 1's line.
  host.events.clear();

  int step = 0;
  std::vector<int16_t> keys;
  const auto press = [&keys](int16_t key) { keys.push_back(key); };
  while (next_step(press)) {
    ++step;
    // The predicate lets playStep stop within the step once the game has failed or completed.
    playStep(game, keys, [&host] { return host.failure || host.completed; });
    keys.clear();
    // A failure mid-run prints the error line in place of this step's line; the lines already
    // printed stay.
    if (host.failure) return printFailure(*host.failure, out);
    out << stepLine(step, game, host.events) << '\n';
    host.events.clear();
    // After completion no more steps are read, and the result line's count includes the completing
    // step.
    if (host.completed) break;
  }
  out << "{\"result\":\"" << (host.completed ? "complete" : "incomplete") << "\",\"steps\":" << step
      << "}\n";
  return kReplayOk;
}

}  // namespace dv
