// The media player `sound` over a fake engine on the virtual clock: play always from 0,
// rounding of positions, the end of a file, loads that release the old playback first,
// independent channels and the failures of empty channels and overflowing positions.
#include "audio/sound.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "audio/media_errors.hpp"
#include "support/fake_media.hpp"
#include "support/virtual_clock.hpp"

namespace dv {
namespace {

// Drives the `sound` player over a fake media backend whose files have set lengths in seconds,
// with time moved only by `wait` on the virtual clock. The player exposes two channels, suffixed 1
// and 2, and reads positions as rounded whole seconds in a 16-bit integer. The fake records each
// engine call in `journal` and answers `sounding` per channel, so the tests check both what the
// player returns and what it asked of the engine. "/g/gone.mid" is never added to the fake, so
// loading it fails as a missing file, while "/g/notes.txt" is added as a bad file.
struct SoundFixture : ::testing::Test {
  VirtualClock clock;
  test::FakeMedia media{clock};
  sound player{media};

  SoundFixture() {
    media.addFile("/g/long.mid", 40000);
    media.addFile("/g/music.mid", 45.4);
    media.addFile("/g/menu.mid", 30);
    media.addBadFile("/g/notes.txt");
  }
  void wait(std::uint64_t ms) { clock.advance(ms); }
};

TEST_F(SoundFixture, PositionCountsWholeSecondsFromPlay) {
  player.Load1("/g/long.mid");
  EXPECT_EQ(player.Position1(), 0);
  player.Play1();
  wait(1000);
  EXPECT_EQ(player.Position1(), 1);
  wait(1400);
  EXPECT_EQ(player.Position1(), 2);  // 2.4
  wait(200);
  EXPECT_EQ(player.Position1(), 3);  // 2.6
}

TEST_F(SoundFixture, ReadingRoundsHalvesToEven) {
  player.Load1("/g/long.mid");
  player.Play1();
  player.Pause1();
  struct Case {
    std::int16_t set;
    std::uint64_t then_ms;
    std::int16_t reads;
  };
  // Each case plays from 0, sets whole seconds and lets time pass. Halves round to even: 3.5 reads
  // 4, while 0.5 reads 0 and 2.5 reads 2. 1.5 reads 2, 32766.5 reads 32766, and 32767.499 reads
  // 32767.
  const Case cases[] = {{2, 500, 2}, {3, 500, 4},         {0, 499, 0},         {0, 500, 0},
                        {1, 500, 2}, {32766, 500, 32766}, {32766, 1499, 32767}};
  for (const Case& c : cases) {
    player.Play1();  // from 0, then moved on while running
    player.Position1(c.set);
    wait(c.then_ms);
    EXPECT_EQ(player.Position1(), c.reads) << c.set << " s + " << c.then_ms << " ms";
  }
}

// 32767 is the largest value a 16-bit position holds, and 32767.5 rounds to even 32768. That value
// does not fit, so the read throws GameError number 6.
TEST_F(SoundFixture, PositionOfHalfPastTheLargestSecondOverflows) {
  player.Load1("/g/long.mid");
  player.Play1();
  player.Position1(32767);
  EXPECT_EQ(player.Position1(), 32767);
  wait(499);
  EXPECT_EQ(player.Position1(), 32767);
  wait(1);  // 32 767.5 s
  try {
    player.Position1();
    FAIL() << "no failure";
  } catch (const GameError& e) {
    EXPECT_EQ(e.number(), 6);
  }
}

TEST_F(SoundFixture, AfterTheEndThePositionStandsAtTheLength) {
  player.Load1("/g/music.mid");
  player.Play1();
  wait(45000);
  // The file lasts 45.4 s, which rounds to 45, and further reads stay there while the engine stops
  // sounding.
  EXPECT_EQ(player.Position1(), 45);
  for (int i = 0; i < 5; ++i) {
    wait(1000);
    EXPECT_EQ(player.Position1(), 45) << "read " << i;
  }
  EXPECT_FALSE(media.sounding(1));
}

TEST_F(SoundFixture, PlayAfterPauseStartsAgainAtZero) {
  player.Load1("/g/long.mid");
  player.Play1();
  wait(10000);
  player.Pause1();
  wait(3000);
  // Pause holds the position at 10 through the 3 s wait, and the next Play rewinds to 0.
  EXPECT_EQ(player.Position1(), 10);
  player.Play1();
  EXPECT_EQ(player.Position1(), 0);
  wait(1000);
  EXPECT_EQ(player.Position1(), 1);
}

TEST_F(SoundFixture, PlayRunsThenRewinds) {
  player.Load1("/g/music.mid");
  media.journal.clear();
  player.Play1();
  // Play sends run first and only then seeks to 0, both on channel 1.
  EXPECT_EQ(media.journal, (std::vector<std::string>{"1 run", "1 position 0"}));
}

TEST_F(SoundFixture, LoadWhilePlayingStopsTheOldPlaybackEvenWhenTheNewFileIsMissing) {
  player.Load1("/g/music.mid");
  player.Play1();
  wait(5000);
  ASSERT_TRUE(media.sounding(1));
  media.journal.clear();
  try {
    player.Load1("/g/gone.mid");
    FAIL() << "no failure";
  } catch (const GameError& e) {
    // The error carries the file's path in guillemets within its description.
    EXPECT_EQ(e.number(), -2147024894);
    EXPECT_NE(e.description().find("«/g/gone.mid»"), std::string::npos) << e.description();
  }
  EXPECT_FALSE(media.sounding(1));
  // The old engine went before the new file was tried.
  EXPECT_EQ(media.journal, (std::vector<std::string>{"1 release", "1 open /g/gone.mid"}));
}

TEST_F(SoundFixture, AFileThatIsNotMidiFailsWithItsOwnNumber) {
  try {
    player.Load2("/g/notes.txt");
    FAIL() << "no failure";
  } catch (const GameError& e) {
    EXPECT_EQ(e.number(), -2147220891);
    EXPECT_NE(e.description().find("«/g/notes.txt»"), std::string::npos) << e.description();
  }
}

TEST_F(SoundFixture, TheChannelsAreIndependent) {
  player.Load1("/g/music.mid");
  player.Load2("/g/menu.mid");
  player.Play1();
  wait(2000);
  player.Play2();
  wait(3000);
  // Channel 1 has run 2 + 3 = 5 s, and channel 2 only 3 s.
  EXPECT_EQ(player.Position1(), 5);
  EXPECT_EQ(player.Position2(), 3);
  player.Stop1();
  wait(1000);
  EXPECT_FALSE(media.sounding(1));
  EXPECT_TRUE(media.sounding(2));
  // Stopping channel 1 leaves channel 2 counting: 3 + 1 = 4 s.
  EXPECT_EQ(player.Position2(), 4);
  player.Load1("/g/long.mid");  // a load on one channel leaves the other alone
  EXPECT_TRUE(media.sounding(2));
  player.Position2(20);
  // The fresh load on channel 1 reads 0, and setting channel 2's position does not touch it.
  EXPECT_EQ(player.Position1(), 0);
}

TEST_F(SoundFixture, EveryOperationButALoadFailsOnAnEmptyChannel) {
  player.Load1("/g/music.mid");  // channel 1 full, channel 2 empty
  const std::pair<const char*, std::function<void()>> ops[] = {
      {"Play2", [&] { player.Play2(); }},
      {"Stop2", [&] { player.Stop2(); }},
      {"Pause2", [&] { player.Pause2(); }},
      {"Position2 read", [&] { (void)player.Position2(); }},
      {"Position2 write", [&] { player.Position2(3); }},
  };
  for (const auto& [name, op] : ops) {
    try {
      op();
      ADD_FAILURE() << name << " did not fail";
    } catch (const GameError& e) {
      // Each operation on a channel with nothing loaded throws GameError number 91.
      EXPECT_EQ(e.number(), 91) << name;
    }
  }
  EXPECT_FALSE(media.sounding(2));
  EXPECT_EQ(player.Position1(), 0);  // channel 1 untouched
}

TEST_F(SoundFixture, AFailedLoadLeavesTheChannelHoldingNothingPlayable) {
  player.Load1("/g/music.mid");
  EXPECT_THROW(player.Load1("/g/gone.mid"), GameError);
  // The channel holds the new, empty engine: calls succeed and nothing plays.
  player.Play1();
  wait(2000);
  EXPECT_EQ(player.Position1(), 0);
  EXPECT_FALSE(media.sounding(1));
}

}  // namespace
}  // namespace dv
