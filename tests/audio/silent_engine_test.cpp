// The silent engine: the semantics of a sounding engine on the program's clock, with the
// length read from the MIDI file, and the same failures for missing and non-MIDI files.
#include "audio/silent_engine.hpp"

#include <gtest/gtest.h>

#include "audio/media_errors.hpp"
#include "audio/music.hpp"
#include "midi_bytes.hpp"
#include "platform/event_loop.hpp"
#include "support/queue_event_source.hpp"
#include "support/temp_folder.hpp"
#include "support/virtual_clock.hpp"

namespace dv {
namespace {

// Checks that the silent engine keeps time on the virtual clock instead of sounding. It holds its
// position at the length read from the MIDI file, and it fails missing and non-MIDI files with the
// same numbers a sounding engine uses. The fixture writes a 3.5-second one-note MIDI file and a
// five-byte text file into a temporary folder. The engine factory is built on the fixture's clock,
// so advancing that clock is what moves a running engine. The last test runs the Music loop on the
// same clock and factory.
struct SilentFixture : ::testing::Test {
  test::TempFolder dir;
  VirtualClock clock;
  SilentMediaFactory engines{clock};
  SilentFixture() {
    test::writeFile(dir.file("short.mid"), test::oneNote(3.5));
    test::writeFile(dir.file("notes.txt"), test::Bytes{'n', 'o', 't', 'e', 's'});
  }
};

TEST_F(SilentFixture, PositionRunsOnTheClockAndStandsAtTheFilesLength) {
  auto e = engines.newMediaEngine(1);
  e->open(dir.file("short.mid"));
  EXPECT_EQ(e->position(), 0.0);
  clock.advance(500);
  EXPECT_EQ(e->position(), 0.0);  // stopped after open
  e->run();
  clock.advance(1250);
  EXPECT_DOUBLE_EQ(e->position(), 1.25);
  e->pause();
  clock.advance(1000);
  EXPECT_DOUBLE_EQ(e->position(), 1.25);
  e->run();
  clock.advance(5000);
  // Running from 1.25 s for 5 s would give 6.25 s, but the position stops at the file's 3.5 s
  // length.
  EXPECT_DOUBLE_EQ(e->position(), 3.5);
  clock.advance(5000);
  EXPECT_DOUBLE_EQ(e->position(), 3.5);
  e->setPosition(1);
  clock.advance(1000);
  EXPECT_DOUBLE_EQ(e->position(), 2.0);
  e->setPosition(100);
  // A position past the end is held at the length: 100 reads 3.5.
  EXPECT_DOUBLE_EQ(e->position(), 3.5);
  e->stop();
  // While stopped, a negative position reads 0 and the clock does not move it.
  e->setPosition(-3);
  clock.advance(1000);
  EXPECT_DOUBLE_EQ(e->position(), 0.0);
}

TEST_F(SilentFixture, MissingAndNonMidiFilesStillFail) {
  struct Case {
    std::string file;
    int number;
  };
  for (const Case& c : {Case{dir.file("music.mid"), kErrMediaFileNotFound},
                        Case{dir.file("notes.txt"), kErrMediaNotPlayable}}) {
    auto e = engines.newMediaEngine(1);
    try {
      e->open(c.file);
      ADD_FAILURE() << c.file << " opened";
    } catch (const GameError& err) {
      EXPECT_EQ(err.number(), c.number);
    }
    // After a failed open, run is still accepted, but nothing advances.
    e->run();
    clock.advance(1000);
    EXPECT_EQ(e->position(), 0.0);
  }
}

TEST_F(SilentFixture, TheMusicLoopRestartsASilentPieceAtItsEnd) {
  QueueEventSource events;
  EventLoop loop{clock, events};
  Music music{loop, engines};
  music.LoadSnd1(dir.file("short.mid"));
  music.PlaySnd1();
  // 3.5 s: ticks read 1, 2, 3, 4 (3.5 rounds to 4), 4 -> restart at 5 s.
  loop.runFor(4999);
  EXPECT_EQ(music.last_pos1(), 4);
  loop.runFor(1);
  EXPECT_EQ(music.last_pos1(), 0);
  loop.runFor(1000);
  EXPECT_EQ(music.last_pos1(), 1);
}

}  // namespace
}  // namespace dv
