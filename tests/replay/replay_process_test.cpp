#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace dv {
namespace {

const std::string kFixtures = DV_PLAY_FIXTURES;

struct RunResult {
  std::string out;
  int exit_code;
};

std::string shellQuoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs the built dv_replay with `args`; stderr is dropped.
RunResult run(const std::vector<std::string>& args) {
  std::string cmd = shellQuoted(DV_REPLAY_EXE);
  for (const auto& a : args) cmd += " " + shellQuoted(a);
  cmd += " 2>/dev/null";
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return {"", -1};
  std::string out;
  char buf[4096];
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
  const int status = pclose(pipe);
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

std::vector<std::string> lines(const std::string& out) {
  std::vector<std::string> result;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

TEST(DvReplay, PlaysTheFixtureFromItsRecordingToComplete) {
  const std::vector<std::string> args = {
      kFixtures + "/first_steps.trk", std::string("@") + DV_REPLAY_RECORDINGS + "/first_steps.win"};
  const RunResult first = run(args);
  ASSERT_EQ(first.exit_code, 0) << first.out;
  const std::vector<std::string> out = lines(first.out);
  ASSERT_EQ(out.size(), 30u);
  EXPECT_EQ(out.back(), R"({"result":"complete","steps":29})");
  // The completing step is printed at once, without motion ticks.
  EXPECT_EQ(out[28],
            R"({"step":29,"player":[2,14,2,14,0,4,0,0],"guards":[[6,3,5,3,3,10,0,0]],)"
            R"("hunters":[],"gold":[1,1],"coal":[1,1],"lazy":[0,0],"events":["complete"]})");
  // Gold on the way, taken in the step after arriving.
  EXPECT_NE(out[3].find(R"("gold":[1,1])"), std::string::npos) << out[3];
  EXPECT_NE(out[3].find(R"("events":["effect 103"])"), std::string::npos) << out[3];

  const RunResult second = run(args);
  EXPECT_EQ(second.exit_code, 0);
  EXPECT_EQ(second.out, first.out);  // byte for byte
}

TEST(DvReplay, StepLineShowsEveryoneAfterFourMotionTicks) {
  const RunResult r = run({kFixtures + "/first_steps.trk", "L."});
  ASSERT_EQ(r.exit_code, 0);
  const std::vector<std::string> out = lines(r.out);
  ASSERT_EQ(out.size(), 3u);
  // Player (6,10) heading left: slid 4 x 10 px, standing frame. The guard starts right,
  // frames 0,1,2,3 over the ticks.
  EXPECT_EQ(out[0], R"({"step":1,"player":[6,10,5,10,0,4,-40,0],"guards":[[6,3,7,3,4,3,40,0]],)"
                    R"("hunters":[],"gold":[0,1],"coal":[0,1],"lazy":[0,0],"events":[]})");
  EXPECT_EQ(out[2], R"({"result":"incomplete","steps":2})");
}

TEST(DvReplay, GroupedKeysArriveInTheGivenOrder) {
  // Up on the floor does nothing, so the last key decides whether the player moves.
  const auto player = [](const std::string& input) {
    const std::string line = lines(run({kFixtures + "/first_steps.trk", input}).out).at(0);
    const std::size_t from = line.find("\"player\"");
    return line.substr(from, line.find(']', from) + 1 - from);
  };
  EXPECT_EQ(player("(LU)"), R"("player":[6,10,6,10,0,4,0,0])");
  EXPECT_EQ(player("(UL)"), R"("player":[6,10,5,10,0,4,-40,0])");
}

TEST(DvReplay, CommandKeysShowInTheLineOfTheirStep) {
  const std::vector<std::string> out = lines(run({kFixtures + "/patrol.trk", "zrk"}).out);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_NE(out[0].find(R"("lazy":[1,1])"), std::string::npos) << out[0];
  // The player starts on gold: every load puts it back, the next step takes it.
  EXPECT_NE(out[1].find(R"("events":["restart","effect 103"])"), std::string::npos) << out[1];
  EXPECT_NE(out[2].find(R"("guards":[],"hunters":[])"), std::string::npos) << out[2];
}

TEST(DvReplay, CatchRestartsAndTheRunGoesOn) {
  const std::vector<std::string> out =
      lines(run({kFixtures + "/patrol.trk", std::string(40, '.')}).out);
  ASSERT_EQ(out.size(), 41u);
  EXPECT_NE(out[18].find(R"("events":["restart","effect 102","effect 103"])"), std::string::npos)
      << out[18];
  EXPECT_EQ(out[19].substr(0, 12), R"({"step":20,")");
}

TEST(DvReplay, LoadFailurePrintsTheErrorLineAndExits3) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("dv_replay_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string odd = (dir / "we\"ird\\name.trk").string();
  RunResult r = run({odd, "..."});
  EXPECT_EQ(r.exit_code, 3);
  EXPECT_EQ(r.out, "{\"error\":53,\"description\":\"Файл «" + dir.string() +
                       "/we\\\"ird\\\\name.trk» не найден\"}\n");

  std::ofstream(dir / "short.trk", std::ios::binary) << "[season1]\r\n[level1]\r\n0000\r\n";
  r = run({(dir / "short.trk").string(), "..."});
  EXPECT_EQ(r.exit_code, 3);
  EXPECT_EQ(r.out, "{\"error\":13,\"description\":\"Файл «" + (dir / "short.trk").string() +
                       "», строка 3: строка короче 16 символов\"}\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "packverify"));  // nothing written
  std::filesystem::remove_all(dir);
}

TEST(DvReplay, BadUsageAndBadInputExit2WithNothingOnStdout) {
  const std::string track = kFixtures + "/first_steps.trk";
  const std::vector<std::vector<std::string>> cases = {
      {},
      {track},
      {track, "LX"},
      {track, "(L"},
      {track, "@/nonexistent/rec.win"},
      {track, std::string("@") + DV_REPLAY_RECORDINGS},  // a folder
      {track, "@/proc/self/mem"},                        // opens, but every read fails
      {track, ".", "."},
  };
  for (const auto& args : cases) {
    const RunResult r = run(args);
    EXPECT_EQ(r.exit_code, 2) << (args.empty() ? "" : args.back());
    EXPECT_EQ(r.out, "") << (args.empty() ? "" : args.back());
  }
}

// @FILE takes only a regular file within 4 MiB, as the game's --replay does: a device that
// never ends, a FIFO with no writer and a file too large are refused at once, and a file that
// does not open is refused with the system's own words.
TEST(DvReplay, AnInputFileIsARegularFileWithin4MiBAndRefusalsSayWhyAtOnce) {
  const std::string track = kFixtures + "/first_steps.trk";
  char tmpl[] = "/tmp/dv_replay_input_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::filesystem::path dir = tmpl;
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink(dir / "loop1", dir / "loop2");
  std::filesystem::create_symlink(dir / "loop2", dir / "loop1");
  std::ofstream(dir / "big.win") << std::string((4u << 20) + 1, '.');
  std::ofstream(dir / "full.win") << std::string(4u << 20, '\n');  // wrapped to no step
  struct Case {
    std::string input;
    std::string says;  // on stderr; empty: played
  };
  const std::vector<Case> cases = {
      {"/dev/zero", "cannot read the input file /dev/zero: not a regular file"},
      {(dir / "fifo").string(), "fifo: not a regular file"},
      {(dir / "loop1").string(), "loop1: Too many levels of symbolic links"},
      {(dir / "none").string(), "none: No such file or directory"},
      {(dir / "big.win").string(), "big.win: larger than 4 MiB"},
      {(dir / "full.win").string(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    // A run that blocks or grows is cut off by `timeout` (status 124).
    const std::string cmd = "timeout 10 " + shellQuoted(DV_REPLAY_EXE) + " " + shellQuoted(track) +
                            " " + shellQuoted("@" + c.input) + " 2>&1 >/dev/null";
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string err;
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) err.append(buf, n);
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    if (c.says.empty()) {
      EXPECT_EQ(WEXITSTATUS(status), 0) << err;
    } else {
      EXPECT_EQ(WEXITSTATUS(status), 2) << err;
      EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace dv
