/*
 * Decides a single track by best-first search over rule states. The track is loaded through a
 * folder chain wrapping the disk folder in ReadOnceFolder, and the start state is captured.
 * StateCodec packs each state into a StateTable key, numbered in insertion order. The Node vector
 * uses the same numbers to record parent, depth and move, and OpenList orders pending numbers by
 * depth + weight × bound. Each expansion decodes one state into the single Game, then restores and
 * plays each of the five moves. The search ends on a completion (the recording is rebuilt from
 * parents and replayed for the route), an empty open list, or a limit on time, memory, states or
 * steps.
 */
#include "solver.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <new>
#include <span>
#include <vector>

#include "disk/disk_folder.hpp"
#include "play/game.hpp"
#include "play/key_codes.hpp"
#include "play/null_game_host.hpp"
#include "play/play_step.hpp"
#include "play/rule_state.hpp"
#include "process_memory.hpp"
#include "read_once_folder.hpp"
#include "route_bound.hpp"
#include "state_codec.hpp"
#include "state_table.hpp"
#include "track_only_folder.hpp"

namespace dv {
namespace {

// The inputs of one step, in the order the search tries them.
struct Move {
  char letter;
  // The key fed to playStep; 0 makes an empty key list.
  int16_t key;  // 0: no key
};
// This order is the order successors are generated in, and Node::move stores an index into it.
constexpr std::array<Move, 5> kMoves = {
    {{'.', 0}, {'L', kKeyLeft}, {'R', kKeyRight}, {'U', kKeyUp}, {'D', kKeyDown}}};

// Collects what the Game reports. playStep clears failed and completed before each step, while
// first_failure keeps the first error ever seen, which is what a failed load reports.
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

// One stored state: how it was reached first (or best) and whether it was expanded.
struct Node {
  // Node number of the state this one was reached from. Node 0, the start, has parent 0, and
  // path_to stops there.
  std::uint32_t parent;
  std::uint16_t depth;
  std::uint8_t move;  // index into kMoves
  // Set when the node is popped, so any later open entry for it is skipped.
  std::uint8_t expanded;
};

// The states waiting for expansion, one stack per priority: the lowest priority first,
// within one the last pushed first (the deepest, so ties go towards the goal).
class OpenList {
 public:
  void push(std::uint32_t n, std::size_t priority) {
    if (priority >= stacks_.size()) {
      const std::size_t before = stacks_.capacity();
      stacks_.resize(priority + 1);
      // bytes_ grows only by capacity increases, tracking what the stacks hold rather than what is
      // in use.
      bytes_ += (stacks_.capacity() - before) * sizeof(stacks_[0]);
    }
    auto& stack = stacks_[priority];
    const std::size_t before = stack.capacity();
    stack.push_back(n);
    bytes_ += (stack.capacity() - before) * sizeof(n);
    // A push below the current lowest moves the scan start back down; pop only moves it up.
    lowest_ = std::min(lowest_, priority);
  }
  bool pop(std::uint32_t& n) {
    while (lowest_ < stacks_.size() && stacks_[lowest_].empty()) ++lowest_;
    if (lowest_ >= stacks_.size()) return false;
    n = stacks_[lowest_].back();
    stacks_[lowest_].pop_back();
    return true;
  }
  std::size_t bytes() const { return bytes_; }

