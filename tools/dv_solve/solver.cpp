#include "solver.hpp"

#include <array>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <queue>
#include <variant>
#include <vector>

#include "disk/disk_folder.hpp"
#include "play/game.hpp"
#include "play/key_codes.hpp"
#include "play/null_game_host.hpp"
#include "play/rule_state.hpp"
#include "state_table.hpp"
#include "track_only_folder.hpp"

namespace dv {
namespace {

// The inputs of one step, in the order the search tries them.
struct Move {
  char letter;
  int16_t key;  // 0: no key
};
constexpr std::array<Move, 5> kMoves = {
    {{'.', 0}, {'L', kKeyLeft}, {'R', kKeyRight}, {'U', kKeyUp}, {'D', kKeyDown}}};

// The track's folder with every file read once: a restart reloads the track (and reads
// the progress file) on every catch, and the search meets millions of them. A failed
// read fails the same way every time.
class ReadOnceFolder : public Folder {
 public:
  explicit ReadOnceFolder(const Folder& inner) : inner_(inner) {}
  std::vector<std::string> findTracks() const override { return inner_.findTracks(); }
  std::string join(const std::string& name) const override { return inner_.join(name); }
  std::string readFile(const std::string& path) const override {
    auto it = files_.find(path);
    if (it == files_.end()) {
      std::variant<std::string, GameError> got = std::string();
      try {
        got = inner_.readFile(path);
      } catch (const GameError& e) {
        got = e;
      }
      it = files_.emplace(path, std::move(got)).first;
    }
    if (const auto* e = std::get_if<GameError>(&it->second)) throw *e;
    return std::get<std::string>(it->second);
  }
  void writeFileAtomic(const std::string& path, const std::string& bytes) const override {
    inner_.writeFileAtomic(path, bytes);
  }

 private:
  const Folder& inner_;
  mutable std::map<std::string, std::variant<std::string, GameError>> files_;
};

class SolveHost : public NullGameHost {
 public:
  bool failed = false;
  bool completed = false;
  std::optional<GameError> first_failure;

  void errorPath(const GameError& e) override {
    failed = true;
    if (!first_failure) first_failure = e;
  }
  void onComplete() override { completed = true; }
};

// Turns rule states into fixed-length keys and back. Objects are kept as one bit per
// cell that held something collectable when the level was loaded: only those cells
// ever change, and a reload puts them all back.
class KeyCodec {
 public:
  explicit KeyCodec(const RuleState& start) : start_(start) {
    for (int i = 0; i < kGridSide * kGridSide; ++i) {
      const int16_t o = start.objects[static_cast<std::size_t>(i)];
      if (o != kObjNone && o != kObjExit && o != kObjBomb) cells_.push_back(i);
    }
    bytes_ = 2 + 3 * (start.guards.size() + start.hunters.size()) + 5 + (cells_.size() + 7) / 8;
  }

  std::size_t bytes() const { return bytes_; }

  // False when the state does not fit this level's shape (never in practice: the
  // enemy counts only change through the K key, which the search does not press).
  bool encode(const RuleState& s, std::uint8_t* out) const {
    if (s.guards.size() != start_.guards.size() || s.hunters.size() != start_.hunters.size()) {
      return false;
    }
    std::uint8_t* p = out;
    *p++ = static_cast<std::uint8_t>(s.player.tx);
    *p++ = static_cast<std::uint8_t>(s.player.ty);
    for (const auto* list : {&s.guards, &s.hunters}) {
      for (const RuleMover& m : *list) {
        *p++ = static_cast<std::uint8_t>(m.tx);
        *p++ = static_cast<std::uint8_t>(m.ty);
        *p++ = static_cast<std::uint8_t>(m.act);
      }
    }
    *p++ = static_cast<std::uint8_t>(s.gold_got & 0xff);
    *p++ = static_cast<std::uint8_t>((s.gold_got >> 8) & 0xff);
    *p++ = static_cast<std::uint8_t>(s.coal_got & 0xff);
    *p++ = static_cast<std::uint8_t>((s.coal_got >> 8) & 0xff);
    *p++ = static_cast<std::uint8_t>((s.lazy_hunters ? 1 : 0) | (s.lazy_phase ? 2 : 0));
    for (std::size_t i = 0; i < cells_.size(); i += 8) {
      std::uint8_t bits = 0;
      for (std::size_t b = 0; b < 8 && i + b < cells_.size(); ++b) {
        const auto cell = static_cast<std::size_t>(cells_[i + b]);
        if (s.objects[cell] == start_.objects[cell]) bits |= static_cast<std::uint8_t>(1u << b);
      }
      *p++ = bits;
    }
    return true;
  }

