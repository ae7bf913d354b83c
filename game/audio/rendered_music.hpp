#pragma once
// The music engine: MIDI files rendered once to samples on a worker thread (or read back from
// the per-user cache) and played from memory inside SDL_mixer's music hook, so music and
// effects share the one audio device SDL_mixer has open.
//
// Threads. The media engines (open, run, pause, stop, position) are called on the
// user-interface thread: open reads and parses the file there, then hands the piece to the
// worker, which fills it from the cache or the synthesizer. mix() runs on SDL's audio thread:
// it only copies samples that are ready and never waits. What it shares with the
// user-interface thread, per channel, is a small command block (the piece, running, a pending
// seek and the published position) under one mutex that mix() only tries to take: when it is
// held, the channel plays on as before for that block. A play or seek waits (at most
// kStartWait) until the renderer is a lead ahead of the new position; should the audio thread
// catch up with an unfinished render after all, the channel is silent and holds its position
// until the samples are there.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "audio/media_engine.hpp"
#include "audio/midi_song.hpp"
#include "audio/piece_cache.hpp"
#include "audio/piece_render.hpp"
#include "audio/rendered_piece.hpp"

namespace dv {

class RenderedMusic : public MediaEngineFactory {
 public:
  // Output of `rate` frames a second in `channels` interleaved signed 16-bit samples, pieces
  // rendered with `sound_font` and kept in `cache_folder` ("" for none). Loads nothing yet.
  RenderedMusic(std::string sound_font, int rate, int channels, std::string cache_folder);
  ~RenderedMusic() override;
  RenderedMusic(const RenderedMusic&) = delete;
  RenderedMusic& operator=(const RenderedMusic&) = delete;

  // Plays through SDL_mixer's music hook until destroyed. SDL_mixer must be open with signed
  // 16-bit samples at this engine's rate and channel count.
  void hookMusic();

  std::unique_ptr<MediaEngine> newMediaEngine(int channel) override;
  // Hands the piece to the worker now, behind what it has to do: its samples go to the
  // cache, and an open of the same piece while it renders takes them over instead of
  // rendering it again. Nothing without a sound font to key the cache by, for a piece the
  // cache holds, or for a file that cannot be read or played.
  void prepare(const std::string& path) override;

  // Fills `stream` (len bytes of interleaved signed 16-bit frames) with the music of both
  // channels. The audio thread's entry; tests and benchmarks call it directly.
  void mix(std::uint8_t* stream, int len);

  int rate() const { return rate_; }
  // Waits until the worker has finished every piece handed to it.
  void waitIdle();

 private:
  friend class RenderedEngine;
  struct Job {
    std::shared_ptr<RenderedPiece> piece;
    std::shared_ptr<const MidiSong> song;
    PieceKey key;
  };
  struct Slot {
    // Shared with the audio thread, under mutex_.
    std::shared_ptr<RenderedPiece> piece;
    double length = 0;  // the piece's length in seconds: where the position stands at its end
    std::uint64_t gen = 0;
    bool running = false;
    bool seek_pending = false;
    std::int64_t seek_to = 0;
    double position = 0;
    // A piece the audio thread let go of; dropped by the user-interface thread, so a buffer
    // is never freed on the audio thread.
    std::shared_ptr<RenderedPiece> retired;
    // The audio thread's own.
    std::shared_ptr<RenderedPiece> cur;
    double cur_length = 0;
    std::uint64_t cur_gen = 0;
    bool cur_running = false;
    std::int64_t read = 0;
  };

  static void hook(void* self, std::uint8_t* stream, int len);
  void submit(Job job);
  // The piece of `key` still being prepared, no longer kept as prepared; null when there is
  // none (never prepared, or rendered and let go).
  std::shared_ptr<RenderedPiece> takePrepared(const PieceKey& key);
  void work();
  void process(const Job& job);
  // Adds the slot's next `frames` frames to `out`; `first`: out holds nothing yet.
  void play(Slot& s, std::int16_t* out, int frames, bool first);

  std::string font_;
  int rate_;
  int channels_;
  std::optional<FontStamp> font_stamp_;
  std::string settings_;
  // Pieces being prepared (user-interface thread only). Only the worker holds them: once
  // rendered and cached they are let go, so no prepared piece waits in memory for its open,
  // which reads it from the cache; an open before that takes the piece over.
  std::vector<std::pair<PieceKey, std::weak_ptr<RenderedPiece>>> prepared_;
  bool hooked_ = false;
  std::mutex mutex_;
  Slot slots_[2];

  // The worker's queue.
  std::mutex jobs_mutex_;
  std::condition_variable jobs_cv_;
  std::deque<Job> jobs_;
  std::shared_ptr<RenderedPiece> working_;  // the piece being filled
  bool stopping_ = false;
  std::atomic<bool> stop_writes_{false};  // set with stopping_: a cache write in progress ends
  // The worker's own.
  PieceCache cache_;  // prepare() only asks it whether it holds a piece
  std::unique_ptr<PieceRenderer> renderer_;
  std::thread worker_;
};

}  // namespace dv
