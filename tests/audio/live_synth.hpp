#pragma once
// The music engine: MIDI files played on FluidSynth synthesizers that render inside SDL_mixer's
// music hook, so music and effects share the one audio device SDL_mixer has open.
//
// Threads. The media engines (open, run, pause, stop, position) are called on the
// user-interface thread; mix() runs on SDL's audio thread (through Mix_HookMusic). They share,
// per channel, only a small command block (the song, running, a pending seek, a pending
// silence and the published position) under one mutex, which mix() holds twice per call just
// long enough to copy it in and out. The synthesizer, the event cursor and the sample clock
// belong to the audio thread, except while the user-interface thread makes a channel's
// synthesizer or loads the instruments of a new song into it: it does that holding the
// channel's render lock, which mix() only ever tries to take, leaving that channel silent
// for the block when it is held. Files are read and parsed on the user-interface thread
// before the song is handed over, so the audio thread never waits for the disk.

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

class SynthMixer : public MediaEngineFactory {
 public:
  // Output of `rate` frames a second with `channels` interleaved signed 16-bit samples.
  // Loads `sound_font` with dynamic sample loading; throws std::runtime_error when it cannot.
  SynthMixer(const std::string& sound_font, int rate, int channels);
  ~SynthMixer() override;
  SynthMixer(const SynthMixer&) = delete;
  SynthMixer& operator=(const SynthMixer&) = delete;

  // Renders into SDL_mixer's music hook until destroyed. SDL_mixer must be open with signed
  // 16-bit samples at this mixer's rate and channel count.
  void hookMusic();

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

  static void hook(void* self, std::uint8_t* stream, int len);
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
  bool hooked_ = false;
  std::mutex mutex_;
  Slot slots_[2];
  std::vector<float> left_, right_, acc_;  // audio thread: scratch of kBlock frames
};

}  // namespace dv
