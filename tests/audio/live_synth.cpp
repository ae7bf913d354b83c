#include "live_synth.hpp"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "audio/media_errors.hpp"

namespace dv {
namespace {

constexpr int kBlock = 4096;       // frames rendered per synthesizer call at most
constexpr int kSongChannels = 16;  // MIDI channels of a file; the synthesizer has 64
constexpr int kDrumChannel = 9;

}  // namespace

// One loaded file on one channel of the mixer.
class SynthEngine : public MediaEngine {
 public:
  SynthEngine(LiveSynth& mixer, int index) : mixer_(mixer), slot_(mixer.slots_[index]) {}
  ~SynthEngine() override {
    std::lock_guard lock(mixer_.mutex_);
    slot_.song.reset();
    ++slot_.song_gen;
    slot_.running = false;
    slot_.seek_pending = false;
    slot_.hush = true;
    slot_.position = 0;
  }

  void open(const std::string& path) override {
    auto song = std::make_shared<const MidiSong>(loadMidiFile(path));
    {
      std::lock_guard render(slot_.render);
      mixer_.pinInstruments(slot_, *song);
    }
    length_ = song->length;
    std::lock_guard lock(mixer_.mutex_);
    slot_.song = std::move(song);
    ++slot_.song_gen;
    slot_.running = false;
    slot_.seek_pending = false;
    slot_.position = 0;
    opened_ = true;
  }
  void run() override {
    std::lock_guard lock(mixer_.mutex_);
    if (opened_) slot_.running = true;
  }
  void pause() override { hold(); }
  void stop() override { hold(); }
  double position() const override {
    std::lock_guard lock(mixer_.mutex_);
    return opened_ ? slot_.position : 0.0;
  }
  void setPosition(double seconds) override {
    if (!opened_) return;
    seconds = std::clamp(seconds, 0.0, length_);
    std::lock_guard lock(mixer_.mutex_);
    slot_.seek_pending = true;
    slot_.seek_to = seconds;
    slot_.position = seconds;
  }

 private:
  void hold() {
    std::lock_guard lock(mixer_.mutex_);
    if (!opened_) return;
    slot_.running = false;
    slot_.hush = true;
  }

  LiveSynth& mixer_;
  LiveSynth::Slot& slot_;
  bool opened_ = false;
  double length_ = 0;
};

LiveSynth::LiveSynth(const std::string& sound_font, int rate, int channels)
    : font_(sound_font), rate_(rate), channels_(channels) {
  // FluidSynth's chatter stays out of the game's stderr; its errors do not.
  fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
  fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
  fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
  settings_ = new_fluid_settings();
  if (!settings_) throw std::runtime_error("fluidsynth: no settings");
  fluid_settings_setnum(settings_, "synth.sample-rate", rate);
  fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 1);
  fluid_settings_setint(settings_, "synth.midi-channels", 64);
  fluid_settings_setint(settings_, "synth.polyphony", 96);
  // Chorus stays on: the font's instruments send much of their level through it, and without
  // it the music comes out about 12 dB quieter than FluidSynth's own player makes it.
  fluid_settings_setint(settings_, "synth.chorus.active", 1);
  fluid_settings_setint(settings_, "synth.cpu-cores", 1);
  // Music peaks near -5 dB, so an effect on top of it stays clear of clipping.
  fluid_settings_setnum(settings_, "synth.gain", 0.26);
  left_.resize(kBlock);
  right_.resize(kBlock);
  acc_.resize(2 * kBlock);
  try {
    std::lock_guard render(slots_[0].render);
    makeSynth(slots_[0]);  // proves the font loads
  } catch (...) {
    delete_fluid_settings(settings_);
    throw;
  }
}

LiveSynth::~LiveSynth() {
  for (Slot& s : slots_)
    if (s.synth) delete_fluid_synth(s.synth);
  delete_fluid_settings(settings_);
}

