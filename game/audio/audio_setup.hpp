#pragma once
// Picks the engines of the run once, at start-up: FluidSynth music and SDL_mixer effects when
// there is an audio device and a sound font, otherwise the silent engines (music on the
// program's clock), and says on stderr which and why, in one line.

#include <memory>
#include <optional>
#include <string>

#include "audio/media_engine.hpp"
#include "platform/clock.hpp"

namespace dv {

class AudioSystem {
 public:
  virtual ~AudioSystem() = default;
  virtual AudioEngines engines() = 0;
  // The one line said at start-up, e.g. "music: FluidSynth (…), effects: SDL_mixer".
  virtual const std::string& summary() const = 0;
};

// The General MIDI sound font: $DV_SOUNDFONT when set (empty or not a file: none), else the
// first of /usr/share/sounds/sf2/default-GM.sf2, FluidR3_GM.sf2, TimGM6mb.sf2 that exists.
std::optional<std::string> findSoundFont();

// Opens SDL's audio (the driver SDL_AUDIODRIVER names, else SDL's choice) and the engines.
// Never fails: whatever is missing makes the matching part silent.
std::unique_ptr<AudioSystem> openAudio(const Clock& clock);

}  // namespace dv
