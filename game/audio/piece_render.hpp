#pragma once
// Renders a MIDI song to samples with FluidSynth, off the audio thread: a fresh synthesizer
// per piece, the song's events on their frames, the whole file to its end and then the
// release of its last notes until it falls silent. The output is what the synthesizer made
// of the piece when it played live in the audio callback (the same settings, the same
// 1024-frame block grid), sample for sample.
//
// Work is bounded per piece: at most kMaxRenderedSeconds of audio and kRenderBudget of wall
// time; whatever lies beyond is silence.

#include <chrono>
#include <cstdint>
#include <string>

#include "audio/midi_song.hpp"
#include "audio/rendered_piece.hpp"

typedef struct _fluid_hashtable_t fluid_settings_t;

namespace dv {

constexpr double kMaxRenderedSeconds = 300;
constexpr double kMaxReleaseSeconds = 5;  // the last notes' release after the end, at most
constexpr std::chrono::seconds kRenderBudget{30};

// The frames a piece of `length` seconds is given at `rate`.
std::int64_t endFrameOf(double length, int rate);
std::int64_t capacityOf(double length, int rate);

class PieceRenderer {
 public:
  // Loads nothing yet; the sound font is read by each render.
  PieceRenderer(std::string sound_font, int rate);
  ~PieceRenderer();
  PieceRenderer(const PieceRenderer&) = delete;
  PieceRenderer& operator=(const PieceRenderer&) = delete;

  enum class Outcome { kWhole, kCut, kCancelled, kNoFont };
  // Fills `piece` (made with endFrameOf and capacityOf of `song.length` at this rate),
  // publishing frames as they are made, and finishes it. kCut: a limit ended it early.
  Outcome render(const MidiSong& song, RenderedPiece& piece,
                 std::chrono::steady_clock::duration budget = kRenderBudget);

  // Every synthesizer setting that shapes the samples, as text (part of the cache key).
  static std::string settingsText();

 private:
  std::string font_;
  int rate_;
  fluid_settings_t* settings_ = nullptr;
};

}  // namespace dv
