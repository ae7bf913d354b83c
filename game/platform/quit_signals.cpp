#include "platform/quit_signals.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/wake_up.hpp"
#include "posix/file_io.hpp"

namespace dv {
namespace {

constexpr char kSignalled = 1;
constexpr char kStop = 0;

// The pipe's write end for the handler (one QuitSignals at a time).
std::atomic<int> g_write_end{-1};

// Only async-signal-safe calls here. The write end never blocks: when the pipe is full, a
// quit request is already on its way.
void onQuitSignal(int) {
  const int saved = errno;
  const char b = kSignalled;
  [[maybe_unused]] auto n = write(g_write_end.load(), &b, 1);
  errno = saved;
}

}  // namespace

QuitSignals::QuitSignals() {
  if (pipe2(pipe_, O_CLOEXEC) != 0) {
    throw std::system_error(errno, std::generic_category(), "quit signals: pipe");
  }
  fcntl(pipe_[1], F_SETFL, fcntl(pipe_[1], F_GETFL) | O_NONBLOCK);
  g_write_end = pipe_[1];

  // The thread takes none of the signals itself; it only turns the handler's bytes into
  // events.
  sigset_t all, old;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &old);
  waker_ = std::thread([read_end = pipe_[0]] {
    char bytes[64];
    for (;;) {
      const ssize_t n = readSome(read_end, bytes, sizeof bytes);
      if (n <= 0 || std::memchr(bytes, kStop, static_cast<std::size_t>(n))) return;
      // Signals that come together make one request, as one that is still queued does.
      if (!SDL_HasEvent(SDL_QUIT)) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
      }
      wakeMainThread();
    }
  });
  pthread_sigmask(SIG_SETMASK, &old, nullptr);

  for (const int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
    struct sigaction now {};
    if (sigaction(sig, nullptr, &now) != 0 || now.sa_handler != SIG_DFL) continue;
    struct sigaction ours {};
    ours.sa_handler = onQuitSignal;
    sigemptyset(&ours.sa_mask);
    ours.sa_flags = SA_RESTART;
    if (sigaction(sig, &ours, nullptr) == 0) taken_.push_back(sig);
  }
}

QuitSignals::~QuitSignals() {
  for (const int sig : taken_) signal(sig, SIG_DFL);
  // The write end may be full of requests the thread has not read yet: wait until it can
  // take the stop.
  fcntl(pipe_[1], F_SETFL, fcntl(pipe_[1], F_GETFL) & ~O_NONBLOCK);
  const char stop = kStop;
  writeAll(pipe_[1], &stop, 1);
  waker_.join();
  g_write_end = -1;
  close(pipe_[0]);
  close(pipe_[1]);
}

}  // namespace dv
