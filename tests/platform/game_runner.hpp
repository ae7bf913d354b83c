#pragma once
// The game program as a process of a test: a scratch program folder, a start with a chosen
// environment, a bounded wait for its end, and a shell command's output.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_folder.hpp"

extern char** environ;

namespace dv::test {

using namespace std::chrono_literals;

// The game in a scratch program folder with the shipped level and the music, so that what it
// writes (the progress file) stays there.
struct GameFolder {
  TempFolder dir;
  explicit GameFolder(bool with_music = true) {
    std::filesystem::copy_file(DV_GAME_PROGRAM, dir.file("DEEP_VEIN"));
    std::filesystem::copy_file(DV_SHIPPED_LEVEL, dir.file("level1.trk"));
    if (!with_music) return;
    std::filesystem::copy_file(DV_MUSIC_DIR "/music.mid", dir.file("music.mid"));
    std::filesystem::copy_file(DV_MUSIC_DIR "/menu.mid", dir.file("menu.mid"));
  }
};

// Starts the game with the environment of this process minus `drop`, plus `add`; its
// standard error goes to `stderr_file`.
inline pid_t startGame(const std::string& program, const std::vector<std::string>& drop,
                       const std::vector<std::string>& add, const std::string& stderr_file,
                       std::vector<std::string> args = {}) {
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
  std::vector<char*> argv = {path.data()};
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Waits up to `limit` for `pid` to end; its wait status, or -1 when it is still running (it
// is then ended by its PID).
inline int waitFor(pid_t pid, std::chrono::milliseconds limit,
                   std::chrono::milliseconds* took = nullptr) {
  using SteadyClock = std::chrono::steady_clock;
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

inline std::string run(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    pclose(p);
  }
  return out;
}

// The DEEP_VEIN lines of the game's stderr (its own sound line excluded).
inline std::string ownLines(const std::string& err) {
  std::string out;
  std::size_t at = 0;
  while ((at = err.find("DEEP_VEIN:", at)) != std::string::npos) {
    const std::size_t end = err.find('\n', at);
    out += err.substr(at, end - at) + "\n";
    at = end;
  }
  return out;
}

}  // namespace dv::test
