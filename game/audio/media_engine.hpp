#pragma once
// The engines under the game's sound: a media engine per music channel and the effect player.
//
// Threads. Every call below comes from the user-interface thread. An engine may play on
// threads of its own (the FluidSynth engine renders on SDL's audio thread); what it shares
// with them is its own business and is described where it is implemented.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace dv {

// One loaded media file on one channel, standing in for a filter graph. A fresh engine holds
// nothing; open() renders a file into it. Destroying the engine ends its playback at once.
class MediaEngine {
 public:
  virtual ~MediaEngine() = default;
  // Makes the engine ready to play `path` from 0, stopped. Throws GameError (mediaFileMissing,
  // mediaNotPlayable) when the file cannot be played; the engine then holds nothing, and its
  // other calls do nothing (the position reads 0).
  virtual void open(const std::string& path) = 0;
  // Starts or continues playback from the current position and returns at once.
  virtual void run() = 0;
  // Both end the output and hold the position.
  virtual void pause() = 0;
  virtual void stop() = 0;
  // Seconds from the start of the file. At the end of the file the position stands at the
  // file's length, the engine stays running and nothing more plays.
  virtual double position() const = 0;
  // Moves playback to `seconds`, clamped to 0..length; a running engine plays on from there.
  virtual void setPosition(double seconds) = 0;
};

// Makes the engine for one channel (1 or 2) of the media player.
class MediaEngineFactory {
 public:
  virtual ~MediaEngineFactory() = default;
  virtual std::unique_ptr<MediaEngine> newMediaEngine(int channel) = 0;
  // Makes the media file `path` quicker to open later, while nothing else needs the time
  // (the intro's silence). Reports nothing: a file that cannot be played fails at its open
  // as always. Engines with nothing to prepare ignore it.
  virtual void prepare(const std::string& path) { (void)path; }
};

// Plays one WAV image at a time: a new image cuts off the one still sounding.
class EffectPlayer {
 public:
  virtual ~EffectPlayer() = default;
  // Starts `wav_image` (a complete RIFF WAVE file image) and returns at once. The bytes stay
  // valid for the whole run, so a player may keep what it decodes from them. An image the
  // player cannot decode is not reported: nothing sounds.
  virtual void play(std::span<const std::uint8_t> wav_image) = 0;
};

// Both engines of the run, picked once at start-up.
struct AudioEngines {
  MediaEngineFactory& media;
  EffectPlayer& effects;
};

}  // namespace dv
