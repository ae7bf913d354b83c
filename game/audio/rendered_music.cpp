/*
 * Plays MIDI pieces from memory through SDL_mixer's music hook. Each RenderedEngine binds one
 * channel's Slot: open parses the file, takes a piece the worker is already preparing or makes a
 * new one, publishes it in the slot and queues it for the worker, which fills it from the cache or
 * the renderer and caches only whole renders. mix() on the audio thread only tries the slot mutex,
 * adopts a new piece when gen differs from cur_gen, applies a pending seek, adds ready frames and
 * publishes positions. A piece the audio thread lets go of waits in retired until the
 * user-interface thread frees it.
 */
#include "audio/rendered_music.hpp"

#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <exception>
#include <thread>
#include <utility>

#include "audio/media_errors.hpp"

namespace dv {
namespace {

// How far ahead of a new play position the renderer must be before play or a seek returns,
// and how long they wait for it at most.
constexpr double kLeadSeconds = 0.5;
// The cache holds two of the longest pieces at the highest usual device rate.
static_assert(kCacheBudgetBytes >=
              2 * (64 + static_cast<std::uint64_t>(kMaxRenderedSeconds) * 48000 * 4));
constexpr std::chrono::milliseconds kStartWait{2000};
// How long dropping a piece waits for the audio thread to let go of it (a few blocks).
constexpr std::chrono::milliseconds kReleaseWait{100};

// Both operands are promoted to int, so a sum of two samples cannot overflow before the clamp:
// 30000 + 10000 gives 40000, stored as 32767.
std::int16_t saturate(int v) {
  return static_cast<std::int16_t>(std::clamp(v, -32768, 32767));
}

}  // namespace

// One loaded file on one channel.
class RenderedEngine : public MediaEngine {
 public:
  // The engine keeps references into `music`, which must outlive it.
  RenderedEngine(RenderedMusic& music, int index) : music_(music), slot_(music.slots_[index]) {}
  // Bumping gen makes the audio thread drop its piece at its next locked block; cancel stops the
  // worker on it. When hooked, this polls every 2 ms for at most kReleaseWait until cur_gen
  // catches up, then takes retired so the buffer is freed on this thread.
  ~RenderedEngine() override {
    std::shared_ptr<RenderedPiece> drop, retired;
    {
      std::lock_guard lock(music_.mutex_);
      drop = std::move(slot_.piece);
      retired = std::move(slot_.retired);
      ++slot_.gen;
      slot_.running = false;
      slot_.seek_pending = false;
      slot_.position = 0;
    }
    // An empty slot had nothing opened: nothing to cancel or wait for.
    if (!drop) return;
    drop->cancel();
    // The audio thread lets go of the piece at its next block; it is freed here, before the
    // next piece takes memory.
    if (!music_.hooked_) return;
    const auto until = std::chrono::steady_clock::now() + kReleaseWait;
    for (;;) {
      {
        std::lock_guard lock(music_.mutex_);
        // The audio thread has adopted the new generation, so the old piece, if it held one, now
        // sits in retired.
        if (slot_.cur_gen == slot_.gen) {
          retired = std::move(slot_.retired);
          return;
        }
      }
      if (std::chrono::steady_clock::now() > until) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  // Reading and parsing happen here, on the user-interface thread; an unparsable file throws
  // before the slot changes. Without a font stamp the key stays default and takePrepared returns
  // null.
  void open(const std::string& path) override {
    auto song = std::make_shared<MidiSong>();
    PieceKey key;
    {
      const std::vector<std::uint8_t> bytes = loadMidiBytes(path);
      auto parsed = parseMidi(bytes);
      if (!parsed) throw mediaNotPlayable(path);
      *song = std::move(*parsed);
      if (music_.font_stamp_)
        key = pieceKey(bytes, *music_.font_stamp_, music_.rate_, music_.settings_);
    }
    const double length = song->length;
    std::shared_ptr<RenderedPiece> piece = music_.takePrepared(key);
    const bool prepared = piece != nullptr;
    if (!prepared) {
      piece = std::make_shared<RenderedPiece>(endFrameOf(length, music_.rate_),
                                              capacityOf(length, music_.rate_));
    }
    std::shared_ptr<RenderedPiece> drop, retired;
    {
      std::lock_guard lock(music_.mutex_);
      drop = std::exchange(slot_.piece, piece);
      slot_.length = length;
      retired = std::move(slot_.retired);
      ++slot_.gen;
      slot_.running = false;
      slot_.seek_pending = false;
      slot_.position = 0;
    }
    if (drop) drop->cancel();
    piece_ = piece;
    length_ = length;
    // The job is queued only after the slot holds the piece. A prepared piece is already queued or
    // being filled.
    if (!prepared) music_.submit({std::move(piece), std::move(song), key});
  }
  // Starts from a pending seek's frame, or else the published position in frames: 2.5 s at 44100
  // Hz gives 110250.
  void run() override {
    if (!piece_) return;
    std::int64_t from;
    {
      std::lock_guard lock(music_.mutex_);
      slot_.running = true;
      from = slot_.seek_pending ? slot_.seek_to : std::llround(slot_.position * music_.rate_);
    }
    awaitLead(from);
  }
  void pause() override { hold(); }
  void stop() override { hold(); }
  // The position is the one mix() last published, or the one setPosition wrote.
  double position() const override {
    std::lock_guard lock(music_.mutex_);
    return piece_ ? slot_.position : 0.0;
  }
  // The new position is published at once; mix() leaves it alone until it has applied the seek, so
  // reads in between see the target.
  void setPosition(double seconds) override {
    if (!piece_) return;
    seconds = std::clamp(seconds, 0.0, length_);
    const std::int64_t frame = std::llround(seconds * music_.rate_);
    {
      std::lock_guard lock(music_.mutex_);
      slot_.seek_pending = true;
      slot_.seek_to = frame;
      slot_.position = seconds;
    }
    awaitLead(frame);
  }

 private:
  // mix() stops playing the slot at its next locked block; its read frame stays where it was.
  void hold() {
    if (!piece_) return;
    std::lock_guard lock(music_.mutex_);
    slot_.running = false;
  }
  // At 48000 Hz the lead is 24000 frames, so a seek to 10 s waits for 504000 frames ready or the
  // piece finished, at most 2 s. The result is ignored: if the render is still behind, mix() holds
  // the position.
  void awaitLead(std::int64_t frame) {
    piece_->waitFor(frame + std::llround(kLeadSeconds * music_.rate_), kStartWait);
  }

  RenderedMusic& music_;
  RenderedMusic::Slot& slot_;
  std::shared_ptr<RenderedPiece> piece_;  // empty until a file opened
  double length_ = 0;
};

// Without a font stamp the cache gets no folder. worker_ is the last member, so the thread starts
// only once everything work() uses is built.
RenderedMusic::RenderedMusic(std::string sound_font, int rate, int channels,
                             std::string cache_folder)
    : font_(std::move(sound_font)),
      rate_(rate),
      channels_(channels),
      font_stamp_(stampFont(font_)),
      settings_(PieceRenderer::settingsText()),
      cache_(font_stamp_ ? std::move(cache_folder) : std::string()),
      renderer_(std::make_unique<PieceRenderer>(font_, rate)) {
  worker_ = std::thread([this] { work(); });
}

// The hook goes first so mix() no longer reads the slots. Queued pieces are cancelled and dropped
// unfinished; the piece being filled stops at its next block, and stop_writes_ ends a cache write,
// so join returns soon.
RenderedMusic::~RenderedMusic() {
  // Once Mix_HookMusic returns, the hook is not running and will not run again.
  if (hooked_) Mix_HookMusic(nullptr, nullptr);
  {
    std::lock_guard lock(jobs_mutex_);
    stopping_ = true;
    stop_writes_ = true;
    for (Job& j : jobs_) j.piece->cancel();
    if (working_) working_->cancel();
  }
  jobs_cv_.notify_all();
  worker_.join();
}

void RenderedMusic::hookMusic() {
  Mix_HookMusic(&RenderedMusic::hook, this);
  // Set only after the hook is installed; engine destructors wait for the audio thread only when
  // this is true.
  hooked_ = true;
}

void RenderedMusic::hook(void* self, std::uint8_t* stream, int len) {
  static_cast<RenderedMusic*>(self)->mix(stream, len);
}

std::unique_ptr<MediaEngine> RenderedMusic::newMediaEngine(int channel) {
  // Channel 2 takes the second slot; any other number takes the first.
  return std::make_unique<RenderedEngine>(*this, channel == 2 ? 1 : 0);
}

// Every failure returns silently. Entries whose piece has expired (filled and let go) are pruned
// first, so the same file can be prepared again later; the entry holds only a weak pointer, so the
// piece lives as long as the queue, the worker or an engine holds it.
void RenderedMusic::prepare(const std::string& path) {
  if (!font_stamp_) return;
  auto song = std::make_shared<MidiSong>();
  PieceKey key;
  try {
    const std::vector<std::uint8_t> bytes = loadMidiBytes(path);
    auto parsed = parseMidi(bytes);
    if (!parsed) return;
    *song = std::move(*parsed);
    key = pieceKey(bytes, *font_stamp_, rate_, settings_);
  } catch (const std::exception&) {
    return;  // its open says why
  }
  std::erase_if(prepared_, [](const auto& p) { return p.second.expired(); });
  for (const auto& [k, piece] : prepared_) {
    if (k == key) return;
  }
  const std::int64_t end = endFrameOf(song->length, rate_);
  const std::int64_t capacity = capacityOf(song->length, rate_);
  // A cached piece is read at its open, as on any later run: nothing to hold meanwhile.
  if (cache_.holds(key, rate_, end, capacity)) return;
  auto piece = std::make_shared<RenderedPiece>(end, capacity);
  prepared_.emplace_back(key, piece);
  submit({std::move(piece), std::move(song), key});
}

// The entry is removed even when its piece has already expired; then null is returned and the open
// renders or loads the piece itself.
std::shared_ptr<RenderedPiece> RenderedMusic::takePrepared(const PieceKey& key) {
  if (!font_stamp_) return nullptr;
  for (auto it = prepared_.begin(); it != prepared_.end(); ++it) {
    if (it->first == key) {
      std::shared_ptr<RenderedPiece> piece = it->second.lock();
      prepared_.erase(it);
      return piece;
    }
  }
  return nullptr;
}

void RenderedMusic::submit(Job job) {
  {
    std::lock_guard lock(jobs_mutex_);
    jobs_.push_back(std::move(job));
  }
  jobs_cv_.notify_all();
}

// Wakes on the notify_all after each job and re-checks both the queue and working_.
void RenderedMusic::waitIdle() {
  std::unique_lock lock(jobs_mutex_);
  jobs_cv_.wait(lock, [&] { return jobs_.empty() && !working_; });
}

// stopping_ is checked before the queue, so jobs still queued at destruction are never run.
// working_ is set under the lock so the destructor can cancel the piece in hand.
void RenderedMusic::work() {
  cache_.tidy();
  for (;;) {
    Job job;
    {
      std::unique_lock lock(jobs_mutex_);
      jobs_cv_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
      working_ = job.piece;
    }
    // A cancelled piece is finished unrendered so any waitFor on it returns at once.
    if (job.piece->cancelled())
      job.piece->finish();
    else
      process(job);
    {
      std::lock_guard lock(jobs_mutex_);
      working_.reset();
    }
    jobs_cv_.notify_all();
  }
}

// A cache hit returns at once. Only a whole render is stored, with ready() as its frame count;
// cut, cancelled or fontless renders are never cached.
void RenderedMusic::process(const Job& job) {
  RenderedPiece& piece = *job.piece;
  if (font_stamp_ && cache_.load(job.key, rate_, piece)) return;
  const auto outcome = renderer_->render(*job.song, piece);
  if (outcome == PieceRenderer::Outcome::kWhole && font_stamp_)
    cache_.store(job.key, rate_, piece, piece.ready(), stop_writes_);
}

// ready and finished are read once per block. Frames beyond ready() are silence once the piece is
// finished and read still advances; otherwise the loop stops and read holds. With 1024 frames,
// read 1000 and ready 1500 unfinished: 500 frames are added and read stops at 1500.
void RenderedMusic::play(Slot& s, std::int16_t* out, int frames, bool first) {
  const RenderedPiece& piece = *s.cur;
  const std::int64_t ready = piece.ready();
  const bool finished = piece.finished();
  int f = 0;
  while (f < frames) {
    if (s.read < ready) {
      const int n = static_cast<int>(std::min<std::int64_t>(frames - f, ready - s.read));
      const std::int16_t* src = piece.frames() + 2 * s.read;
      std::int16_t* o = out + static_cast<std::ptrdiff_t>(f) * channels_;
      if (channels_ == 2 && first) {
        // A stereo frame is 2 samples of 2 bytes, so n frames take n * 4 bytes.
        std::memcpy(o, src, static_cast<std::size_t>(n) * 4);
      } else if (channels_ == 2) {
        for (int i = 0; i < 2 * n; ++i) o[i] = saturate(o[i] + src[i]);
      } else if (channels_ == 1) {
        // Mono output takes the average of left and right.
        for (int i = 0; i < n; ++i) o[i] = saturate(o[i] + (src[2 * i] + src[2 * i + 1]) / 2);
      } else {
        // With more than two channels only the first two of each output frame get the piece.
        for (int i = 0; i < n; ++i) {
          o[i * channels_] = saturate(o[i * channels_] + src[2 * i]);
          o[i * channels_ + 1] = saturate(o[i * channels_ + 1] + src[2 * i + 1]);
        }
      }
      s.read += n;
      f += n;
    } else if (finished) {  // silence after the last rendered frame, on the piece's clock
      s.read += frames - f;
      f = frames;
    } else {  // the renderer is behind: hold the position until its samples are there
      break;
    }
  }
}

// len bytes divided by 2 bytes times channels gives frames: 4096 bytes of stereo is 1024 frames.
// When the mutex is busy each slot plays its current state unchanged and no position is published.
void RenderedMusic::mix(std::uint8_t* stream, int len) {
  auto* out = reinterpret_cast<std::int16_t*>(stream);
  const int frames = len / static_cast<int>(sizeof(std::int16_t) * channels_);
  std::memset(stream, 0, static_cast<std::size_t>(len));
  std::unique_lock lock(mutex_, std::try_to_lock);
  bool first = true;
  for (Slot& s : slots_) {
    if (lock) {
      if (s.gen != s.cur_gen) {
        // The piece is kept for the user-interface thread to free unless retired is still
        // occupied.
        if (!s.retired) s.retired = std::move(s.cur);
        s.cur = s.piece;
        s.cur_length = s.length;
        s.cur_gen = s.gen;
        s.read = 0;
      }
      s.cur_running = s.running;
      if (s.seek_pending) {
        s.read = s.seek_to;
        s.seek_pending = false;
      }
    }
    if (!s.cur || !s.cur_running) continue;
    // The first channel copies into the silent block, the other adds to it.
    play(s, out, frames, first && channels_ == 2);
    first = false;
  }
  if (!lock) return;
  for (Slot& s : slots_) {
    // A slot with a pending seek keeps the position setPosition wrote. The clamp holds the
    // position at the length: read 480000 at 48000 Hz is 10 s, shown as 9.5 for a 9.5 s piece.
    if (s.cur && s.gen == s.cur_gen && !s.seek_pending)
      s.position = std::min(static_cast<double>(s.read) / rate_, s.cur_length);
  }
}

}  // namespace dv
