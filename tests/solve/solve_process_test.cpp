// dv_solve on small tracks whose answers are known: a shortest recording of a known
// length, a sealed exit, a guard that must be waited out, a track won only by a fall; the
// shipped levels; the memory budget; the report. Every recording found is played back
// through dv_replay, which must end in "complete" and walk the route dv_solve printed.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kFixtures = DV_SOLVE_FIXTURES;

struct RunResult {
  std::string out;
  std::string err;
  int exit_code;
};

std::string shellQuoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs `exe` with `args` (after the shell words `prefix`); stdout and stderr are both kept.
RunResult run(const std::string& exe, const std::vector<std::string>& args,
              const std::string& prefix = "") {
  // One file per test process: ctest runs the cases of this file in parallel.
  const std::string err_path =
      ::testing::TempDir() + "dv_solve_test_stderr_" + std::to_string(getpid()) + ".txt";
  std::string cmd = prefix + shellQuoted(exe);
  for (const auto& a : args) cmd += " " + shellQuoted(a);
  cmd += " 2>" + shellQuoted(err_path);
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return {"", "", -1};
  std::string out;
  char buf[4096];
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
  const int status = pclose(pipe);
  std::string err = readAll(err_path);
  std::remove(err_path.c_str());
  return {out, err, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

std::string lastLine(const std::string& out) {
  std::istringstream in(out);
  std::string line, last;
  while (std::getline(in, line)) last = line;
  return last;
}

// The recording without its line ends: one character per step.
std::string steps(const std::string& recording) {
  std::string s;
  for (char c : recording)
    if (c != '\n') s += c;
  return s;
}

// The line of `text` that starts with `prefix`, without the prefix.
std::string lineAfter(const std::string& text, const std::string& prefix) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
  return {};
}

// The player's target cells "x,y" that dv_replay prints after each step.
std::vector<std::string> replayedCells(const std::string& out) {
  std::vector<std::string> cells;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    const std::size_t at = line.find("\"player\":[");
    if (at == std::string::npos) continue;
    int x, y, tx, ty;
    if (std::sscanf(line.c_str() + at + 10, "%d,%d,%d,%d", &x, &y, &tx, &ty) == 4)
      cells.push_back(std::to_string(tx) + "," + std::to_string(ty));
  }
  return cells;
}

// Solves `track`, expects a recording, replays it and expects it to complete in exactly
// its own number of steps, through the cells of the route that dv_solve printed (the
// start cell, then where each step but the completing one ends). Returns the recording.
std::string solveAndReplay(const std::string& track) {
  const RunResult solved = run(DV_SOLVE_EXE, {track});
  EXPECT_EQ(solved.exit_code, 0) << solved.err;
  const std::string rec = steps(solved.out);
  EXPECT_EQ(rec.find_first_not_of(".UDLR"), std::string::npos) << rec;  // no hidden keys
  const RunResult replayed = run(DV_REPLAY_EXE, {track, rec});
  EXPECT_EQ(replayed.exit_code, 0);
  EXPECT_EQ(lastLine(replayed.out),
            R"({"result":"complete","steps":)" + std::to_string(rec.size()) + "}");
  std::istringstream route(lineAfter(solved.err, "route: "));
  const std::vector<std::string> cells{std::istream_iterator<std::string>(route), {}};
  std::vector<std::string> walked = replayedCells(replayed.out);
  if (!walked.empty()) walked.pop_back();  // the completing step's own move
  EXPECT_EQ(cells.size(), rec.size()) << solved.err;
  if (!cells.empty()) {
    EXPECT_EQ(std::vector<std::string>(cells.begin() + 1, cells.end()), walked);
  }
  std::cout << "[ figures  ] " << track.substr(track.rfind('/') + 1) << ": "
            << lineAfter(solved.err, "found: ") << "\n";
  return rec;
}

TEST(DvSolve, FindsAShortestRecordingOfAKnownLength) {
  // The fixture's hand-made winning recording takes 29 steps.
  const std::string known = steps(readAll(std::string(DV_REPLAY_RECORDINGS) + "/first_steps.win"));
  std::string known_steps;
  for (char c : known)
    if (c != ' ') known_steps += c;
  ASSERT_EQ(known_steps.size(), 29u);
  const std::string rec = solveAndReplay(std::string(DV_PLAY_FIXTURES) + "/first_steps.trk");
  EXPECT_LE(rec.size(), known_steps.size());

  // Counted by hand: 8 steps right, 4 falling, 8 left to the coal, 11 right to the exit,
  // one more step on it.
  EXPECT_EQ(solveAndReplay(kFixtures + "/fall_only.trk").size(), 32u);
}