 private:
  std::vector<std::vector<std::uint32_t>> stacks_;
  std::size_t lowest_ = 0;
  std::size_t bytes_ = 0;
};

int cellOf(const ChrInfo& c) {
  return c.ty * kGridSide + c.tx;
}

// Plays one step of `move` from wherever `game` stands, as dv_replay plays it.
void playStep(const Move& move, Game& game, SolveHost& host) {
  host.failed = false;
  host.completed = false;
  // Points at the move's own key, with length 0 for the no-key move and 1 otherwise.
  const std::span<const int16_t> keys(&move.key, move.key != 0 ? 1 : 0);
  // The step stops early as soon as the host has seen a failure or the completion.
  dv::playStep(game, keys, [&host] { return host.failed || host.completed; });
}

// The player's cell at the start of every step of `recording`, played from `start`.
std::vector<int> routeOf(const std::string& recording, const RuleState& start, Game& game,
                         SolveHost& host) {
  // Replays the found recording from the load state on the same Game the search used.
  restoreRuleState(start, game);
  std::vector<int> route{cellOf(game.player)};
  // The last letter is the completing step, after which there is no further start-of-step cell, so
  // the route has one entry per letter.
  for (std::size_t i = 0; i + 1 < recording.size(); ++i) {
    // Each letter matches exactly one move.
    for (const Move& move : kMoves) {
      if (move.letter == recording[i]) playStep(move, game, host);
    }
    route.push_back(cellOf(game.player));
  }
  return route;
}

}  // namespace

SolveResult solveTrack(const std::string& track_path, const SolveLimits& limits) {
  using Clock = std::chrono::steady_clock;
  const auto started = Clock::now();
  const std::clock_t cpu_started = std::clock();
  SolveResult result;

  const std::filesystem::path path(track_path);
  // A bare file name is looked up in the current folder.
  const std::string dir = path.has_parent_path() ? path.parent_path().string() : std::string(".");
  const DiskFolder disk(dir);
  const TrackOnlyFolder track_only(disk, path.filename().string());
  const ReadOnceFolder folder(track_only);
  SolveHost host;
  Game game(folder, host);
  try {
    // Running out of memory while loading returns with the default outcome, kGaveUp.
    game.Form_Load();
  } catch (const std::bad_alloc&) {
    result.limit = "memory";
    result.process_peak_bytes = peakResidentBytes();
    return result;  // gave up
  }
  // Load problems arrive through the host's errorPath, not as exceptions.
  if (host.failed) {
    result.outcome = SolveOutcome::kLoadFailed;
    result.load_error = host.first_failure;
    return result;
  }

  const RuleState start = captureRuleState(game);
  result.objects = start.objects;
  result.guards = static_cast<int>(start.guards.size());
  result.hunters = static_cast<int>(start.hunters.size());
  const StateCodec codec(start);
  const RouteBound bound(game, start);
  // The budget is the whole process's: the tables get what the process does not hold already,
  // and the resident set is watched as the search goes.
  const std::size_t process_budget = limits.memory_mb * 1024 * 1024;
  const std::size_t resident = residentBytes();
  // The tables may use only what the process does not already hold; once resident memory exceeds
  // the whole budget, they get 0.
  const std::size_t budget = process_budget > resident ? process_budget - resident : 0;
  StateTable table(codec.bytes());
  std::vector<Node> nodes;
  OpenList open;
  BestAttempt attempt(start);

  // Bytes the search's own structures hold: table keys and index, Node capacity, and open stacks.
  auto held = [&] { return table.bytes() + nodes.capacity() * sizeof(Node) + open.bytes(); };
  auto finish = [&](SolveOutcome outcome, const char* limit) {
    result.outcome = outcome;
    result.peak_bytes = std::max(result.peak_bytes, held());
    result.process_peak_bytes = peakResidentBytes();
    if (limit) result.limit = limit;
    // Only an unwinnable answer is explained, using the deepest progress BestAttempt recorded.
    if (outcome == SolveOutcome::kUnwinnable)
      result.why = whyUnwinnable(start, bound, attempt.steps());
    result.states = table.size();
    result.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    result.cpu_seconds = static_cast<double>(std::clock() - cpu_started) / CLOCKS_PER_SEC;
    return result;
  };
  // Example: depth 10 with 7 steps left gives 17 at weight 1, 24 at weight 2, and 10 at weight 0,
  // which makes the order breadth-first.
  auto priority = [&](int depth, int left) {
    return static_cast<std::size_t>(depth) +
           static_cast<std::size_t>(limits.weight) * static_cast<std::size_t>(left);
  };
  // Collects letters backwards from the completing move through each parent's move, then reverses
  // them. Example: start, L to a, R to b, then '.' completes: this collects ".RL" and returns
  // "LR.".
  auto path_to = [&](std::uint32_t n, char last) {
    std::string rec(1, last);
    // Node 0 is the start, reached by no move, so its move is not part of the recording.
    for (; n != 0; n = nodes[n].parent) rec += kMoves[nodes[n].move].letter;
    return std::string(rec.rbegin(), rec.rend());
  };

  try {
    std::vector<std::uint8_t> key(codec.bytes());
    const int start_left = bound.stepsLeft(start);
    // When no completion is reachable even from the start, the answer is unwinnable with no
    // search.
    if (start_left >= RouteBound::kNever) return finish(SolveOutcome::kUnwinnable, nullptr);
    if (start_left > limits.max_steps) return finish(SolveOutcome::kGaveUp, "steps");
    if (!codec.encode(start, key.data())) return finish(SolveOutcome::kGaveUp, "state shape");
    bool added = false;
    table.insert(key.data(), added);
    // The start is the first key inserted, so its table number and its node index are both 0.
    nodes.push_back({0, 0, 0, 0});
    open.push(0, priority(0, start_left));

    bool cut = false;
    RuleState here, next;
    std::uint32_t n = 0;
    while (open.pop(n)) {
      // An entry is stale when its node was pushed again on a shorter path and the other entry was
      // popped first.
      if (nodes[n].expanded) continue;  // a stale entry: reached again on a shorter path
      nodes[n].expanded = 1;
      // Time and resident memory are checked once every 1024 expansions, starting with the first
      // one.
      if ((result.expanded & 1023) == 0) {
        if (std::chrono::duration<double>(Clock::now() - started).count() > limits.seconds)
          return finish(SolveOutcome::kGaveUp, "time");
        if (residentBytes() > process_budget) return finish(SolveOutcome::kGaveUp, "memory");
      }
      ++result.expanded;
      codec.decode(table.key(n), here);
      // The depth every successor of `n` gets.
      const int depth = nodes[n].depth + 1;
      for (std::uint8_t m = 0; m < kMoves.size(); ++m) {
        // The Game is changed by each played move, so the expanded state is restored before every
        // move.
        restoreRuleState(here, game);
        playStep(kMoves[m], game, host);
        // Completion is checked before failure, and the first completing successor ends the
        // search.
        if (host.completed) {
          result.recording = path_to(n, kMoves[m].letter);
          result.route = routeOf(result.recording, start, game, host);
          return finish(SolveOutcome::kFound, nullptr);
        }
        if (host.failed) continue;  // a reported failure ends that line of play
        captureRuleState(game, next);
        // Every playable successor is shown to BestAttempt, including ones the bound or max_steps
        // then drop.
        attempt.see(next, depth);
        const int left = bound.stepsLeft(next);
        if (left >= RouteBound::kNever) continue;  // no completion from here
        // A state cut only by max_steps turns an exhausted search into gave-up "steps" rather than
        // unwinnable.
        if (depth + left > limits.max_steps) {
          cut = true;
          continue;
        }
        if (!codec.encode(next, key.data())) return finish(SolveOutcome::kGaveUp, "state shape");
        // Checks before inserting. When the Node vector is full, push_back needs a new array while
        // the old one is alive, so it budgets the old capacity plus a new one twice that size.
        const std::size_t would_hold =
            table.bytesForOneMore() +
            (nodes.size() == nodes.capacity() ? 3 : 1) * nodes.capacity() * sizeof(Node) +
            open.bytes();
        if (would_hold > budget) return finish(SolveOutcome::kGaveUp, "memory");
        // Table numbers and node indexes advance together, so `id` indexes `nodes` directly.
        const std::uint32_t id = table.insert(key.data(), added);
        if (added) {
          nodes.push_back({n, static_cast<std::uint16_t>(depth), m, 0});
        } else if (!nodes[id].expanded && nodes[id].depth > depth) {
          nodes[id] = {n, static_cast<std::uint16_t>(depth), m, 0};
        } else {
          continue;
        }
        open.push(id, priority(depth, left));
        result.peak_bytes = std::max(result.peak_bytes, held());
        // Checked after the insert, so the table can reach exactly max_states.
        if (table.size() >= limits.max_states) return finish(SolveOutcome::kGaveUp, "states");
      }
    }
    // The open list is empty. Only when no state was cut by max_steps is the track proven
    // unwinnable.
    return finish(cut ? SolveOutcome::kGaveUp : SolveOutcome::kUnwinnable, cut ? "steps" : nullptr);
  } catch (const std::bad_alloc&) {
    return finish(SolveOutcome::kGaveUp, "memory");
  }
}

}  // namespace dv
