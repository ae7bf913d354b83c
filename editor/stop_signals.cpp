/*
 * Carries SIGTERM, SIGINT and SIGHUP into the event loop. The handler writes the signal number
 * through write_fd to one end of a socket pair. A QSocketNotifier on the other end runs
 * readPending, which emits received() once per byte. The destructor restores the earlier actions
 * before it closes the pair.
 */
#include "stop_signals.hpp"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <cstdlib>

namespace dv {

namespace {

constexpr int kSignals[3] = {SIGTERM, SIGINT, SIGHUP};

volatile std::sig_atomic_t write_fd = -1;

// Async-signal-safe: one write, errno kept. A full socket drops the byte; one already
// waiting is enough for the loop to end.
extern "C" void onStopSignal(int signal) {
  const int saved = errno;
  const char byte = static_cast<char>(signal);
  if (write_fd >= 0) {
    const ssize_t written = ::write(write_fd, &byte, 1);
    static_cast<void>(written);
  }
  errno = saved;
}

}  // namespace

StopSignals::StopSignals(QObject* parent) : QObject(parent) {
  // Non-blocking, so the handler never stalls and readPending stops at an empty socket.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds_) != 0) {
    fds_[0] = fds_[1] = -1;
    return;
  }
  write_fd = fds_[1];
  struct sigaction action = {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &action, &previous_[i]);
  notifier_ = new QSocketNotifier(fds_[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &StopSignals::readPending);
}

StopSignals::~StopSignals() {
  if (fds_[0] < 0) return;
  for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &previous_[i], nullptr);
  write_fd = -1;
  delete notifier_;
  ::close(fds_[0]);
  ::close(fds_[1]);
}

void StopSignals::readPending() {
  char byte = 0;
  while (::read(fds_[0], &byte, 1) == 1) emit received(static_cast<unsigned char>(byte));
}

void StopSignals::endBy(int signal) {
  struct sigaction action = {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  // Without the default action back, raise would only run onStopSignal again.
  sigaction(signal, &action, nullptr);
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, signal);
  sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
  ::raise(signal);
  // Reached only if the signal did not end the process; 128 + signal is how shells report a death
  // by signal.
  std::_Exit(128 + signal);
}

}  // namespace dv