TEST(DvSolve, ProvesASealedExitUnwinnable) {
  const RunResult r = run(DV_SOLVE_EXE, {kFixtures + "/walled_exit.trk"});
  EXPECT_EQ(r.exit_code, 1) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("unwinnable"), std::string::npos) << r.err;
  std::cout << "[ figures  ] walled_exit.trk: " << r.err;
}

TEST(DvSolve, SolvesEveryShippedLevelNoLongerThanItsRecording) {
  // Every track of the levels folder, both mines and any added later.
  std::vector<std::string> bases;
  for (const auto& entry : std::filesystem::directory_iterator(DV_LEVELS_DIR)) {
    if (entry.path().extension() == ".trk")
      bases.push_back((entry.path().parent_path() / entry.path().stem()).string());
  }
  std::sort(bases.begin(), bases.end());
  for (int n = 1; n <= 18; ++n) {
    const std::string shipped_level = std::string(DV_LEVELS_DIR) + "/level" + std::to_string(n);
    EXPECT_TRUE(std::binary_search(bases.begin(), bases.end(), shipped_level)) << shipped_level;
  }
  for (const std::string& base : bases) {
    std::string shipped;
    for (char c : readAll(base + ".win"))
      if (std::string(".UDLR").find(c) != std::string::npos) shipped += c;
    ASSERT_FALSE(shipped.empty()) << base;
    EXPECT_LE(solveAndReplay(base + ".trk").size(), shipped.size()) << base;
  }
}

TEST(DvSolve, ProvesUnwinnableOnlyAfterSearchingEveryState) {
  // A guard boxed in on the exit: every route reaches the exit and is caught there, which
  // only playing the steps shows.
  const RunResult r = run(DV_SOLVE_EXE, {kFixtures + "/guarded_exit.trk"});
  EXPECT_EQ(r.exit_code, 1) << r.err;
  EXPECT_EQ(r.out, "");
  long states = 0;
  EXPECT_EQ(std::sscanf(lineAfter(r.err, "unwinnable: ").c_str(), "states %ld", &states), 1)
      << r.err;
  EXPECT_GT(states, 10) << r.err;
}

TEST(DvSolve, GivesUpWithFiguresWhenMemoryRunsOut) {
  const std::string track = std::string(DV_PLAYTEST_FIXTURES) + "/undecidable.trk";
  // Its own budget.
  const RunResult budget = run(DV_SOLVE_EXE, {track, "--max-memory", "2", "--time", "60"});
  EXPECT_EQ(budget.exit_code, 2) << budget.err;
  EXPECT_EQ(budget.out, "");
  EXPECT_EQ(budget.err.rfind("gave up (memory): states ", 0), 0u) << budget.err;
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer cannot start under a small address-space limit";
#else
  // The system's limit, far below the budget: the refusal is a give-up too, not an abort.
  const RunResult refused = run(DV_SOLVE_EXE, {track, "--time", "60"}, "ulimit -v 10000; ");
  EXPECT_EQ(refused.exit_code, 2) << refused.err;
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err.rfind("gave up (memory): states ", 0), 0u) << refused.err;
#endif
}

