/*
 * Reads a Standard MIDI File into a MidiSong. parseMidi checks the header, reads each MTrk chunk
 * through readTrack into tick-stamped events, sorts them by tick, converts ticks to seconds along
 * the tempo map, and records which bank and program pairs the notes use. Cursor is the byte reader
 * every step works through, and its readers do not check bounds, so callers test left() before
 * reading. loadMidiBytes reads a regular file of at most kMaxMidiFileBytes, and loadMidiFile turns
 * a failed parse into mediaNotPlayable.
 */
#include "audio/midi_song.hpp"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

#include "audio/media_errors.hpp"
#include "audio/midi_codes.hpp"
#include "posix/file_io.hpp"

namespace dv {
namespace {

class Cursor {
 public:
  Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool left(std::size_t n) const { return bytes_.size() - pos_ >= n; }
  bool done() const { return pos_ >= bytes_.size(); }
  // Big-endian unsigned read of n bytes, e.g. 00 00 01 E0 gives 480.
  std::uint32_t be(int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | bytes_[pos_++];
    return v;
  }
  std::uint8_t byte() { return bytes_[pos_++]; }
  // A variable-length quantity of at most four bytes; nothing when it runs past the end.
  std::optional<std::uint32_t> vlq() {
    std::uint32_t v = 0;
    // Seven bits per byte, and a set high bit means more bytes follow: 81 00 gives 128. A fourth
    // byte that still has its high bit set gives nothing.
    for (int i = 0; i < 4; ++i) {
      if (done()) return std::nullopt;
      const std::uint8_t b = byte();
      v = (v << 7) | (b & 0x7F);
      if (!(b & 0x80)) return v;
    }
    return std::nullopt;
  }
  void skip(std::size_t n) { pos_ += n; }
  std::span<const std::uint8_t> take(std::size_t n) {
    auto s = bytes_.subspan(pos_, n);
    pos_ += n;
    return s;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

// An event on the file's tick clock, 16 bytes: a channel message or, with status 0, a tempo.
struct TickEvent {
  // An absolute tick, the running sum of the track's deltas.
  std::uint64_t tick;
  std::uint32_t tempo;  // microseconds per quarter note, for tempo events
  std::uint8_t status;
  std::uint8_t data1;
  std::uint8_t data2;
};
static_assert(sizeof(TickEvent) == 16);

int dataBytes(std::uint8_t status) {
  const MidiKind kind = midiKind(status);
  // Program change and channel pressure carry one data byte, and the other channel kinds carry
  // two.
  return (kind == MidiKind::kProgramChange || kind == MidiKind::kChannelPressure) ? 1 : 2;
}

// Keeps events in file order up to kMaxSongEvents; the rest are read and dropped.
void keep(std::vector<TickEvent>& out, const TickEvent& e) {
  // readTrack still advances end_tick for a dropped event, so the song's length covers the whole
  // file.
  if (out.size() < kMaxSongEvents) out.push_back(e);
}

// Appends the track's events; false when it is malformed.
bool readTrack(std::span<const std::uint8_t> bytes, std::vector<TickEvent>& out,
               std::uint64_t& end_tick) {
  Cursor c(bytes);
  std::uint64_t tick = 0;
  std::uint8_t running = 0;
  while (!c.done()) {
    const auto delta = c.vlq();
    // A delta with no status byte after it is a cut-off track.
    if (!delta || c.done()) return false;
    tick += *delta;
    std::uint8_t status = c.byte();
    if (status == kMetaEvent) {
      if (!c.left(1)) return false;
      const std::uint8_t type = c.byte();
      const auto len = c.vlq();
      if (!len || !c.left(*len)) return false;
      auto data = c.take(*len);
      if (type == kMetaTempo && *len == 3) {
        // A 24-bit big-endian count of microseconds per quarter note: 07 A1 20 is 500000, i.e. 120
        // beats a minute.
        const std::uint32_t tempo = (std::uint32_t(data[0]) << 16) | (data[1] << 8) | data[2];
        // With a zero tempo every later tick would take no time, so the track is refused.
        if (tempo == 0) return false;
        // Status 0 marks a tempo entry, because no channel message has a status below 0x80.
        keep(out, {tick, tempo, 0, 0, 0});
      } else if (type == kMetaEndOfTrack) {
        // End-of-track ends the reading even when bytes remain in the chunk.
        end_tick = std::max(end_tick, tick);
        return true;
      }
      // Running status does not carry across a meta or SysEx event, so a data byte with no status
      // byte after one is refused.
      running = 0;
      continue;
    }
    if (status == kSysEx || status == kSysExContinued) {
      const auto len = c.vlq();
      if (!len || !c.left(*len)) return false;
      c.skip(*len);
      running = 0;
      continue;
    }
    std::uint8_t first;
    if (status < 0x80) {  // running status: this byte is the first data byte
      if (!running) return false;
      first = status;
      status = running;
    } else {
      if (status >= kSysEx) return false;  // system messages do not belong in a file
      if (!c.left(1)) return false;
      first = c.byte();
    }
    running = status;
    std::uint8_t second = 0;
    if (dataBytes(status) == 2) {
      if (!c.left(1)) return false;
      second = c.byte();
    }
    // Data bytes must stay below 0x80; for one-byte messages second stays 0.
    if ((first | second) & 0x80) return false;
    keep(out, {tick, 0, status, first, second});
    end_tick = std::max(end_tick, tick);
  }
  return false;  // no end-of-track event
}

}  // namespace

std::optional<MidiSong> parseMidi(std::span<const std::uint8_t> bytes) {
  Cursor c(bytes);
  // 14 bytes: the MThd id, its length and the 6 bytes read next.
  if (!c.left(14) || c.be(4) != 0x4D546864 /* MThd */) return std::nullopt;
  const std::uint32_t header_len = c.be(4);
  if (header_len < 6 || !c.left(header_len)) return std::nullopt;
  const std::uint32_t format = c.be(2);
  const std::uint32_t tracks = c.be(2);
  const std::uint32_t division = c.be(2);
  // A header longer than 6 bytes is allowed, and its extra bytes are skipped.
  c.skip(header_len - 6);
  if (format > 2 || tracks == 0 || division == 0) return std::nullopt;

  std::vector<TickEvent> all;
  std::uint64_t end_tick = 0;
  std::uint32_t read = 0;
  // Stops at the header's track count even when more chunks follow. A file with fewer MTrk chunks
  // than it declares keeps the ones it has, unless it has none.
  while (read < tracks && c.left(8)) {
    const std::uint32_t id = c.be(4);
    const std::uint32_t len = c.be(4);
    if (!c.left(len)) return std::nullopt;
    auto body = c.take(len);
    if (id != 0x4D54726B /* MTrk */) continue;  // unknown chunks are skipped
    if (!readTrack(body, all, end_tick)) return std::nullopt;
    ++read;
  }
  if (read == 0) return std::nullopt;
  // Events of one tick keep the file's order.
  std::stable_sort(all.begin(), all.end(),
                   [](const TickEvent& a, const TickEvent& b) { return a.tick < b.tick; });

  // Ticks to seconds: metrical time follows the tempo map, SMPTE time is fixed.
  const bool smpte = division & 0x8000;
  double seconds_per_tick;
  if (smpte) {
    // For SMPTE time the high byte is minus the frame rate as a signed byte and the low byte is
    // ticks per frame: E7 28 gives 25 fps times 40, i.e. 1 ms a tick.
    const int fps = -static_cast<std::int8_t>(division >> 8);
    const int per_frame = division & 0xFF;
    if (fps <= 0 || per_frame == 0) return std::nullopt;
    // 29 stands for 29.97 frames a second.
    seconds_per_tick = 1.0 / (fps == 29 ? 29.97 : fps) / per_frame;
  } else {
    seconds_per_tick = 0.5 / division;  // 120 beats a minute until a tempo event
  }
  MidiSong song;
  song.events.reserve(all.size());
  std::uint64_t last_tick = 0;
  double last_time = 0;
  // A tick's time is measured from the last tempo change, so each tempo applies only to the ticks
  // after it.
  auto timeOf = [&](std::uint64_t tick) {
    return last_time + static_cast<double>(tick - last_tick) * seconds_per_tick;
  };
  std::uint64_t instant = 0;
  int at_instant = 0;
  for (const TickEvent& t : all) {
    const double time = timeOf(t.tick);
    if (t.status == 0) {
      // A tempo change first fixes the time at its own tick and only then sets the new rate. Under
      // SMPTE time it moves the anchor but keeps the rate.
      last_time = time;
      last_tick = t.tick;
      // E.g. tempo 500000 with division 480 gives 500000 / 1e6 / 480, about 1.04 ms a tick.
      if (!smpte) seconds_per_tick = t.tempo / 1e6 / division;
      continue;
    }
    // Counts the events that share one tick; those past kMaxEventsPerInstant are dropped.
    if (song.events.empty() || t.tick != instant) {
      instant = t.tick;
      at_instant = 0;
    }
    if (++at_instant > kMaxEventsPerInstant) continue;
    song.events.push_back({time, t.status, t.data1, t.data2});
  }
  // Swapping with an empty vector releases the tick list's memory before the instrument pass.
  std::vector<TickEvent>().swap(all);
  // The length is measured to the later of the last end-of-track or event tick and the last tempo
  // change.
  song.length = timeOf(std::max(end_tick, last_tick));
  // The negated comparison refuses a NaN length as well as a long one.
  if (!(song.length < kMaxSongSeconds)) return std::nullopt;

  // The instruments the notes sound with, following bank selects and program changes.
  int bank[kMidiChannels], program[kMidiChannels];
  for (int ch = 0; ch < kMidiChannels; ++ch) {
    // The drum channel starts on the drum bank, and its bank selects are ignored below, so its
    // notes always count under bank 128.
    bank[ch] = ch == kDrumChannel ? kDrumBank : 0;
    program[ch] = 0;
    song.opening_instrument[ch] = -1;
  }
  // One flag per bank and program pair for banks 0..128. Bank selects carry 7-bit values, so only
  // the drum channel reaches bank 128.
  std::vector<bool> used((kDrumBank + 1) * 128, false);
  for (const MidiEvent& e : song.events) {
    const int ch = midiChannel(e.status);
    const MidiKind kind = midiKind(e.status);
    if (kind == MidiKind::kController && e.data1 == kCcBankSelect && ch != kDrumChannel)
      bank[ch] = e.data2;
    if (kind == MidiKind::kProgramChange) program[ch] = e.data1;
    // A note-on with velocity 0 acts as a note-off and is not counted.
    if (kind == MidiKind::kNoteOn && e.data2 > 0) {
      const int instrument = bank[ch] * 128 + program[ch];
      // Only the first sounding note of a channel sets its opening instrument; -1 remains when the
      // channel sounds no note.
      if (song.opening_instrument[ch] < 0) song.opening_instrument[ch] = instrument;
      used[instrument] = true;
    }
  }
  // Walking the flags in order leaves instruments sorted and free of duplicates.
  for (int i = 0; i < static_cast<int>(used.size()); ++i)
    if (used[i]) song.instruments.push_back(i);
  return song;
}

std::vector<std::uint8_t> loadMidiBytes(const std::string& path) {
  OpenedFile f = openRegularFile(AT_FDCWD, path, O_RDONLY, Links::kFollow);
  // A missing file, or a path through something that is not a folder, is reported as a missing
  // file.
  if (f.error == ENOENT || f.error == ENOTDIR) throw mediaFileMissing(path);
  if (f.error == kNotRegularFile) throw mediaNotRegularFile(path);
  if (f.error != 0) throw mediaNotPlayable(path);
  // The size is checked before reading, and readAll gets the same limit, with its kFileTooLarge
  // reported the same way.
  if (f.size > kMaxMidiFileBytes) throw mediaTooLarge(path);
  std::string bytes;
  const int error = readAll(f.fd.get(), kMaxMidiFileBytes, bytes);
  if (error == kFileTooLarge) throw mediaTooLarge(path);
  if (error != 0) throw mediaNotPlayable(path);
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

MidiSong loadMidiFile(const std::string& path) {
  auto song = parseMidi(loadMidiBytes(path));
  if (!song) throw mediaNotPlayable(path);
  return std::move(*song);
}

}  // namespace dv
