// Reading MIDI files: times in seconds through tempo changes, running status, format 1
// merging, SMPTE time, and files that are not MIDI or are cut short.
#include "audio/midi_song.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "audio/media_errors.hpp"
#include "midi_bytes.hpp"
#include "support/temp_folder.hpp"

namespace dv {
namespace {

using test::Bytes;
using test::header;
using test::join;
using test::track;

TEST(MidiSong, TimesFollowTheTempoMap) {
  // 480 ticks a beat; 1 beat at 120 bpm (0.5 s), then 60 bpm: 2 beats take 2 s.
  const Bytes ev{0x00, 0x90, 60, 100, 0x83, 0x60, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40,
                 0x00, 0x80, 60, 0,   0x87, 0x40, 0x90, 62,   100,  0x00, 62,   0};
  const auto song = parseMidi(join({header(0, 1, 480), track(ev)}));
  ASSERT_TRUE(song);
  ASSERT_EQ(song->events.size(), 4u);
  EXPECT_DOUBLE_EQ(song->events[0].time, 0.0);
  EXPECT_DOUBLE_EQ(song->events[1].time, 0.5);
  EXPECT_EQ(song->events[1].status, 0x80);
  EXPECT_DOUBLE_EQ(song->events[2].time, 2.5);
  // Running status: the last message reuses 0x90 (velocity 0 = note off).
  EXPECT_EQ(song->events[3].status, 0x90);
  EXPECT_EQ(song->events[3].data1, 62);
  EXPECT_EQ(song->events[3].data2, 0);
  EXPECT_DOUBLE_EQ(song->length, 2.5);
}

TEST(MidiSong, FormatOneTracksAreMergedInTimeAndTheLongestSetsTheLength) {
  const Bytes conductor{0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20};  // 500 000 µs a beat
  const Bytes melody{0x00, 0xC1, 0x49, 0x81, 0x70, 0x91, 72, 90, 0x81, 0x70, 0x81, 72, 0};
  Bytes bass{0x00, 0x92, 36, 90, 0x83, 0x60, 0x82, 36, 0};
  bass.insert(bass.end(), {0x8F, 0x00, 0xB2, 7, 90});  // a controller 4 beats later
  const auto song =
      parseMidi(join({header(1, 3, 480), track(conductor), track(melody), track(bass)}));
  ASSERT_TRUE(song);
  std::vector<std::pair<double, int>> got;
  for (const auto& e : song->events) got.emplace_back(e.time, e.status);
  EXPECT_EQ(got,
            (std::vector<std::pair<double, int>>{
                {0.0, 0xC1}, {0.0, 0x92}, {0.25, 0x91}, {0.5, 0x81}, {0.5, 0x82}, {2.5, 0xB2}}));
  EXPECT_DOUBLE_EQ(song->length, 2.5);
  // The instruments the notes sound with: program 73 on channel 2, the default on channel 3.
  EXPECT_EQ(song->instruments, (std::vector<int>{0, 73}));
  EXPECT_EQ(song->opening_instrument[0], -1);
  EXPECT_EQ(song->opening_instrument[1], 73);
  EXPECT_EQ(song->opening_instrument[2], 0);
}

TEST(MidiSong, InstrumentsFollowBankSelectsAndTheDrumChannelStartsInBank128) {
  const Bytes ev{0x00, 0x99, 36,   100,  0x00, 0xB0, 0x00, 0x01, 0x00, 0xC0, 0x05,
                 0x00, 0x90, 60,   100,  0x00, 0xC0, 0x06, 0x00, 0x90, 62,   100,
                 0x00, 0xC9, 0x19, 0x00, 0x99, 38,   100,  0x60, 0x80, 60,   0};
  const auto song = parseMidi(join({header(0, 1, 480), track(ev)}));
  ASSERT_TRUE(song);
  EXPECT_EQ(song->instruments, (std::vector<int>{133, 134, 128 * 128, 128 * 128 + 25}));
  EXPECT_EQ(song->opening_instrument[0], 133);  // bank 1, program 5
  EXPECT_EQ(song->opening_instrument[9], 128 * 128);
}

TEST(MidiSong, SmpteTimeCountsFramesAndTheEndOfTrackSetsTheLength) {
  // 25 frames a second, 40 ticks a frame: 1000 ticks a second.
  Bytes ev{0x00, 0x90, 60, 100};
  test::appendVlq(ev, 1500);
  ev.insert(ev.end(), {0x80, 60, 0});
  test::appendVlq(ev, 2000);
  ev.insert(ev.end(), {0xFF, 0x2F, 0x00});
  const auto song = parseMidi(join({header(0, 1, 0xE728), track(ev, false)}));
  ASSERT_TRUE(song);
  EXPECT_DOUBLE_EQ(song->events[1].time, 1.5);
  EXPECT_DOUBLE_EQ(song->length, 3.5);
}

TEST(MidiSong, MalformedBytesAreNotASong) {
  const Bytes good = test::oneNote(1.0);
  struct Case {
    const char* what;
    Bytes bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"a WAV header", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 0, 0}},
      {"cut in the track", Bytes(good.begin(), good.end() - 3)},
      {"no end of track", join({header(0, 1, 480), track({0x00, 0x90, 60, 100}, false)})},
      {"running status with nothing before", join({header(0, 1, 480), track({0x00, 60, 100})})},
      {"a data byte over 127", join({header(0, 1, 480), track({0x00, 0x90, 200, 100})})},
      {"no tracks", header(0, 0, 480)},
      {"division 0", join({header(0, 1, 0), track({})})},
      {"tempo 0", join({header(0, 1, 480), track({0x00, 0xFF, 0x51, 0x03, 0, 0, 0})})},
      {"a five-byte delta",
       join({header(0, 1, 480), track({0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 60, 100})})},
  };
  for (const Case& c : cases) EXPECT_FALSE(parseMidi(c.bytes)) << c.what;
  EXPECT_TRUE(parseMidi(good));
}

