#include "audio/piece_render.hpp"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "audio/midi_codes.hpp"

namespace dv {
namespace {

// The block grid of the audio callback the pieces were first heard through: events fall on
// the same frames and the final note-offs at the same block as they did live.
constexpr int kGrid = 1024;
constexpr int kPublishEvery = 4 * kGrid;

struct NumberSetting {
  const char* name;
  double value;
};
struct IntSetting {
  const char* name;
  int value;
};

constexpr NumberSetting kNumberSettings[] = {
    // Music peaks near -5 dB, so an effect on top of it stays clear of clipping.
    {"synth.gain", 0.26},
};
constexpr IntSetting kIntSettings[] = {
    {"synth.dynamic-sample-loading", 1},
    {"synth.midi-channels", 64},
    {"synth.polyphony", 96},
    // Chorus stays on: the font's instruments send much of their level through it, and
    // without it the music comes out about 12 dB quieter than FluidSynth's own player makes it.
    {"synth.chorus.active", 1},
    {"synth.cpu-cores", 1},
};

std::int64_t frameOf(double seconds, int rate) {
  return std::llround(seconds * rate);
}

// One piece's synthesizer, loaded with the font and the song's instruments.
class Synth {
 public:
  Synth(fluid_settings_t* settings, const std::string& font) : synth_(new_fluid_synth(settings)) {
    if (!synth_) throw std::runtime_error("fluidsynth: cannot make a synthesizer");
    font_id_ = fluid_synth_sfload(synth_, font.c_str(), 1);
    if (font_id_ == FLUID_FAILED) {
      delete_fluid_synth(synth_);
      throw std::runtime_error("fluidsynth: cannot load the sound font " + font);
    }
    // No channel holds an instrument until the song asks for one.
    const int channels = fluid_synth_count_midi_channels(synth_);
    for (int ch = 0; ch < channels; ++ch) fluid_synth_unset_program(synth_, ch);
  }
  ~Synth() { delete_fluid_synth(synth_); }
  Synth(const Synth&) = delete;
  Synth& operator=(const Synth&) = delete;

  // Keeps every instrument the song selects loaded on a spare channel, so a program change
  // never loads or drops samples mid-piece.
  void pinInstruments(const MidiSong& song) {
    const int channels = fluid_synth_count_midi_channels(synth_);
    int next = kMidiChannels;
    for (const int instrument : song.instruments) {
      if (next >= channels) break;
      if (fluid_synth_program_select(synth_, next, font_id_, instrument / 128, instrument % 128) ==
          FLUID_OK)
        ++next;
    }
  }

  // Every channel as the song starts it: controllers reset, and the instrument of its first
  // note.
  void resetChannels(const MidiSong& song) {
    fluid_synth_all_sounds_off(synth_, -1);
    for (int ch = 0; ch < kMidiChannels; ++ch) {
      fluid_synth_cc(synth_, ch, kCcResetAllControllers, 0);
      fluid_synth_pitch_bend(synth_, ch, kPitchBendCentre);
      fluid_synth_cc(synth_, ch, kCcVolume, kDefaultVolume);
      fluid_synth_cc(synth_, ch, kCcPan, kPanCentre);
      const int instrument = song.opening_instrument[ch];
      if (instrument < 0) continue;
      if (ch != kDrumChannel) fluid_synth_bank_select(synth_, ch, instrument / 128);
      fluid_synth_program_change(synth_, ch, instrument % 128);
    }
  }

  void dispatch(const MidiEvent& e) {
    const int ch = midiChannel(e.status);
    switch (midiKind(e.status)) {
      case MidiKind::kNoteOff:
        fluid_synth_noteoff(synth_, ch, e.data1);
        break;
      case MidiKind::kNoteOn:
        if (e.data2 == 0)
          fluid_synth_noteoff(synth_, ch, e.data1);
        else
          fluid_synth_noteon(synth_, ch, e.data1, e.data2);
        break;
      case MidiKind::kKeyPressure:
        fluid_synth_key_pressure(synth_, ch, e.data1, e.data2);
        break;
      case MidiKind::kController:
        fluid_synth_cc(synth_, ch, e.data1, e.data2);
        break;
      case MidiKind::kProgramChange:
        fluid_synth_program_change(synth_, ch, e.data1);
        break;
      case MidiKind::kChannelPressure:
        fluid_synth_channel_pressure(synth_, ch, e.data1);
        break;
      case MidiKind::kPitchBend:
        fluid_synth_pitch_bend(synth_, ch, e.data1 | (e.data2 << 7));
        break;
    }
  }

