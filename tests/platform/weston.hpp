#pragma once
// A private Wayland compositor for one test: weston in a scratch runtime folder, ended by
// its PID. Headless it offers no seat (no keyboard, no pointer); nested in a private Xvfb it
// offers that X server's keyboard and pointer as its seat, so xdotool on the X display types
// into the compositor, and the X screen shows the compositor's output.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_folder.hpp"
#include "support/x_server.hpp"

namespace dv::test {

class Weston {
 public:
  enum class Seat { Absent, OfX };
  static constexpr int kWidth = 1280, kHeight = 720;

  explicit Weston(Seat seat) {
    chmod(runtime_.path().c_str(), 0700);
    // The desktop without its panel: a full-screen window is then all there is to see.
    runtime_.write("weston.ini", "[shell]\npanel-position=none\n");
    if (seat == Seat::OfX) {
      x_ = std::make_unique<XServer>("1280x720x24");
      // A client held for the whole test: the X server resets when its last client leaves.
      x_client_ = std::make_unique<XClient>(x_->display());
    }
    const std::string backend =
        seat == Seat::OfX ? "--backend=x11-backend.so" : "--backend=headless-backend.so";
    pid_ = fork();
    if (pid_ < 0) return;
    if (pid_ == 0) {
      const int log = open(runtime_.file("weston.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(log, 1);
      dup2(log, 2);
      setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
      unsetenv("WAYLAND_DISPLAY");
      unsetenv("WAYLAND_SOCKET");
      if (x_) {
        setenv("DISPLAY", x_->display().c_str(), 1);
      } else {
        unsetenv("DISPLAY");
      }
      const std::string config = "--config=" + runtime_.file("weston.ini");
      const std::string width = "--width=" + std::to_string(kWidth);
      const std::string height = "--height=" + std::to_string(kHeight);
      execlp("weston", "weston", backend.c_str(), "--socket=dv-weston", width.c_str(),
             height.c_str(), "--idle-time=0", "--use-pixman", config.c_str(),
             static_cast<char*>(nullptr));
      _exit(127);
    }
    // Ready once its socket is there and, nested, its output is on the X screen.
    const auto t0 = std::chrono::steady_clock::now();
    // The limit is for a machine busy with other work.
    while (std::chrono::steady_clock::now() - t0 < std::chrono::seconds(60)) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return;
      }
      if (std::filesystem::exists(runtime_.file("dv-weston")) &&
          (!x_client_ || x_client_->findViewable(kWidth, kHeight) != 0)) {
        ready_ = true;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  ~Weston() { stop(SIGTERM); }
  Weston(const Weston&) = delete;
  Weston& operator=(const Weston&) = delete;

  // False when weston cannot run here (not installed, or it did not come up).
  bool ready() const { return ready_; }
  // What weston said about itself.
  std::string log() const { return runtime_.read("weston.log"); }
  pid_t pid() const { return pid_; }
  // The environment of a client on this compositor only (no X display).
  std::vector<std::string> clientEnv() const {
    return {"XDG_RUNTIME_DIR=" + runtime_.path(), "WAYLAND_DISPLAY=dv-weston",
            "SDL_VIDEODRIVER=wayland"};
  }
  // The X server the nested compositor runs in (null when headless).
  const XServer* x() const { return x_.get(); }
  const XClient* xClient() const { return x_client_.get(); }

  void signal(int sig) const {
    if (pid_ > 0) kill(pid_, sig);
  }
  // Ends weston with `sig` and waits for it.
  void stop(int sig) {
    if (pid_ <= 0) return;
    kill(pid_, SIGCONT);
    kill(pid_, sig);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  TempFolder runtime_;
  std::unique_ptr<XServer> x_;
  std::unique_ptr<XClient> x_client_;
  pid_t pid_ = -1;
  bool ready_ = false;
};

}  // namespace dv::test