TEST(MidiSong, LoadingTellsAMissingFileFromOneThatIsNotMidi) {
  test::TempFolder dir;
  test::writeFile(dir.file("tune.mid"), test::oneNote(2.25));
  test::writeFile(dir.file("text.mid"), Bytes{'h', 'e', 'l', 'l', 'o'});
  EXPECT_DOUBLE_EQ(loadMidiFile(dir.file("tune.mid")).length, 2.25);
  // Not MIDI for a plainer reason: a FIFO, a link to a device, a file past the size limit.
  ASSERT_EQ(mkfifo(dir.file("fifo.mid").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir.file("zero.mid"));
  test::writeFile(dir.file("big.mid"), test::oneNote(2.25));
  std::filesystem::resize_file(dir.file("big.mid"), kMaxMidiFileBytes + 1);
  struct Case {
    std::string path;
    int number;
    const char* why;  // the end of the description
  };
  const Case cases[] = {
      {dir.file("none.mid"), kErrMediaFileNotFound, "» не найден"},
      {dir.file("none/none.mid"), kErrMediaFileNotFound, "» не найден"},
      {dir.file("text.mid"), kErrMediaNotPlayable, ": это не файл MIDI"},
      {dir.path(), kErrMediaNotPlayable, ": это не обычный файл"},
      {dir.file("fifo.mid"), kErrMediaNotPlayable, ": это не обычный файл"},
      {dir.file("zero.mid"), kErrMediaNotPlayable, ": это не обычный файл"},
      {dir.file("big.mid"), kErrMediaNotPlayable, ": он больше 8 МБ"},
  };
  for (const Case& c : cases) {
    try {
      loadMidiFile(c.path);
      ADD_FAILURE() << c.path << " loaded";
    } catch (const GameError& e) {
      EXPECT_EQ(e.number(), c.number) << c.path;
      EXPECT_NE(e.description().find("«" + c.path + "»"), std::string::npos) << e.description();
      const std::string& d = e.description();
      EXPECT_EQ(d.substr(d.size() - std::min(d.size(), std::strlen(c.why))), c.why) << d;
    }
  }
}

// A hostile piece costs bounded work and memory: at most kMaxEventsPerInstant events of one
// tick and kMaxSongEvents in all are kept; the rest of the file is still read for its length.
TEST(MidiSong, EventsBeyondTheLimitsAreDroppedAndTheTimesStay) {
  struct Case {
    const char* what;
    Bytes bytes;
    std::size_t events;
    double length;
  };
  const Case cases[] = {
      {"100 000 note-ons at one instant", test::chordOfOneInstant(100000),
       2 * static_cast<std::size_t>(kMaxEventsPerInstant), 0.5},
      {"a chord of 300 notes", test::chordOfOneInstant(300), 600, 0.5},
      {"notes beyond the total", test::runOfNotes(static_cast<int>(kMaxSongEvents)), kMaxSongEvents,
       (2.0 * kMaxSongEvents - 1) / 960},
  };
  for (const Case& c : cases) {
    const auto song = parseMidi(c.bytes);
    ASSERT_TRUE(song) << c.what;
    EXPECT_EQ(song->events.size(), c.events) << c.what;
    EXPECT_DOUBLE_EQ(song->length, c.length) << c.what;
    EXPECT_TRUE(
        std::is_sorted(song->events.begin(), song->events.end(),
                       [](const MidiEvent& a, const MidiEvent& b) { return a.time < b.time; }))
        << c.what;
  }
}

// The media player cannot report a position of 32 767.5 s or more, so a piece that long is not
// playable: the reader refuses it and the load fails with the not-playable number.
TEST(MidiSong, APieceThatReachesThePlayersPositionLimitIsNotPlayable) {
  test::TempFolder dir;
  struct Case {
    std::uint32_t beats;
    bool playable;
  };
  // 1953 beats are 32 765.9 s, 1954 beats 32 782.7 s.
  const Case cases[] = {{1953, true}, {1954, false}, {(1u << 28) - 1, false}};
  for (const Case& c : cases) {
    const Bytes bytes = test::slowestPiece(c.beats);
    const auto song = parseMidi(bytes);
    EXPECT_EQ(song.has_value(), c.playable) << c.beats << " beats";
    if (song) {
      EXPECT_LT(song->length, kMaxSongSeconds);
    }
    test::writeFile(dir.file("slow.mid"), bytes);
    try {
      loadMidiFile(dir.file("slow.mid"));
      EXPECT_TRUE(c.playable) << c.beats << " beats loaded";
    } catch (const GameError& e) {
      EXPECT_FALSE(c.playable) << c.beats << " beats";
      EXPECT_EQ(e.number(), kErrMediaNotPlayable);
    }
  }
}

}  // namespace
}  // namespace dv
