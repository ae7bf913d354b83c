#include "audio/audio_setup.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <fluidsynth.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "audio/mixer_effects.hpp"
#include "audio/piece_cache.hpp"
#include "audio/rendered_music.hpp"
#include "audio/silent_engine.hpp"

namespace dv {
namespace {

constexpr int kRate = 44100;
// About 46 ms: an effect starts within that. The audio thread wakes once a buffer, 21.5 times a
// second, now that a buffer of music is only a copy.
constexpr int kBufferFrames = 2048;

bool isFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// The sound library's own complaints (ALSA's, when it finds no card) stay off the game's
// stderr: the one line of openAudio says what became of the sound. ALSA is the library SDL
// loads at run time, so it is reached the same way; the handle stays open for the run.
void quietSoundLibraries() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return;
  auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (set) set(&ignoreAlsaError);
}

// "" when the sound font looks whole, else why FluidSynth would not load it. Only its header
// is read, so that the font is not loaded at all when every piece comes from the cache: a
// file FluidSynth does not take for a sound font, or a SoundFont whose RIFF header gives
// another size than the file has (cut short, or grown), is found here.
std::string soundFontProblem(const std::string& font) {
  const std::string cannot = "fluidsynth: cannot load the sound font " + font + ": ";
  if (!fluid_is_soundfont(font.c_str())) return cannot + "not a sound font";
  unsigned char head[12] = {};
  struct stat st {};
  std::FILE* f = std::fopen(font.c_str(), "rb");
  if (!f) return cannot + std::strerror(errno);
  const bool read =
      std::fread(head, 1, sizeof head, f) == sizeof head && ::fstat(fileno(f), &st) == 0;
  std::fclose(f);
  if (!read) return cannot + "it cannot be read";
  if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "sfbk", 4) != 0) return "";
  const std::uint64_t declared = std::uint64_t(head[4]) | std::uint64_t(head[5]) << 8 |
                                 std::uint64_t(head[6]) << 16 | std::uint64_t(head[7]) << 24;
  if (declared + 8 != static_cast<std::uint64_t>(st.st_size))
    return cannot + "its size is not the one its header gives (cut short?)";
  return "";
}

class OpenAudio : public AudioSystem {
 public:
  explicit OpenAudio(const Clock& clock) : silent_media_(clock) {}
  ~OpenAudio() override {
    synth_.reset();
    effects_.reset();
    if (mixer_open_) Mix_CloseAudio();
    if (sdl_audio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void open() {
    quietSoundLibraries();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      summary_ = "sound: silent (no audio device: " + std::string(SDL_GetError()) + ")";
      return;
    }
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
      summary_ = "sound: silent (no audio device: " + std::string(Mix_GetError()) + ")";
      // Nothing will play: the subsystem's own threads (the device hot-plug watch) go too.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return;
    }
    sdl_audio_ = true;
    mixer_open_ = true;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    effects_ = std::make_unique<MixerEffects>();
    const auto font = findSoundFont();
    if (!font) {
      summary_ = "sound: effects through SDL_mixer, music silent (no sound font)";
      return;
    }
    try {
      // A font that does not load is said here, in the one line, not after it.
      if (const std::string problem = soundFontProblem(*font); !problem.empty()) {
        summary_ = "sound: effects through SDL_mixer, music silent (" + problem + ")";
        return;
      }
      synth_ = std::make_unique<RenderedMusic>(*font, rate, channels, PieceCache::defaultFolder());
      synth_->hookMusic();
      summary_ = "sound: music through FluidSynth with " + *font + ", effects through SDL_mixer";
    } catch (const std::exception& e) {
      summary_ = "sound: effects through SDL_mixer, music silent (" + std::string(e.what()) + ")";
    }
  }

  AudioEngines engines() override {
    MediaEngineFactory& media = synth_ ? static_cast<MediaEngineFactory&>(*synth_) : silent_media_;
    EffectPlayer& effects = effects_ ? static_cast<EffectPlayer&>(*effects_) : silent_effects_;
    return {media, effects};
  }
  const std::string& summary() const override { return summary_; }

 private:
  bool sdl_audio_ = false;
  bool mixer_open_ = false;
  SilentMediaFactory silent_media_;
  SilentEffectPlayer silent_effects_;
  std::unique_ptr<MixerEffects> effects_;
  std::unique_ptr<RenderedMusic> synth_;
  std::string summary_;
};

}  // namespace

std::optional<std::string> findSoundFont() {
  if (const char* chosen = std::getenv("DV_SOUNDFONT")) {
    if (isFile(chosen)) return std::string(chosen);
    return std::nullopt;
  }
  for (const char* path :
       {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2",
        "/usr/share/sounds/sf2/TimGM6mb.sf2"}) {
    if (isFile(path)) return std::string(path);
  }
  return std::nullopt;
}

std::unique_ptr<AudioSystem> openAudio(const Clock& clock) {
  auto audio = std::make_unique<OpenAudio>(clock);
  audio->open();
  return audio;
}

}  // namespace dv
