// The six sound effects: the committed WAV files are exactly what the generator makes (both
// the library and the dv_wav_gen program), their chunks add up to the sizes the game embeds,
// and SDL_mixer decodes every one.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "effects.hpp"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Reads the whole file as bytes; a file that cannot be opened gives an empty vector, so a
// comparison against it fails rather than throwing.
Bytes readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The committed WAV for an effect id, for example 103 gives DV_ASSETS_DIR/sounds/sound103.wav.
fs::path committed(int id) {
  return fs::path(DV_ASSETS_DIR) / "sounds" / ("sound" + std::to_string(id) + ".wav");
}

// Unsigned little-endian value of n bytes (1 to 4) at offset `at`, built from the last byte down:
// bytes 2C 01 with n 2 give 0x012C, 300. The caller keeps at + n within b.
std::uint32_t le(const Bytes& b, std::size_t at, int n) {
  std::uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | b[at + i];
  return v;
}

TEST(Effects, TheCommittedFilesAreWhatTheGeneratorMakes) {
  // The process id in the name keeps test runs at the same time from sharing one scratch folder.
  const fs::path out = fs::temp_directory_path() / ("dv_wav_gen_" + std::to_string(getpid()));
  fs::create_directories(out);
  // Both paths are single-quoted so that spaces in them reach the generator as one argument each.
  const std::string cmd = std::string("'") + DV_WAV_GEN + "' '" + out.string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  for (const auto& f : dv::art::effectFormats()) {
    SCOPED_TRACE(f.id);
    const Bytes file = readFile(committed(f.id));
    // Each committed file must match both generators byte for byte.
    EXPECT_EQ(file, dv::art::effectImage(f.id));
    EXPECT_EQ(file, readFile(out / ("sound" + std::to_string(f.id) + ".wav")));
  }
  fs::remove_all(out);
  // An id not among the formats has no image.
  EXPECT_TRUE(dv::art::effectImage(107).empty());
}

TEST(Effects, EachImageIsMonoPcmWithTheListedSizes) {
  for (const auto& f : dv::art::effectFormats()) {
    SCOPED_TRACE(f.id);
    const Bytes b = dv::art::effectImage(f.id);
    ASSERT_EQ(b.size(), f.image);
    ASSERT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
    // The RIFF size counts every byte after its own 8-byte header.
    EXPECT_EQ(le(b, 4, 4), f.image - 8);
    ASSERT_EQ(std::memcmp(b.data() + 8, "WAVE", 4), 0);
    std::size_t at = 12;
    std::uint32_t data_size = 0, fmt_rate = 0, fmt_bits = 0, channels = 0;
    std::vector<std::string> order;
    // A chunk header is a 4-byte tag and a 4-byte size; fewer than 8 bytes left ends the walk.
    while (at + 8 <= b.size()) {
      const std::string tag(reinterpret_cast<const char*>(b.data() + at), 4);
      const std::uint32_t size = le(b, at + 4, 4);
      order.push_back(tag);
      if (tag == "fmt ") {
        EXPECT_EQ(le(b, at + 8, 2), 1u);  // PCM
        channels = le(b, at + 10, 2);
        fmt_rate = le(b, at + 12, 4);
        // Bytes a second must be the rate times the block align at offset 20.
        EXPECT_EQ(le(b, at + 16, 4), fmt_rate * le(b, at + 20, 2));  // bytes a second
        fmt_bits = le(b, at + 22, 2);
        // An 18-byte fmt chunk carries the extension size field, which must be zero.
        if (size == 18) {
          EXPECT_EQ(le(b, at + 24, 2), 0u);  // no extension
        }
      } else if (tag == "data") {
        data_size = size;
      } else if (tag == "fact") {
        // Mono, so frames equal samples: 25390 data bytes at 16 bits are 12695 frames.
        EXPECT_EQ(le(b, at + 8, 4), f.data / (f.bits / 8));  // frames
      }
      at += 8 + size + (size & 1);  // chunks of odd length carry a pad byte
    }
    // Ending exactly at the image size means no trailing bytes and no chunk running past the end.
    EXPECT_EQ(at, b.size());
    EXPECT_EQ(order.front(), "fmt ");
    EXPECT_EQ(order.back(), "data");
    EXPECT_EQ(channels, 1u);
    EXPECT_EQ(fmt_rate, static_cast<std::uint32_t>(f.rate));
    EXPECT_EQ(fmt_bits, static_cast<std::uint32_t>(f.bits));
    EXPECT_EQ(data_size, f.data);
  }
}

TEST(Effects, SdlMixerDecodesEveryImage) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
  // Every chunk is converted to this format, so one frame is 4 bytes in alen.
  ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
  for (const auto& f : dv::art::effectFormats()) {
    SCOPED_TRACE(f.id);
    const Bytes b = dv::art::effectImage(f.id);
    // The RWops reads the vector's memory in place; the 1 makes the loader close it.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(b.data(), static_cast<int>(b.size())), 1);
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    // Converted to 44.1 kHz stereo 16-bit: about as long as the original.
    const double seconds = chunk->alen / 4.0 / 44100;
    // Expected length is data bytes over bytes per sample over rate: 3885 bytes at 8 bits and 8000
    // Hz give about 0.486 s, to within 10 ms.
    EXPECT_NEAR(seconds, static_cast<double>(f.data) / (f.bits / 8) / f.rate, 0.01);
    Mix_FreeChunk(chunk);
  }
  // Device and subsystem are closed so later tests start with no audio open.
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