void LiveSynth::makeSynth(Slot& s) {
  fluid_synth_t* synth = new_fluid_synth(settings_);
  if (!synth) throw std::runtime_error("fluidsynth: cannot make a synthesizer");
  const int id = fluid_synth_sfload(synth, font_.c_str(), 1);
  if (id == FLUID_FAILED) {
    delete_fluid_synth(synth);
    throw std::runtime_error("fluidsynth: cannot load the sound font " + font_);
  }
  s.synth = synth;
  s.font_id = id;
  s.pinned.clear();
  s.next_pin = kSongChannels;
  // No channel holds an instrument until a song asks for one, so only the instruments of the
  // songs played stay loaded.
  const int channels = fluid_synth_count_midi_channels(synth);
  for (int ch = 0; ch < channels; ++ch) fluid_synth_unset_program(synth, ch);
}

std::unique_ptr<MediaEngine> LiveSynth::newMediaEngine(int channel) {
  const int index = channel == 2 ? 1 : 0;
  std::lock_guard render(slots_[index].render);
  if (!slots_[index].synth) makeSynth(slots_[index]);
  return std::make_unique<SynthEngine>(*this, index);
}

void LiveSynth::pinInstruments(Slot& s, const MidiSong& song) {
  const int channels = fluid_synth_count_midi_channels(s.synth);
  for (const int instrument : song.instruments) {
    const int b = instrument / 128, program = instrument % 128;
    if (s.pinned.count({b, program}) || s.next_pin >= channels) continue;
    // Selecting a preset on a channel loads its samples and keeps them while selected.
    if (fluid_synth_program_select(s.synth, s.next_pin, s.font_id, b, program) == FLUID_OK) {
      s.pinned.insert({b, program});
      ++s.next_pin;
    }
  }
}

// Every channel as the song starts it: controllers reset, and the instrument of its first note
// (already loaded), so no choice of the previous run or song lingers.
void LiveSynth::resetChannels(Slot& s) {
  fluid_synth_all_sounds_off(s.synth, -1);
  for (int ch = 0; ch < kSongChannels; ++ch) {
    fluid_synth_cc(s.synth, ch, 121, 0);  // reset all controllers
    fluid_synth_pitch_bend(s.synth, ch, 8192);
    fluid_synth_cc(s.synth, ch, 7, 100);
    fluid_synth_cc(s.synth, ch, 10, 64);
    const int instrument = s.cur ? s.cur->opening_instrument[ch] : -1;
    if (instrument < 0) continue;
    if (ch != kDrumChannel) fluid_synth_bank_select(s.synth, ch, instrument / 128);
    fluid_synth_program_change(s.synth, ch, instrument % 128);
  }
}

// Seeking: every setting a file made before `seconds` is made again, notes are not.
void LiveSynth::restoreState(Slot& s, double seconds) {
  resetChannels(s);
  const auto& events = s.cur->events;
  std::size_t i = 0;
  for (; i < events.size() && events[i].time < seconds; ++i) {
    const int kind = events[i].status >> 4;
    if (kind != 0x8 && kind != 0x9 && kind != 0xA) dispatch(s, events[i]);
  }
  s.cursor = i;
  s.frame = std::llround(seconds * rate_);
}

void LiveSynth::dispatch(Slot& s, const MidiEvent& e) {
  const int ch = e.status & 0x0F;
  switch (e.status >> 4) {
    case 0x8:
      fluid_synth_noteoff(s.synth, ch, e.data1);
      break;
    case 0x9:
      if (e.data2 == 0)
        fluid_synth_noteoff(s.synth, ch, e.data1);
      else
        fluid_synth_noteon(s.synth, ch, e.data1, e.data2);
      break;
    case 0xA:
      fluid_synth_key_pressure(s.synth, ch, e.data1, e.data2);
      break;
    case 0xB:
      fluid_synth_cc(s.synth, ch, e.data1, e.data2);
      break;
    case 0xC:
      fluid_synth_program_change(s.synth, ch, e.data1);
      break;
    case 0xD:
      fluid_synth_channel_pressure(s.synth, ch, e.data1);
      break;
    case 0xE:
      fluid_synth_pitch_bend(s.synth, ch, e.data1 | (e.data2 << 7));
      break;
  }
}

