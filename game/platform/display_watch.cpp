#include "platform/display_watch.hpp"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "startup/program_name.hpp"

namespace dv {
namespace {

// Never destroyed: the watcher may still wait on them while the process exits (a condition
// variable's destructor would wait for it).
struct Watch {
  std::atomic<bool> answered{false};
  std::mutex mutex;
  std::condition_variable changed;
};

Watch& watch() {
  static Watch* const w = new Watch;
  return *w;
}

}  // namespace

void limitDisplayWait(int seconds) {
  // The watcher takes none of the program's signals: they stay with the threads that handle
  // them (a signal delivered here would not wake the event loop).
  sigset_t all, old;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &old);
  std::thread([seconds, &w = watch()] {
    std::unique_lock lock(w.mutex);
    if (w.changed.wait_for(lock, std::chrono::seconds(seconds), [&w] { return w.answered.load(); }))
      return;
    const std::string message = std::string(programName()) + ": the display did not answer in " +
                                std::to_string(seconds) + " s\n";
    [[maybe_unused]] auto n = write(STDERR_FILENO, message.data(), message.size());
    // Whatever holds the display is stuck inside it: nothing of the program runs after this.
    _exit(1);
  }).detach();
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

void displayAnswered() {
  Watch& w = watch();
  if (w.answered.load(std::memory_order_relaxed)) return;
  {
    std::lock_guard lock(w.mutex);
    w.answered = true;
  }
  w.changed.notify_all();
}

}  // namespace dv
