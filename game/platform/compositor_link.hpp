#pragma once
// A connection of our own to the Wayland compositor, beside SDL's: it asks, before SDL
// starts on Wayland, whether the compositor answers and offers a seat (SDL's Wayland driver
// cannot start without one), and then watches for the compositor going away.

#include <memory>
#include <string>

namespace dv {

class CompositorLink {
 public:
  enum class Answer {
    Ready,         // it answered and offers a seat
    NoCompositor,  // nothing to connect to (no WAYLAND_DISPLAY socket)
    NoAnswer,      // connected, but no answer within the time given
    NoSeat,        // it answered without a seat: no keyboard or pointer to play with
  };

  // Connects to the compositor named by the environment and waits at most `timeout_ms` for
  // the list of its globals.
  explicit CompositorLink(int timeout_ms);
  ~CompositorLink();
  CompositorLink(const CompositorLink&) = delete;
  CompositorLink& operator=(const CompositorLink&) = delete;

  Answer answer() const { return answer_; }
  // Why the compositor cannot be played on, for a message (empty when Ready).
  std::string why() const;

  // From now on, when the compositor goes away the process ends at once with status 1 and
  // "<program>: the display connection was lost" on stderr, as it does on X; a watcher
  // thread sees it even while the program waits elsewhere. Only for a Ready link.
  void watch();
  // Ends the process as watch() does when the compositor has gone already: for the moment
  // SDL reports the broken connection as a quit request.
  void endIfLost() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
  Answer answer_ = Answer::NoCompositor;
};

}  // namespace dv