  // The player's act is 0 between steps (every step clears it).
  void decode(const std::uint8_t* key, RuleState& s) const {
    s.objects = start_.objects;
    s.guards.resize(start_.guards.size());
    s.hunters.resize(start_.hunters.size());
    const std::uint8_t* p = key;
    s.player.tx = *p++;
    s.player.ty = *p++;
    s.player.act = kActNone;
    for (auto* list : {&s.guards, &s.hunters}) {
      for (RuleMover& m : *list) {
        m.tx = *p++;
        m.ty = *p++;
        m.act = *p++;
      }
    }
    s.gold_got = static_cast<int16_t>(p[0] | (p[1] << 8));
    s.coal_got = static_cast<int16_t>(p[2] | (p[3] << 8));
    s.lazy_hunters = (p[4] & 1) != 0;
    s.lazy_phase = (p[4] & 2) != 0;
    p += 5;
    for (std::size_t i = 0; i < cells_.size(); ++i) {
      if ((p[i / 8] & (1u << (i % 8))) == 0) s.objects[static_cast<std::size_t>(cells_[i])] = 0;
    }
  }

  int leftToTake(const RuleState& s, int16_t gold_total, int16_t coal_total) const {
    return (gold_total - s.gold_got) + (coal_total - s.coal_got);
  }

 private:
  RuleState start_;
  std::vector<int> cells_;
  std::size_t bytes_ = 0;
};

}  // namespace

SolveResult solveTrack(const std::string& track_path, const SolveLimits& limits) {
  using Clock = std::chrono::steady_clock;
  const auto started = Clock::now();
  const std::clock_t cpu_started = std::clock();
  SolveResult result;

  const std::filesystem::path path(track_path);
  const std::string dir = path.has_parent_path() ? path.parent_path().string() : std::string(".");
  const DiskFolder disk(dir);
  const TrackOnlyFolder track_only(disk, path.filename().string());
  const ReadOnceFolder folder(track_only);
  SolveHost host;
  Game game(folder, host);
  game.Form_Load();
  if (host.failed) {
    result.outcome = SolveOutcome::kLoadFailed;
    result.load_error = host.first_failure;
    return result;
  }

  const RuleState start = captureRuleState(game);
  const int16_t gold_total = game.gold_total;
  const int16_t coal_total = game.coal_total;
  const KeyCodec codec(start);
  StateTable table(codec.bytes());
  std::vector<std::uint32_t> parent;
  std::vector<char> letter;
  std::vector<std::uint16_t> depth;

  std::vector<std::uint8_t> key(codec.bytes());
  codec.encode(start, key.data());
  bool added = false;
  table.insert(key.data(), added);
  parent.push_back(0);
  letter.push_back(0);
  depth.push_back(0);

  // Best-first keeps its frontier in a heap of (priority << 32 | state); breadth-first
  // takes the states in the order they were stored.
  using Entry = std::uint64_t;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> heap;
  const bool best_first = limits.weight > 0;
  auto priority = [&](const RuleState& s, int d) -> Entry {
    return static_cast<Entry>(d + limits.weight * codec.leftToTake(s, gold_total, coal_total));
  };
  if (best_first) heap.push(priority(start, 0) << 32);
  std::size_t next_in_order = 0;

  auto path_to = [&](std::uint32_t n, char last) {
    std::string rec(1, last);
    for (; n != 0; n = parent[n]) rec += letter[n];
    return std::string(rec.rbegin(), rec.rend());
  };
  auto finish = [&](SolveOutcome outcome) {
    result.outcome = outcome;
    result.states = table.size();
    result.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    result.cpu_seconds = static_cast<double>(std::clock() - cpu_started) / CLOCKS_PER_SEC;
    return result;
  };

  bool cut = false;
  RuleState here;
  while (true) {
    std::uint32_t n = 0;
    if (best_first) {
      if (heap.empty()) break;
      n = static_cast<std::uint32_t>(heap.top() & 0xffffffffu);
      heap.pop();
    } else {
      if (next_in_order >= table.size()) break;
      n = static_cast<std::uint32_t>(next_in_order++);
    }
    if (depth[n] >= limits.max_steps) {
      cut = true;
      continue;
    }
    if ((result.expanded & 1023) == 0 &&
        std::chrono::duration<double>(Clock::now() - started).count() > limits.seconds) {
      result.limit = "time";
      return finish(SolveOutcome::kGaveUp);
    }
    ++result.expanded;
    codec.decode(table.key(n), here);
    for (const Move& move : kMoves) {
      restoreRuleState(here, game);
      host.failed = false;
      host.completed = false;
      if (move.key != 0) game.Form_KeyDown(move.key, 0);
      game.step_Timer();
      for (int tick = 0; tick < 4 && !host.failed && !host.completed; ++tick) game.moving_Timer();
      if (host.completed) {
        result.recording = path_to(n, move.letter);
        return finish(SolveOutcome::kFound);
      }
      if (host.failed) continue;  // a reported failure ends that line of play
      const RuleState next = captureRuleState(game);
      if (!codec.encode(next, key.data())) continue;
      const std::uint32_t m = table.insert(key.data(), added);
      if (!added) continue;
      parent.push_back(n);
      letter.push_back(move.letter);
      depth.push_back(static_cast<std::uint16_t>(depth[n] + 1));
      if (best_first) heap.push((priority(next, depth[n] + 1) << 32) | m);
      if (table.size() >= limits.max_states) {
        result.limit = "states";
        return finish(SolveOutcome::kGaveUp);
      }
    }
  }
  if (cut) result.limit = "steps";
  return finish(cut ? SolveOutcome::kGaveUp : SolveOutcome::kUnwinnable);
}

}  // namespace dv