TEST(DvSolve, ReportsOneLinePerTrack) {
  // A folder stands for its tracks in the game's order; a track may be named on its own.
  const std::string dir = ::testing::TempDir() + "dv_solve_report_" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  for (const char* name : {"guarded_exit.trk", "far_bonus.trk", "short_file.trk"}) {
    std::ofstream(dir + "/" + name, std::ios::binary) << readAll(kFixtures + "/" + name);
  }
  const RunResult r =
      run(DV_SOLVE_EXE, {"--report", dir, std::string(DV_PLAYTEST_FIXTURES) + "/winnable.trk"});
  std::filesystem::remove_all(dir);
  EXPECT_EQ(r.exit_code, 1) << r.err;  // not every track is winnable
  std::istringstream lines(r.out);
  std::vector<std::string> got;
  for (std::string line; std::getline(lines, line);) got.push_back(line);
  ASSERT_EQ(got.size(), 4u) << r.out;
  // The bonus hangs in the air far above the route; everything else is passed by.
  EXPECT_EQ(got[0].rfind("far_bonus.trk: winnable, steps 17, states ", 0), 0u) << got[0];
  EXPECT_NE(got[0].find(", never near: bonus 3,5"), std::string::npos) << got[0];
  EXPECT_EQ(got[1].rfind("guarded_exit.trk: unwinnable, states ", 0), 0u) << got[1];
  EXPECT_EQ(got[2].rfind("short_file.trk: not a track: 62 ", 0), 0u) << got[2];
  EXPECT_EQ(got[3].rfind("winnable.trk: winnable, steps 18, states ", 0), 0u) << got[3];
  EXPECT_NE(got[3].find(", never near: none"), std::string::npos) << got[3];

  const RunResult all_won = run(DV_SOLVE_EXE, {"--report", kFixtures + "/far_bonus.trk"});
  EXPECT_EQ(all_won.exit_code, 0) << all_won.out;
  const RunResult nothing = run(DV_SOLVE_EXE, {"--report"});
  EXPECT_EQ(nothing.exit_code, 2);
  EXPECT_NE(nothing.err.find("usage"), std::string::npos);
}

TEST(DvSolve, ReportCountsTheEnemiesAndBombsOfAWinnableTrack) {
  // A hunter shut in a cell of its own and two bombs beside it; a guard on the way.
  const RunResult r = run(DV_SOLVE_EXE, {"--report", kFixtures + "/enemies_and_bombs.trk"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find(", guards 1, hunters 1, bombs 2, never near: bomb 5,1 bomb 9,1\n"),
            std::string::npos)
      << r.out;
  const RunResult plain = run(DV_SOLVE_EXE, {"--report", kFixtures + "/far_bonus.trk"});
  EXPECT_NE(plain.out.find(", guards 0, hunters 0, bombs 0, never near: "), std::string::npos)
      << plain.out;
}

TEST(DvSolve, WaitsForAGuardWhosePatrolBlocksTheWay) {
  const std::string track = kFixtures + "/guard_waits.trk";
  // Running straight for the exit meets the guard.
  const RunResult direct = run(DV_REPLAY_EXE, {track, "RRRRRRRRRRRRRR"});
  EXPECT_NE(direct.out.find("\"restart\""), std::string::npos);
  const std::string rec = solveAndReplay(track);
  ASSERT_FALSE(rec.empty());
  EXPECT_NE(rec.substr(0, rec.size() - 1).find('.'), std::string::npos)
      << "the guard must be waited out: " << rec;
}

TEST(DvSolve, UsesAFallWhereNoLadderLeadsDown) {
  const std::string rec = solveAndReplay(kFixtures + "/fall_only.trk");
  EXPECT_EQ(rec.find('D'), std::string::npos);
}

TEST(DvSolve, GivesUpAtTheStepLimit) {
  const RunResult r = run(DV_SOLVE_EXE, {kFixtures + "/fall_only.trk", "--max-steps", "20"});
  EXPECT_EQ(r.exit_code, 2) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("steps"), std::string::npos) << r.err;
}

TEST(DvSolve, ReportsALoadFailureWithTheReplayErrorLine) {
  for (const std::string& track : {kFixtures + "/short_file.trk", kFixtures + "/missing.trk"}) {
    const RunResult solved = run(DV_SOLVE_EXE, {track});
    const RunResult replayed = run(DV_REPLAY_EXE, {track, "."});
    EXPECT_EQ(solved.exit_code, 3) << track;
    EXPECT_EQ(replayed.exit_code, 3) << track;
    EXPECT_EQ(solved.out, replayed.out) << track;
    EXPECT_EQ(solved.out.rfind("{\"error\":", 0), 0u) << solved.out;
  }
}

TEST(DvSolve, RejectsWrongArguments) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                               {kFixtures + "/fall_only.trk", "--max-steps"},
                                               {kFixtures + "/fall_only.trk", "--time", "soon"},
                                               {kFixtures + "/fall_only.trk", "x"}}) {
    const RunResult r = run(DV_SOLVE_EXE, args);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("usage"), std::string::npos);
  }
}

