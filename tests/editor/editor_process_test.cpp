// The editor program as a process on a private X server, with stand-ins for the game and the
// solver where it looks for them: a termination signal during a test-play or a level check
// ends the editor as closing does — the program it started is gone, its scratch folder
// removed — and the editor itself ends by that signal.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_folder.hpp"
#include "support/x_server.hpp"

extern char** environ;

namespace dv {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

// Writes its arguments and its PID beside itself under its own name, then stays until it is
// ended (exec keeps the PID).
const char kStandIn[] = R"(#!/bin/sh
here=$(dirname "$0")
name=$(basename "$0")
printf '%s\n' "$@" > "$here/$name.args"
echo $$ > "$here/$name.pid.tmp"
mv "$here/$name.pid.tmp" "$here/$name.pid"
exec sleep 600
)";

bool processGone(pid_t pid) {
  return kill(pid, 0) == -1 && errno == ESRCH;
}

// Starts `argv` with this process's environment plus `add` (a name given there replaces
// the inherited one); its output goes to `log`.
pid_t start(std::vector<std::string> argv, const std::vector<std::string>& add,
            const std::string& log) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string kv = *e;
    bool replaced = false;
    for (const std::string& a : add) replaced |= kv.rfind(a.substr(0, a.find('=') + 1), 0) == 0;
    if (!replaced) env.push_back(kv);
  }
  env.insert(env.end(), add.begin(), add.end());
  std::vector<char*> envp;
  for (std::string& kv : env) envp.push_back(kv.data());
  envp.push_back(nullptr);
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Waits up to `limit` for the child `pid`; its wait status, or -1 when it is still running
// (it is then killed and reaped).
int waitFor(pid_t pid, std::chrono::milliseconds limit) {
  const auto t0 = SteadyClock::now();
  int status = 0;
  while (SteadyClock::now() - t0 < limit) {
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    std::this_thread::sleep_for(10ms);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

bool waitForFile(const std::string& path, std::chrono::milliseconds limit) {
  const auto t0 = SteadyClock::now();
  while (!std::filesystem::exists(path)) {
    if (SteadyClock::now() - t0 > limit) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

// The entries of `folder` whose names start with "deep-vein-editor-".
std::vector<std::string> scratchFoldersIn(const std::string& folder) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("deep-vein-editor-", 0) == 0) found.push_back(name);
  }
  return found;
}

TEST(EditorProcess, ATerminationSignalEndsTheTestPlayOrCheckAndRemovesItsScratchFolder) {
  test::XServer server("1280x720x24");
  struct Case {
    int signal;
    const char* key;      // F5 plays, F6 checks
    const char* program;  // the stand-in that key starts
  };
  const Case cases[] = {
      {SIGTERM, "F5", "DEEP_VEIN"}, {SIGTERM, "F6", "dv_solve"}, {SIGINT, "F5", "DEEP_VEIN"},
      {SIGINT, "F6", "dv_solve"},   {SIGHUP, "F5", "DEEP_VEIN"}, {SIGHUP, "F6", "dv_solve"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(strsignal(c.signal)) + " during " + c.key);
    test::TempFolder programs;  // the editor's own folder: its program folder too
    test::TempFolder temp;      // the editor's TMPDIR
    std::filesystem::copy_file(DV_EDITOR_PROGRAM, programs.file("dv_editor"));
    for (const char* name : {"DEEP_VEIN", "dv_solve"}) {
      programs.write(name, kStandIn);
      chmod(programs.file(name).c_str(), 0755);
    }
    const std::string log = programs.file("log");
    const pid_t editor =
        start({programs.file("dv_editor")},
              {"DISPLAY=" + server.display(), "QT_QPA_PLATFORM=xcb", "TMPDIR=" + temp.path()}, log);
    ASSERT_GT(editor, 0);
    // The key is sent again until the program is seen started: a key that reaches the window
    // before the toolkit has taken it as the active window is not a shortcut yet, and xdotool
    // cannot focus a window that is not yet viewable (BadMatch). Each such failure is one
    // more attempt; the deadline is for a machine that is busy with other work.
    const std::string pid_file = programs.file(std::string(c.program) + ".pid");
    bool started = false;
    int attempts = 0;
    for (const auto t0 = SteadyClock::now(); !started && SteadyClock::now() - t0 < 120s;) {
      ASSERT_EQ(waitpid(editor, nullptr, WNOHANG), 0) << "the editor ended\n"
                                                      << programs.read("log");
      ++attempts;
      const pid_t keys = start({"xdotool", "search", "--sync", "--name", "DEEP VEIN - EDITOR",
                                "windowfocus", "--sync", "key", c.key},
                               {"DISPLAY=" + server.display()}, log);
      ASSERT_GT(keys, 0);
      waitFor(keys, 30s);
      started = waitForFile(pid_file, 2s);
    }
    ASSERT_TRUE(started) << c.program << " never seen started after " << attempts << " attempts\n"
                         << programs.read("log");
    const pid_t child = std::stoi(programs.read(std::string(c.program) + ".pid"));
    const std::string args = programs.read(std::string(c.program) + ".args");
    const std::size_t from = args.find(temp.path() + "/");
    ASSERT_NE(from, std::string::npos) << args;
    const std::string track = args.substr(from, args.find(".trk", from) + 4 - from);
    const std::string scratch = std::filesystem::path(track).parent_path().string();
    ASSERT_EQ(std::filesystem::path(scratch).parent_path().string(), temp.path()) << args;
    ASSERT_TRUE(std::filesystem::is_directory(scratch));

    ASSERT_EQ(kill(editor, c.signal), 0);
    const int status = waitFor(editor, 30s);
    ASSERT_NE(status, -1) << "the editor is still running";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << "status " << status;
    EXPECT_TRUE(processGone(child)) << c.program << " is still running";
    EXPECT_FALSE(std::filesystem::exists(scratch));
    EXPECT_TRUE(scratchFoldersIn(temp.path()).empty());
    if (!processGone(child)) kill(child, SIGKILL);
  }
}

}  // namespace
}  // namespace dv