// Renders `frames` frames of the slot into acc_ (added), playing the file's events on time
// while running. At the end of the file the clock stands at its length.
void LiveSynth::renderSlot(Slot& s, bool running, int frames) {
  const auto& events = s.cur->events;
  const std::int64_t end = std::llround(s.cur->length * rate_);
  int done = 0;
  while (done < frames) {
    int chunk = std::min(frames - done, kBlock);
    if (running && s.frame < end) {
      while (s.cursor < events.size() &&
             static_cast<std::int64_t>(std::llround(events[s.cursor].time * rate_)) <= s.frame)
        dispatch(s, events[s.cursor++]);
      std::int64_t next = end;
      if (s.cursor < events.size())
        next = std::min<std::int64_t>(next, std::llround(events[s.cursor].time * rate_));
      chunk = static_cast<int>(std::min<std::int64_t>(chunk, next - s.frame));
      s.frame += chunk;
      if (s.frame >= end) {  // the last events (the final note-offs) sound too
        while (s.cursor < events.size()) dispatch(s, events[s.cursor++]);
      }
    }
    fluid_synth_write_float(s.synth, chunk, left_.data(), 0, 1, right_.data(), 0, 1);
    for (int i = 0; i < chunk; ++i) {
      acc_[2 * (done + i)] += left_[i];
      acc_[2 * (done + i) + 1] += right_[i];
    }
    done += chunk;
  }
}

void LiveSynth::mix(std::uint8_t* stream, int len) {
  auto* out = reinterpret_cast<std::int16_t*>(stream);
  const int total = len / static_cast<int>(sizeof(std::int16_t) * channels_);
  struct Take {
    std::shared_ptr<const MidiSong> song;
    std::uint64_t gen;
    bool running, seek, hush;
    double seek_to;
  } take[2] = {};
  // A channel whose synthesizer the user-interface thread is busy with stays silent this time.
  std::unique_lock<std::mutex> render[2];
  for (int i = 0; i < 2; ++i) render[i] = std::unique_lock(slots_[i].render, std::try_to_lock);
  {
    std::lock_guard lock(mutex_);
    for (int i = 0; i < 2; ++i) {
      if (!render[i]) continue;
      Slot& s = slots_[i];
      take[i].gen = s.song_gen;
      if (s.song_gen != s.cur_gen) take[i].song = s.song;
      take[i].running = s.running;
      take[i].seek = s.seek_pending;
      take[i].seek_to = s.seek_to;
      take[i].hush = s.hush;
      s.seek_pending = false;
      s.hush = false;
    }
  }
  for (int done = 0; done < total;) {
    const int frames = std::min(total - done, kBlock);
    std::fill(acc_.begin(), acc_.begin() + 2 * frames, 0.0f);
    for (int i = 0; i < 2; ++i) {
      Slot& s = slots_[i];
      if (!render[i] || !s.synth) continue;
      if (done == 0) {
        if (take[i].gen != s.cur_gen) {
          s.cur = std::move(take[i].song);
          s.cur_gen = take[i].gen;
          s.cursor = 0;
          s.frame = 0;
          resetChannels(s);
        } else if (take[i].hush) {
          fluid_synth_all_sounds_off(s.synth, -1);
        }
        if (take[i].seek && s.cur) restoreState(s, take[i].seek_to);
      }
      if (s.cur) renderSlot(s, take[i].running, frames);
    }
    std::int16_t* o = out + static_cast<std::ptrdiff_t>(done) * channels_;
    for (int f = 0; f < frames; ++f) {
      const float l = std::clamp(acc_[2 * f] * 32767.0f, -32768.0f, 32767.0f);
      const float r = std::clamp(acc_[2 * f + 1] * 32767.0f, -32768.0f, 32767.0f);
      if (channels_ == 1) {
        o[f] = static_cast<std::int16_t>((l + r) / 2);
      } else {
        o[f * channels_] = static_cast<std::int16_t>(l);
        o[f * channels_ + 1] = static_cast<std::int16_t>(r);
        for (int c = 2; c < channels_; ++c) o[f * channels_ + c] = 0;
      }
    }
    done += frames;
  }
  std::lock_guard lock(mutex_);
  for (int i = 0; i < 2; ++i) {
    Slot& s = slots_[i];
    if (render[i] && s.song_gen == s.cur_gen && !s.seek_pending && s.cur)
      s.position = std::min(static_cast<double>(s.frame) / rate_, s.cur->length);
  }
}

}  // namespace dv