// Runs dv_solve with `args` as a child of its own and returns what it printed and ended with,
// and its peak resident set in `peak_kb`.
RunResult runMeasured(const std::vector<std::string>& args, long& peak_kb) {
  const std::string base =
      ::testing::TempDir() + "dv_solve_measured_" + std::to_string(getpid()) + "_";
  const pid_t pid = fork();
  if (pid == 0) {
    const int out = open((base + "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open((base + "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(out, 1);
    dup2(err, 2);
    std::vector<char*> argv{const_cast<char*>(DV_SOLVE_EXE)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(DV_SOLVE_EXE, argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  peak_kb = usage.ru_maxrss;
  RunResult r{readAll(base + "out"), readAll(base + "err"),
              WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)};
  std::remove((base + "out").c_str());
  std::remove((base + "err").c_str());
  return r;
}

// Huge files where the solver reads (a track that is a link to a sparse file, a progress
// file as large beside a good track, a folder holding that link): it reads no more of them
// than the rules' readers need and holds none of them, its "memory" figure is the process's
// own peak, and each run ends with its usual exit and reason.
TEST(DvSolve, HugeFilesAreStreamedNotHeld) {
  const std::string dir = ::testing::TempDir() + "dv_solve_huge_" + std::to_string(getpid());
  std::filesystem::create_directories(dir + "/links");
  std::filesystem::create_directories(dir + "/beside");
  constexpr std::uintmax_t kHuge = std::uintmax_t(384) << 20;
  { std::ofstream(dir + "/sparse.bin"); }
  std::filesystem::resize_file(dir + "/sparse.bin", kHuge);
  std::filesystem::create_symlink(dir + "/sparse.bin", dir + "/links/huge.trk");
  std::ofstream(dir + "/beside/winnable.trk", std::ios::binary)
      << readAll(std::string(DV_PLAYTEST_FIXTURES) + "/winnable.trk");
  { std::ofstream(dir + "/beside/packverify"); }
  std::filesystem::resize_file(dir + "/beside/packverify", kHuge);
  constexpr long kMostKb = 200 * 1024;  // the file alone is 384 MiB
  const struct {
    const char* what;
    std::vector<std::string> args;
    int exit_code;
    const char* out_start;
    const char* err_start;
  } cases[] = {
      {"a track that is a link to a huge file", {dir + "/links/huge.trk"}, 3, "{\"error\":", ""},
      {"a huge packverify beside the track", {dir + "/beside/winnable.trk"}, 0, "", "found: "},
      {"a report over a folder holding the link",
       {"--report", dir + "/links"},
       1,
       "huge.trk: not a track: ",
       ""},
  };
  for (const auto& c : cases) {
    long peak_kb = 0;
    const RunResult r = runMeasured(c.args, peak_kb);
    EXPECT_EQ(r.exit_code, c.exit_code) << c.what << ": " << r.err;
    EXPECT_EQ(r.out.rfind(c.out_start, 0), 0u) << c.what << ": " << r.out;
    EXPECT_EQ(r.err.rfind(c.err_start, 0), 0u) << c.what << ": " << r.err;
    EXPECT_LT(peak_kb, kMostKb) << c.what;
    long figure_mb = -1;
    if (const std::size_t at = r.err.find("memory "); at != std::string::npos)
      figure_mb = std::atol(r.err.c_str() + at + 7);
    if (c.exit_code == 0) {
      // The figure is the process's peak: within a megabyte of what the system measured.
#if defined(__SANITIZE_ADDRESS__)
      // The leak check at exit grows the process after the figure is printed.
      EXPECT_LE(figure_mb * 1024, peak_kb + 1024) << c.what << ": " << r.err;
      EXPECT_GE(figure_mb * 1024, peak_kb / 3) << c.what << ": " << r.err;
#else
      EXPECT_NEAR(figure_mb * 1024, peak_kb, 1024 + peak_kb / 20) << c.what << ": " << r.err;
#endif
    }
  }
  std::filesystem::remove_all(dir);
}

TEST(DvSolve, AnswersHelpAndVersionAndSearchesNothing) {
  const RunResult help = run(DV_SOLVE_EXE, {kFixtures + "/walled_exit.trk", "--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_EQ(help.out.rfind("usage: dv_solve TRACK", 0), 0u) << help.out;
  EXPECT_EQ(help.err, "");
  const RunResult version = run(DV_SOLVE_EXE, {"--version"});
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.out.rfind("dv_solve ", 0), 0u) << version.out;
  EXPECT_EQ(version.out.find('\n'), version.out.size() - 1);
}

}  // namespace
