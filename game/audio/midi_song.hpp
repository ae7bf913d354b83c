#pragma once
// A Standard MIDI File read into one time-ordered list of channel messages with their times
// in seconds (tempo changes applied), and the length of the piece.
//
// The reader's work and memory are bounded whatever the file holds: it reads at most
// kMaxMidiFileBytes, keeps at most kMaxSongEvents events (16 bytes each) and at most
// kMaxEventsPerInstant at one tick; what lies beyond those is dropped. A piece of
// kMaxSongSeconds or longer is not playable: the media player could not report its positions.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace dv {

constexpr std::size_t kMaxMidiFileBytes = 8u << 20;
constexpr std::size_t kMaxSongEvents = 1u << 18;
constexpr int kMaxEventsPerInstant = 512;
constexpr double kMaxSongSeconds = 32767.5;

struct MidiEvent {
  double time = 0;          // seconds from the start of the file
  std::uint8_t status = 0;  // 0x80..0xEF: kind in the high nibble, channel 0..15 in the low
  std::uint8_t data1 = 0;
  std::uint8_t data2 = 0;
};
static_assert(sizeof(MidiEvent) == 16);

struct MidiSong {
  std::vector<MidiEvent> events;  // sorted by time; events of one time keep the file's order
  double length = 0;              // seconds: the end of the longest track
  // Per channel, the instrument its first note sounds with, as bank * 128 + program (channel
  // 10, index 9, starts in bank 128, the others in bank 0, program 0); -1: no note at all.
  std::array<int, 16> opening_instrument{};
  // Every instrument a note sounds with, as bank * 128 + program, ascending.
  std::vector<int> instruments;
};

// Reads formats 0, 1 and 2 (all tracks merged into one timeline) with metrical or SMPTE
// time. Nothing when the bytes are not a well-formed MIDI file or the piece is too long.
std::optional<MidiSong> parseMidi(std::span<const std::uint8_t> bytes);

// The bytes of the file at `path` (at most kMaxMidiFileBytes). Throws GameError:
// mediaFileMissing when there is no such file, mediaNotPlayable when it cannot be read or is
// larger.
std::vector<std::uint8_t> loadMidiBytes(const std::string& path);

// Reads the file at `path`. Throws GameError as loadMidiBytes does, and mediaNotPlayable when
// it is not a playable MIDI file.
MidiSong loadMidiFile(const std::string& path);

}  // namespace dv
