#pragma once
// Termination signals as quit requests that wake the event loop at once.
//
// While a QuitSignals lives, each of SIGTERM, SIGINT, SIGHUP (the terminal closing, the
// session ending) and SIGQUIT that was still at its default action when it was made becomes
// one SDL_QUIT event. The signal handler only writes to a pipe; a thread of its own reads
// the pipe, pushes the event and wakes the main thread (wake_up.hpp), so a loop asleep in
// SDL's event wait or on the display wakes at once — the loop needs no wake-ups of its own
// to notice a signal. A signal the starter chose to ignore (nohup) stays ignored.
//
// Make it after SDL's event subsystem is up, with SDL's own signal handlers off
// (SDL_HINT_NO_SIGNAL_HANDLERS), and destroy it before SDL quits: the destructor gives the
// signals their default actions back and ends the thread.

#include <thread>
#include <vector>

namespace dv {

class QuitSignals {
 public:
  QuitSignals();
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

 private:
  int pipe_[2] = {-1, -1};
  std::vector<int> taken_;  // the signals whose handler is ours
  std::thread waker_;
};

}  // namespace dv
