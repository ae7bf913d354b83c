/*
 * Counts a piece's position without sound: base_ plus the clock's elapsed milliseconds while
 * running, capped at the file's length. run, hold and setPosition each restart the count from the
 * current position.
 */
#include "audio/silent_engine.hpp"

#include <algorithm>

#include "audio/midi_song.hpp"

namespace dv {

void SilentMediaEngine::open(const std::string& path) {
  length_ = loadMidiFile(path).length;
  opened_ = true;
  base_ = 0;
}

void SilentMediaEngine::run() {
  if (!opened_ || running_) return;
  since_ms_ = clock_.now();
  running_ = true;
}

void SilentMediaEngine::hold() {
  base_ = position();
  running_ = false;
}

double SilentMediaEngine::position() const {
  if (!opened_) return 0;
  double p = base_;
  if (running_) p += static_cast<double>(clock_.now() - since_ms_) / 1000.0;
  return std::min(p, length_);
}

// Restarting since_ms_ makes the elapsed time count from the new position.
void SilentMediaEngine::setPosition(double seconds) {
  if (!opened_) return;
  base_ = std::clamp(seconds, 0.0, length_);
  since_ms_ = clock_.now();
}

}  // namespace dv
