// dv_render_music: a MIDI piece rendered by the desktop game's own renderer (FluidSynth, the
// same settings and sound font search) into a 16-bit stereo WAV file at 44 100 Hz, the piece
// and the release of its last notes, for players that cannot synthesize (the browser build).
// Prints one line: the piece's length in seconds and the period, in milliseconds, at which
// the game's music loop starts it again.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/audio_setup.hpp"
#include "audio/midi_song.hpp"
#include "audio/music_loop.hpp"
#include "audio/piece_render.hpp"
#include "audio/rendered_piece.hpp"

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;

void putLe(std::string& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A RIFF WAVE image of `frames` interleaved 16-bit stereo frames.
std::string wavImage(const std::int16_t* samples, std::int64_t frames) {
  const auto data_bytes = static_cast<std::uint32_t>(frames * kChannels * 2);
  std::string out = "RIFF";
  putLe(out, 36 + data_bytes, 4);
  out += "WAVEfmt ";
  putLe(out, 16, 4);
  putLe(out, 1, 2);  // PCM
  putLe(out, kChannels, 2);
  putLe(out, kRate, 4);
  putLe(out, kRate * kChannels * 2, 4);
  putLe(out, kChannels * 2, 2);
  putLe(out, 16, 2);
  out += "data";
  putLe(out, data_bytes, 4);
  for (std::int64_t i = 0; i < frames * kChannels; ++i)
    putLe(out, static_cast<std::uint16_t>(samples[i]), 2);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: dv_render_music PIECE.mid OUT.wav\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
  if (!in.good() && !in.eof()) {
    std::fprintf(stderr, "dv_render_music: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::optional<dv::MidiSong> song = dv::parseMidi(bytes);
  if (!song) {
    std::fprintf(stderr, "dv_render_music: %s is not a playable MIDI file\n", argv[1]);
    return 1;
  }
  const std::optional<std::string> font = dv::findSoundFont();
  if (!font) {
    std::fprintf(stderr, "dv_render_music: no sound font (install fluid-soundfont-gm)\n");
    return 1;
  }
  dv::RenderedPiece piece(dv::endFrameOf(song->length, kRate), dv::capacityOf(song->length, kRate));
  dv::PieceRenderer renderer(*font, kRate);
  const dv::PieceRenderer::Outcome outcome = renderer.render(*song, piece);
  if (outcome != dv::PieceRenderer::Outcome::kWhole) {
    std::fprintf(stderr, "dv_render_music: %s was not rendered whole\n", argv[1]);
    return 1;
  }
  const std::string image = wavImage(piece.frames(), piece.ready());
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(image.data(), static_cast<std::streamsize>(image.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "dv_render_music: cannot write %s\n", argv[2]);
    return 1;
  }
  std::printf("%.6f %u\n", song->length, dv::musicLoopPeriodMs(song->length));
  return 0;
}
