// The game program itself, as a process: without a display it says so and ends; when its X
// server goes away it ends within a second; on a real X server it loads no OpenGL library.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "../support/temp_folder.hpp"
#include "x_server.hpp"

extern char** environ;

namespace dv {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

// The game in a scratch program folder with the shipped level, so that what it writes
// (the progress file) stays there.
struct GameFolder {
  test::TempFolder dir;
  GameFolder() {
    std::filesystem::copy_file(DV_GAME_PROGRAM, dir.file("DEEP_VEIN"));
    std::filesystem::copy_file(DV_SHIPPED_LEVEL, dir.file("level1.trk"));
  }
};

// Starts the game with the environment of this process minus `drop`, plus `add`; its
// standard error goes to `stderr_file`.
pid_t startGame(const std::string& program, const std::vector<std::string>& drop,
                const std::vector<std::string>& add, const std::string& stderr_file) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string kv = *e;
    bool dropped = false;
    for (const std::string& d : drop) dropped |= kv.rfind(d + "=", 0) == 0;
    if (!dropped) env.push_back(kv);
  }
  env.insert(env.end(), add.begin(), add.end());
  std::vector<char*> envp;
  for (std::string& kv : env) envp.push_back(kv.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, stderr_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  std::string path = program;
  char* argv[] = {path.data(), nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Waits up to `limit` for `pid` to end; its wait status, or -1 when it is still running (it
// is then ended by its PID).
int waitFor(pid_t pid, std::chrono::milliseconds limit, std::chrono::milliseconds* took = nullptr) {
  const auto t0 = SteadyClock::now();
  int status = 0;
  while (SteadyClock::now() - t0 < limit) {
    if (waitpid(pid, &status, WNOHANG) == pid) {
      if (took)
        *took = std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - t0);
      return status;
    }
    std::this_thread::sleep_for(5ms);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

TEST(GameProcess, WithoutADisplayItSaysSoAndEnds) {
  GameFolder g;
  test::TempFolder runtime;  // no display sockets in it
  const pid_t pid = startGame(g.dir.file("DEEP_VEIN"),
                              {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR"},
                              {"XDG_RUNTIME_DIR=" + runtime.path()}, g.dir.file("stderr"));
  ASSERT_GT(pid, 0);
  const int status = waitFor(pid, 10s);
  ASSERT_NE(status, -1) << "still running without a display";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
  EXPECT_NE(g.dir.read("stderr").find("no display: set DISPLAY or WAYLAND_DISPLAY\n"),
            std::string::npos)
      << g.dir.read("stderr");
}

TEST(GameProcess, TheStandInDriversRunOnlyWhenAskedForByName) {
  GameFolder g;
  const pid_t pid = startGame(g.dir.file("DEEP_VEIN"), {"DISPLAY", "WAYLAND_DISPLAY"},
                              {"SDL_VIDEODRIVER=offscreen"}, g.dir.file("stderr"));
  ASSERT_GT(pid, 0);
  // Asked for by name, the offscreen driver runs the game (it keeps running).
  EXPECT_EQ(waitFor(pid, 1500ms), -1) << g.dir.read("stderr");
  EXPECT_EQ(g.dir.read("stderr").find("no display"), std::string::npos);
}

TEST(GameProcess, OnXItLoadsNoOpenGLAndALostDisplayEndsItWithinASecond) {
  GameFolder g;
  test::XServer server;
  const pid_t pid = startGame(g.dir.file("DEEP_VEIN"), {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
                              {"DISPLAY=" + server.display()}, g.dir.file("stderr"));
  ASSERT_GT(pid, 0);
  {
    test::XClient x(server.display());
    const auto t0 = SteadyClock::now();
    while (!x.findViewable(640, 480) && SteadyClock::now() - t0 < 10s)
      std::this_thread::sleep_for(10ms);
    ASSERT_NE(x.findViewable(640, 480), 0u) << g.dir.read("stderr");
  }
  std::this_thread::sleep_for(500ms);  // the level plays
  const auto gl = test::glMappings(pid);
  EXPECT_TRUE(gl.empty()) << gl.front();

  server.stop(SIGKILL);
  std::chrono::milliseconds took{};
  const int status = waitFor(pid, 5s, &took);
  ASSERT_NE(status, -1) << "still running 5 s after its display went";
  EXPECT_LE(took.count(), 1000);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace dv
