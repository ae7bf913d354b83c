#include "platform/compositor_link.hpp"

#include <poll.h>
#include <signal.h>
#include <unistd.h>
#include <wayland-client.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "startup/program_name.hpp"

namespace dv {

struct CompositorLink::State {
  wl_display* display = nullptr;
  wl_registry* registry = nullptr;
  bool seat = false;
  int wake[2] = {-1, -1};  // written to stop the watcher
  std::thread watcher;
};

namespace {

void onGlobal(void* seat, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
  if (std::strcmp(interface, "wl_seat") == 0) *static_cast<bool*>(seat) = true;
}
void onGlobalRemove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener kRegistryListener{onGlobal, onGlobalRemove};

void onDone(void* data, wl_callback*, std::uint32_t) {
  *static_cast<bool*>(data) = true;
}
const wl_callback_listener kSyncListener{onDone};

// wl_display_roundtrip with a time limit: a compositor that accepted the connection and
// stopped answering (a stopped process) would keep the plain one waiting forever.
bool roundtrip(wl_display* display, int timeout_ms) {
  bool answered = false;
  wl_callback* sync = wl_display_sync(display);
  wl_callback_add_listener(sync, &kSyncListener, &answered);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  bool broken = false;
  while (!answered && !broken) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    if (wl_display_prepare_read(display) != 0) {
      broken = wl_display_dispatch_pending(display) < 0;
      continue;
    }
    if (wl_display_flush(display) < 0 && errno != EAGAIN) {
      wl_display_cancel_read(display);
      broken = true;
      continue;
    }
    pollfd p{wl_display_get_fd(display), POLLIN, 0};
    if (poll(&p, 1, int(left.count())) <= 0) {
      wl_display_cancel_read(display);
      continue;
    }
    broken = wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0;
  }
  wl_callback_destroy(sync);
  return answered;
}

// The watcher thread and the main thread (endIfLost) may both find the compositor gone at
// the same moment: the first of them says so and ends the process; the other waits for that.
[[noreturn]] void connectionLost() {
  static std::atomic_flag ending = ATOMIC_FLAG_INIT;
  if (ending.test_and_set()) {
    for (;;) pause();
  }
  sayFromAnyThread("the display connection was lost\n");
  _exit(1);
}

bool hungUp(int fd) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR)) != 0;
}

}  // namespace

CompositorLink::CompositorLink(int timeout_ms) : state_(std::make_unique<State>()) {
  // A compositor handed over as an open socket can be connected to only once: that
  // connection is SDL's.
  if (const char* socket = std::getenv("WAYLAND_SOCKET"); socket && *socket) {
    answer_ = Answer::Ready;
    return;
  }
  state_->display = wl_display_connect(nullptr);
  if (!state_->display) {
    answer_ = Answer::NoCompositor;
    return;
  }
  state_->registry = wl_display_get_registry(state_->display);
  wl_registry_add_listener(state_->registry, &kRegistryListener, &state_->seat);
  if (!roundtrip(state_->display, timeout_ms)) {
    answer_ = Answer::NoAnswer;
  } else {
    answer_ = state_->seat ? Answer::Ready : Answer::NoSeat;
  }
}

CompositorLink::~CompositorLink() {
  if (state_->watcher.joinable()) {
    const char stop = 1;
    [[maybe_unused]] auto n = write(state_->wake[1], &stop, 1);
    state_->watcher.join();
  }
  for (int fd : state_->wake) {
    if (fd >= 0) close(fd);
  }
  if (state_->registry) wl_registry_destroy(state_->registry);
  if (state_->display) wl_display_disconnect(state_->display);
}

std::string CompositorLink::why() const {
  switch (answer_) {
    case Answer::Ready:
      return {};
    case Answer::NoCompositor:
      return "no Wayland compositor to connect to";
    case Answer::NoAnswer:
      return "the Wayland compositor does not answer";
    case Answer::NoSeat:
      return "the Wayland compositor offers no seat (no keyboard or pointer)";
  }
  return {};
}

void CompositorLink::watch() {
  if (answer_ != Answer::Ready || !state_->display || state_->watcher.joinable()) return;
  if (pipe(state_->wake) != 0) return;
  State* s = state_.get();
  // The watcher takes none of the program's signals (see display_watch.cpp).
  sigset_t all, old;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &old);
  state_->watcher = std::thread([s] {
    pollfd p[2] = {{wl_display_get_fd(s->display), POLLIN, 0}, {s->wake[0], POLLIN, 0}};
    for (;;) {
      if (poll(p, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (p[1].revents) return;
      if (p[0].revents & (POLLHUP | POLLERR)) connectionLost();
      // This thread is the connection's only reader once watching has begun.
      if ((p[0].revents & POLLIN) && wl_display_dispatch(s->display) < 0) connectionLost();
    }
  });
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

void CompositorLink::endIfLost() const {
  if (state_->display && hungUp(wl_display_get_fd(state_->display))) connectionLost();
}

}  // namespace dv
