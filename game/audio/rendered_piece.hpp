#pragma once
// One piece of music as samples: interleaved signed 16-bit stereo frames at the device's rate,
// filled from the start by the render worker (from the synthesizer or the cache) while the
// audio thread may already play the frames before `ready()`.
//
// Threads. The worker writes frames at and after ready() and then publishes them; the audio
// thread reads only frames before ready() and never waits; the user-interface thread may wait
// (bounded) until enough frames are ready. The buffer is allotted whole but untouched, so only
// the frames written take memory.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

namespace dv {

class RenderedPiece {
 public:
  // `end_frame`: the file's length in frames; `capacity`: the frames the buffer holds (the
  // piece, the release of its last notes, bounded by the render limits).
  RenderedPiece(std::int64_t end_frame, std::int64_t capacity)
      : end_frame_(end_frame),
        capacity_(capacity),
        samples_(new std::int16_t[static_cast<std::size_t>(capacity) * 2]) {}

  std::int64_t endFrame() const { return end_frame_; }
  std::int64_t capacity() const { return capacity_; }

  // The worker's side.
  std::int16_t* frames() { return samples_.get(); }
  // Frames [0, n) are written and may be played.
  void publish(std::int64_t n) {
    ready_.store(std::min(n, capacity_), std::memory_order_release);
    std::lock_guard lock(wait_mutex_);
    wait_.notify_all();
  }
  // No more frames will come: what lies after ready() is silence.
  void finish() {
    finished_.store(true, std::memory_order_release);
    std::lock_guard lock(wait_mutex_);
    wait_.notify_all();
  }
  // Set by the engine that no longer wants the piece; the worker stops at its next block.
  bool cancelled() const { return cancelled_.load(std::memory_order_relaxed); }

  // Any thread.
  std::int64_t ready() const { return ready_.load(std::memory_order_acquire); }
  bool finished() const { return finished_.load(std::memory_order_acquire); }
  const std::int16_t* frames() const { return samples_.get(); }
  void cancel() { cancelled_.store(true, std::memory_order_relaxed); }

  // The user-interface thread's: waits until `n` frames are ready or the piece is finished,
  // for at most `limit`. True when they are.
  bool waitFor(std::int64_t n, std::chrono::milliseconds limit) {
    n = std::min(n, capacity_);
    std::unique_lock lock(wait_mutex_);
    return wait_.wait_for(lock, limit, [&] { return ready() >= n || finished(); });
  }

 private:
  const std::int64_t end_frame_;
  const std::int64_t capacity_;
  std::unique_ptr<std::int16_t[]> samples_;
  std::atomic<std::int64_t> ready_{0};
  std::atomic<bool> finished_{false};
  std::atomic<bool> cancelled_{false};
  std::mutex wait_mutex_;
  std::condition_variable wait_;
};

}  // namespace dv
