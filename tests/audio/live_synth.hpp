#pragma once
// The music engine as it was before pieces were rendered ahead: FluidSynth synthesizers that
// render inside the audio callback. Kept as the reference the rendered engine is checked
// against, sample for sample; nothing in the game uses it.
//
// Threads: as the game's engine had them: the media engines on the calling thread, mix() as
// the audio thread would call it.

#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "audio/media_engine.hpp"
#include "audio/midi_song.hpp"

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;

namespace dv {

class LiveSynth : public MediaEngineFactory {
 public:
  // Output of `rate` frames a second with `channels` interleaved signed 16-bit samples.
  // Loads `sound_font` with dynamic sample loading; throws std::runtime_error when it cannot.
  LiveSynth(const std::string& sound_font, int rate, int channels);
  ~LiveSynth() override;
  LiveSynth(const LiveSynth&) = delete;
  LiveSynth& operator=(const LiveSynth&) = delete;

  std::unique_ptr<MediaEngine> newMediaEngine(int channel) override;

  // Fills `stream` (len bytes of interleaved signed 16-bit frames) with the music of both
  // channels. The audio thread's entry; benchmarks call it directly.
  void mix(std::uint8_t* stream, int len);

  int rate() const { return rate_; }

 private:
  friend class SynthEngine;
  struct Slot {
    // Held by mix() while it renders the channel and by the user-interface thread while it
    // makes the synthesizer or loads instruments into it.
    std::mutex render;
    // Made on the user-interface thread when the channel is first used.
    fluid_synth_t* synth = nullptr;
    int font_id = -1;
    std::set<std::pair<int, int>> pinned;  // (bank, program) kept loaded on a spare channel
    int next_pin = 16;
    // Shared with the audio thread, under mutex_.
    std::shared_ptr<const MidiSong> song;
    std::uint64_t song_gen = 0;
    bool running = false;
    bool seek_pending = false;
    double seek_to = 0;
    bool hush = false;
    double position = 0;
    // The audio thread's own.
    std::shared_ptr<const MidiSong> cur;
    std::uint64_t cur_gen = 0;
    std::size_t cursor = 0;
    std::int64_t frame = 0;
  };

  void makeSynth(Slot& s);
  // Keeps loaded every instrument `song` selects, so program changes never load samples.
  void pinInstruments(Slot& s, const MidiSong& song);
  void resetChannels(Slot& s);
  void restoreState(Slot& s, double seconds);
  void dispatch(Slot& s, const MidiEvent& e);
  void renderSlot(Slot& s, bool running, int frames);

  std::string font_;
  int rate_;
  int channels_;
  fluid_settings_t* settings_ = nullptr;
  std::mutex mutex_;
  Slot slots_[2];
  std::vector<float> left_, right_, acc_;  // audio thread: scratch of kBlock frames
};

}  // namespace dv
