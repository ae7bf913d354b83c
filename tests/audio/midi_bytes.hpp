#pragma once
// Small MIDI files built byte by byte for the tests.

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace dv::test {

using Bytes = std::vector<std::uint8_t>;

inline void appendVlq(Bytes& out, std::uint32_t v) {
  Bytes tmp{static_cast<std::uint8_t>(v & 0x7F)};
  while (v >>= 7) tmp.insert(tmp.begin(), static_cast<std::uint8_t>(0x80 | (v & 0x7F)));
  out.insert(out.end(), tmp.begin(), tmp.end());
}

// A track chunk around `events` (delta-time + message bytes, end-of-track not included).
inline Bytes track(const Bytes& events, bool end_of_track = true) {
  Bytes body = events;
  if (end_of_track) body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
  Bytes out{'M', 'T', 'r', 'k'};
  const auto n = static_cast<std::uint32_t>(body.size());
  out.insert(out.end(), {static_cast<std::uint8_t>(n >> 24), static_cast<std::uint8_t>(n >> 16),
                         static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n)});
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

inline Bytes header(int format, int tracks, std::uint16_t division) {
  return {'M',
          'T',
          'h',
          'd',
          0,
          0,
          0,
          6,
          0,
          static_cast<std::uint8_t>(format),
          0,
          static_cast<std::uint8_t>(tracks),
          static_cast<std::uint8_t>(division >> 8),
          static_cast<std::uint8_t>(division)};
}

inline Bytes join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// One note of `seconds` at 120 beats a minute (480 ticks a beat: 960 ticks a second).
inline Bytes oneNote(double seconds) {
  Bytes ev{0x00, 0xC0, 0x00, 0x00, 0x90, 60, 100};
  appendVlq(ev, static_cast<std::uint32_t>(seconds * 960));
  ev.insert(ev.end(), {0x80, 60, 0});
  return join({header(0, 1, 480), track(ev)});
}

inline void writeFile(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// Hostile pieces, made here rather than kept as megabytes of files.

// `notes` note-ons of one instant at the start (running status), then, one beat later, their
// note-offs; 480 ticks a beat at 120 beats a minute.
inline Bytes chordOfOneInstant(int notes) {
  Bytes ev{0x00, 0x90, 60, 100};
  for (int i = 1; i < notes; ++i)
    ev.insert(ev.end(), {0x00, static_cast<std::uint8_t>(i % 128), 100});
  ev.insert(ev.end(), {0x83, 0x60, 0x80, 60, 0});
  for (int i = 1; i < notes; ++i)
    ev.insert(ev.end(), {0x00, static_cast<std::uint8_t>(i % 128), 0});
  return join({header(0, 1, 480), track(ev)});
}

// `notes` short notes one after another, a tick apart (note-on, then its note-off by velocity 0).
inline Bytes runOfNotes(int notes) {
  Bytes ev{0x00, 0x90, 60, 100};
  for (int i = 1; i < 2 * notes; ++i)
    ev.insert(ev.end(), {0x01, static_cast<std::uint8_t>(60 + (i / 2) % 24),
                         static_cast<std::uint8_t>(i % 2 ? 0 : 100)});
  return join({header(0, 1, 480), track(ev)});
}

// One tick a beat at the slowest tempo (16.777215 s a beat): a note, then the end of the track
// after `beats` beats.
inline Bytes slowestPiece(std::uint32_t beats) {
  Bytes ev{0x00, 0xFF, 0x51, 0x03, 0xFF, 0xFF, 0xFF, 0x00, 0x90, 60, 100, 0x01, 0x80, 60, 0};
  appendVlq(ev, beats - 1);
  ev.insert(ev.end(), {0xFF, 0x2F, 0x00});
  return join({header(0, 1, 1), track(ev, false)});
}

}  // namespace dv::test
