// dv_solve on small tracks whose answers are known: a shortest recording of a known
// length, a sealed exit, a guard that must be waited out, a track won only by a fall.
// Every recording found is played back through dv_replay, which must end in "complete".

#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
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

// Runs `exe` with `args`; stdout and stderr are both kept.
RunResult run(const std::string& exe, const std::vector<std::string>& args) {
  // One file per test process: ctest runs the cases of this file in parallel.
  const std::string err_path =
      ::testing::TempDir() + "dv_solve_test_stderr_" + std::to_string(getpid()) + ".txt";
  std::string cmd = shellQuoted(exe);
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

// Solves `track`, expects a recording, replays it and expects it to complete in exactly
// its own number of steps. Returns the recording.
std::string solveAndReplay(const std::string& track) {
  const RunResult solved = run(DV_SOLVE_EXE, {track});
  EXPECT_EQ(solved.exit_code, 0) << solved.err;
  const std::string rec = steps(solved.out);
  EXPECT_EQ(rec.find_first_not_of(".UDLR"), std::string::npos) << rec;  // no hidden keys
  const RunResult replayed = run(DV_REPLAY_EXE, {track, rec});
  EXPECT_EQ(replayed.exit_code, 0);
  EXPECT_EQ(lastLine(replayed.out),
            R"({"result":"complete","steps":)" + std::to_string(rec.size()) + "}");
  std::cout << "[ figures  ] " << track.substr(track.rfind('/') + 1) << ": " << solved.err;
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