  // Renders `frames` (at most kGrid) into `out` as signed 16-bit stereo; true when all are 0.
  bool write(int frames, std::int16_t* out) {
    fluid_synth_write_float(synth_, frames, left_, 0, 1, right_, 0, 1);
    bool silent = true;
    for (int i = 0; i < frames; ++i) {
      const float l = std::clamp(left_[i] * 32767.0f, -32768.0f, 32767.0f);
      const float r = std::clamp(right_[i] * 32767.0f, -32768.0f, 32767.0f);
      out[2 * i] = static_cast<std::int16_t>(l);
      out[2 * i + 1] = static_cast<std::int16_t>(r);
      silent = silent && out[2 * i] == 0 && out[2 * i + 1] == 0;
    }
    return silent;
  }

 private:
  fluid_synth_t* synth_;
  int font_id_ = -1;
  float left_[kGrid];
  float right_[kGrid];
};

}  // namespace

std::int64_t endFrameOf(double length, int rate) {
  return frameOf(length, rate);
}

std::int64_t capacityOf(double length, int rate) {
  const std::int64_t most = frameOf(kMaxRenderedSeconds, rate);
  return std::min(endFrameOf(length, rate) + frameOf(kMaxReleaseSeconds, rate), most);
}

PieceRenderer::PieceRenderer(std::string sound_font, int rate)
    : font_(std::move(sound_font)), rate_(rate) {
  // FluidSynth's chatter stays out of the game's stderr; its errors do not.
  fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
  fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
  fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
  settings_ = new_fluid_settings();
  if (!settings_) throw std::runtime_error("fluidsynth: no settings");
  fluid_settings_setnum(settings_, "synth.sample-rate", rate);
  for (const auto& s : kNumberSettings) fluid_settings_setnum(settings_, s.name, s.value);
  for (const auto& s : kIntSettings) fluid_settings_setint(settings_, s.name, s.value);
}

PieceRenderer::~PieceRenderer() {
  delete_fluid_settings(settings_);
}

std::string PieceRenderer::settingsText() {
  std::string text = "fluidsynth ";
  text += fluid_version_str();
  char line[96];
  for (const auto& s : kNumberSettings) {
    std::snprintf(line, sizeof line, ";%s=%.17g", s.name, s.value);
    text += line;
  }
  for (const auto& s : kIntSettings) {
    std::snprintf(line, sizeof line, ";%s=%d", s.name, s.value);
    text += line;
  }
  return text;
}

PieceRenderer::Outcome PieceRenderer::render(const MidiSong& song, RenderedPiece& piece,
                                             std::chrono::steady_clock::duration budget) {
  struct Finish {
    RenderedPiece& piece;
    ~Finish() { piece.finish(); }
  } finish{piece};
  std::unique_ptr<Synth> synth;
  try {
    synth = std::make_unique<Synth>(settings_, font_);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "music silent: %s\n", e.what());
    return Outcome::kNoFont;
  }
  synth->pinInstruments(song);
  synth->resetChannels(song);

  const auto deadline = std::chrono::steady_clock::now() + budget;
  const auto& events = song.events;
  const std::int64_t end = piece.endFrame();
  const std::int64_t capacity = piece.capacity();
  std::int16_t* out = piece.frames();
  std::size_t cursor = 0;
  std::int64_t pos = 0;
  std::int64_t published = 0;
  while (pos < capacity) {
    std::int64_t chunk = std::min<std::int64_t>(kGrid - pos % kGrid, capacity - pos);
    if (pos < end) {
      while (cursor < events.size() && frameOf(events[cursor].time, rate_) <= pos)
        synth->dispatch(events[cursor++]);
      std::int64_t next = end;
      if (cursor < events.size()) next = std::min(next, frameOf(events[cursor].time, rate_));
      chunk = std::min(chunk, next - pos);
      if (pos + chunk >= end) {  // the last events (the final note-offs) sound too
        while (cursor < events.size()) synth->dispatch(events[cursor++]);
      }
    }
    const bool silent = synth->write(static_cast<int>(chunk), out + 2 * pos);
    pos += chunk;
    if (pos >= end && silent && pos % kGrid == 0) break;  // the release has died away
    if (pos - published >= kPublishEvery) {
      piece.publish(pos);
      published = pos;
      if (piece.cancelled()) return Outcome::kCancelled;
      if (std::chrono::steady_clock::now() > deadline) return Outcome::kCut;
    }
  }
  piece.publish(pos);
  return pos < end ? Outcome::kCut : Outcome::kWhole;
}

}  // namespace dv
