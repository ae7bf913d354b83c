// The real engines as they sound, on SDL's disk audio driver: an effect starts at once and
// cuts the one before, music.mid plays audibly under an effect, positions follow the audio
// clock, a short piece stands at its length and the loop starts it again. Then the same
// program with no sound font and with no audio device at all.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "audio/effects.hpp"
#include "audio/midi_song.hpp"
#include "audio/music.hpp"
#include "audio/sound.hpp"
#include "device_rig.hpp"
#include "midi_bytes.hpp"
#include "platform/event_loop.hpp"
#include "platform/resources.hpp"
#include "play/game_error.hpp"
#include "support/queue_event_source.hpp"
#include "support/virtual_clock.hpp"

namespace dv {
namespace {

using test::DiskAudio;
using test::rms;
using test::sleepMs;

constexpr double kSilence = 0.002;  // about -54 dBFS
constexpr double kOneNote = 0.005;  // about -46 dBFS: one piano note is heard above it

TEST(DiskAudio, TheGoldChimeIsHeardWithin50msOfTheCall) {
  DiskAudio disk;
  Effects effects(disk.audio->engines().effects, findResource);
  sleepMs(200);
  const std::size_t at_call = disk.framesHeard();
  effects.PlayEffect(103);
  ASSERT_TRUE(disk.waitForFrames(at_call + disk.rate * 7 / 10));
  const auto heard = disk.heard();
  ASSERT_GT(heard.size(), at_call + disk.rate / 2);
  EXPECT_LT(rms(heard, 0, at_call), kSilence);
  const std::size_t start = test::onset(heard, at_call, 0.05);
  ASSERT_LT(start, heard.size()) << "nothing heard";
  std::printf("the chime starts %.1f ms after the call\n", (start - at_call) * 1000.0 / disk.rate);
  EXPECT_LE(start - at_call, static_cast<std::size_t>(disk.rate * 0.05))
      << (start - at_call) * 1000.0 / disk.rate << " ms";
  // A bright chime: E6 and B6, so about 2 600 to 4 000 sign changes a second.
  const double zc = test::crossingsPerSecond(heard, start, start + disk.rate / 5, disk.rate);
  EXPECT_GT(zc, 2400);
  EXPECT_LT(zc, 4300);
}

TEST(DiskAudio, ASecondEffectCutsTheFirstOff) {
  DiskAudio disk;
  Effects effects(disk.audio->engines().effects, findResource);
  sleepMs(100);
  const std::size_t clang_call = disk.framesHeard();
  effects.PlayEffect(105);  // a clang of one second
  ASSERT_TRUE(disk.waitForFrames(clang_call + disk.rate * 3 / 10));
  const std::size_t knock_call = disk.framesHeard();
  effects.PlayEffect(104);  // a knock of 70 ms
  ASSERT_TRUE(disk.waitForFrames(knock_call + disk.rate * 12 / 10));
  const auto heard = disk.heard();
  const std::size_t r = disk.rate;
  ASSERT_GT(heard.size(), knock_call + r);
  EXPECT_GT(rms(heard, clang_call + r / 10, knock_call), 0.02);  // the clang rings
  // From 150 ms after the knock to where the clang would still ring: nothing.
  const std::size_t knock = test::onset(heard, knock_call, 0.05);
  EXPECT_LT(rms(heard, knock + r * 15 / 100, clang_call + r * 9 / 10), kSilence);
}

struct MusicFile : ::testing::Test {
  void SetUp() override {
    unsetenv("DV_SOUNDFONT");
    if (!findSoundFont()) GTEST_SKIP() << "no General MIDI sound font installed";
  }
};

TEST_F(MusicFile, MusicPlaysAudiblyWithAnEffectOnTopAndItsPositionFollowsTheAudio) {
  DiskAudio disk;
  ASSERT_NE(disk.audio->summary().find("FluidSynth"), std::string::npos) << disk.audio->summary();
  sound player(disk.audio->engines().media);
  Effects effects(disk.audio->engines().effects, findResource);
  disk.preRender(DV_MUSIC_FILE);
  player.Load1(DV_MUSIC_FILE);
  sleepMs(100);
  const std::size_t before_play = disk.framesHeard();
  player.Play1();  // returns once the piece is rendered a little ahead
  const std::size_t at_play = disk.framesHeard();
  ASSERT_TRUE(disk.waitForFrames(at_play + disk.rate * 3 / 2));
  const std::size_t at_effect = disk.framesHeard();
  effects.PlayEffect(103);
  ASSERT_TRUE(disk.waitForFrames(at_effect + disk.rate * 3 / 2));
  const std::size_t at_read = disk.framesHeard();
  const std::int16_t position = player.Position1();  // read together: the driver runs on
  const auto heard = disk.heard();
  const std::size_t r = disk.rate;
  EXPECT_LT(rms(heard, 0, before_play), kSilence);
  const double music = rms(heard, at_play + r / 4, at_effect);
  const double with_effect = rms(heard, at_effect + r / 20, at_effect + r / 4);
  EXPECT_GT(music, 0.03) << "music at " << 20 * std::log10(music) << " dBFS";
  EXPECT_GT(with_effect, music) << "the chime does not rise above the music";
  // The position counts the audio written since Play1 (to within a few buffers).
  const double written = static_cast<double>(at_read - at_play) / r;
  EXPECT_NEAR(position, written, 1.0);
}

TEST_F(MusicFile, AShortPieceStandsAtItsLengthAndTheLoopPlaysItAgain) {
  DiskAudio disk;
  test::writeFile(disk.dir.file("short.mid"), test::oneNote(1.5));
  disk.preRender(disk.dir.file("short.mid"));
  const std::size_t r = disk.rate;
  {
    auto engine = disk.audio->engines().media.newMediaEngine(1);
    engine->open(disk.dir.file("short.mid"));
    engine->run();
    engine->setPosition(0);  // returns once the piece is rendered a little ahead
    const std::size_t at_play = disk.framesHeard();
    ASSERT_TRUE(disk.waitForFrames(at_play + r * 26 / 10));
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(engine->position(), 1.5) << "read " << i;
      sleepMs(100);
    }
    const auto heard = disk.heard();
    EXPECT_GT(rms(heard, at_play + r / 10, at_play + r), kOneNote);                 // the note
    EXPECT_LT(rms(heard, at_play + r * 22 / 10, at_play + r * 26 / 10), kSilence);  // and no more
  }
  // The music window hears the standing position and starts the piece again.
  QueueEventSource events;
  EventLoop loop(disk.clock, events);
  Music music(loop, disk.audio->engines().media);
  music.LoadSnd1(disk.dir.file("short.mid"));
  const std::size_t at_play = disk.framesHeard();
  const std::uint64_t wall_at_play = disk.clock.now();
  music.PlaySnd1();
  loop.runFor(5000);
  music.StopSnd1();
  sleepMs(200);
  const auto heard = disk.heard();
  // The disk driver writes faster than real time (see DiskAudio), and the loop ticks on the
  // wall clock: frames are turned into wall seconds at the pace the driver kept.
  const double frames_per_wall_second = static_cast<double>(disk.framesHeard() - at_play) * 1000.0 /
                                        static_cast<double>(disk.clock.now() - wall_at_play);
  const std::size_t first = test::onset(heard, at_play, kOneNote);
  ASSERT_LT(first, heard.size()) << "nothing heard";
  const std::size_t gap = test::quietFrom(heard, first + r * 3 / 2, r / 10, kSilence);
  ASSERT_LT(gap, heard.size()) << "no silence after the piece";
  const std::size_t again = test::onset(heard, gap, kOneNote);
  ASSERT_LT(again, heard.size()) << "the piece was not heard again";
  // Within two ticks of its end (1.5 s + 2 s), give or take a block of the driver and the
  // note's attack.
  const double restart_s = static_cast<double>(again - first) / frames_per_wall_second;
  EXPECT_LE(restart_s, 1.5 + 2.0 + 0.25) << restart_s << " s on the wall clock";
  EXPECT_GT(rms(heard, again, again + r / 2), kOneNote);
}

TEST(DiskAudio, WithNoSoundFontTheMusicIsSilentButKeepsItsPositionAndEffectsSound) {
  DiskAudio disk("");
  EXPECT_NE(disk.audio->summary().find("no sound font"), std::string::npos)
      << disk.audio->summary();
  sound player(disk.audio->engines().media);
  Effects effects(disk.audio->engines().effects, findResource);
  player.Load1(DV_MUSIC_FILE);
  const std::uint64_t played = disk.clock.now();
  player.Play1();
  sleepMs(300);
  const std::size_t at_effect = disk.framesHeard();
  effects.PlayEffect(103);
  sleepMs(1000);
  ASSERT_TRUE(disk.waitForFrames(at_effect + disk.rate / 2));
  const auto heard = disk.heard();
  EXPECT_LT(rms(heard, 0, at_effect), kSilence);
  EXPECT_GT(rms(heard, at_effect, heard.size()), 0.02);
  // The position runs on the program's clock (about 1.3 s by now).
  const std::int16_t pos = player.Position1();
  EXPECT_NEAR(pos, (disk.clock.now() - played) / 1000.0, 0.5);
  EXPECT_GE(pos, 1);
  EXPECT_THROW(player.Load1(disk.dir.file("music.mid")), GameError);
}

// A sound font that does not load is said once, in the one line of the set-up, as the reason
// the music is silent; nothing claims FluidSynth plays it.
TEST(DiskAudio, ABrokenSoundFontMakesTheOneLineSayTheMusicIsSilent) {
  test::TempFolder fonts;
  const std::pair<const char*, std::string> cases[] = {
      {"empty.sf2", ""},
      {"text.sf2", "not a sound font at all\n"},
      {"cut.sf2", std::string("RIFF\x00\x10\x00\x00sfbkLIST", 16)},
  };
  // The installed font cut short: its header says more than the file holds.
  unsetenv("DV_SOUNDFONT");
  if (const auto whole = findSoundFont()) {
    std::ifstream in(*whole, std::ios::binary);
    std::string head(1 << 16, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    fonts.write("half.sf2", head);
    DiskAudio disk(fonts.file("half.sf2").c_str());
    EXPECT_NE(disk.audio->summary().find("music silent (fluidsynth: cannot load the sound font"),
              std::string::npos)
        << disk.audio->summary();
  }
  for (const auto& [name, bytes] : cases) {
    fonts.write(name, bytes);
    DiskAudio disk(fonts.file(name).c_str());
    const std::string summary = disk.audio->summary();
    EXPECT_NE(
        summary.find("music silent (fluidsynth: cannot load the sound font " + fonts.file(name)),
        std::string::npos)
        << summary;
    EXPECT_EQ(summary.find("FluidSynth with"), std::string::npos) << summary;
    EXPECT_EQ(summary.find('\n'), std::string::npos) << summary;
  }
}

TEST(NoAudioDevice, EverythingRunsSilentlyOnTheProgramsClock) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  unsetenv("DV_SOUNDFONT");
  VirtualClock clock;
  auto audio = openAudio(clock);
  EXPECT_NE(audio->summary().find("silent (no audio device"), std::string::npos)
      << audio->summary();
  Effects effects(audio->engines().effects, findResource);
  effects.PlayEffect(103);
  EXPECT_THROW(effects.PlayEffect(107), GameError);
  QueueEventSource events;
  EventLoop loop(clock, events);
  Music music(loop, audio->engines().media);
  // music.mid is 32 bars at 140 beats a minute; the loop starts it again within two ticks.
  const double length = loadMidiFile(DV_MUSIC_FILE).length;
  ASSERT_GT(length, 45.0);
  ASSERT_LT(length, 90.0);
  music.LoadSnd1(DV_MUSIC_FILE);
  music.PlaySnd1();
  // Two ticks after the piece's last whole second it has started over and plays on.
  loop.runFor(static_cast<std::uint64_t>(std::ceil(length) + 2) * 1000);
  EXPECT_GE(music.last_pos1(), 1);
  EXPECT_LE(music.last_pos1(), 2);
  EXPECT_EQ(music.last_pos1(), music.player()->Position1());
}

// A driver that starts but cannot open its device (the disk driver writing into a folder that
// does not exist): the game is silent, and SDL's audio subsystem is shut down again, so none
// of its threads (the device hot-plug watch) stays behind. A working device keeps it up.
TEST(NoAudioDevice, ADeviceThatDoesNotOpenLeavesNoAudioSubsystemRunning) {
  test::TempFolder dir;
  setenv("DV_SOUNDFONT", dir.file("none.sf2").c_str(), 1);
  struct Case {
    std::string file;
    bool opens;
  };
  const Case cases[] = {{dir.file("no-such-folder/out.raw"), false}, {dir.file("out.raw"), true}};
  for (const Case& c : cases) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", c.file.c_str(), 1);
    VirtualClock clock;
    auto audio = openAudio(clock);
    EXPECT_EQ(audio->summary().find("silent (no audio device") == std::string::npos, c.opens)
        << c.file << ": " << audio->summary();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO) != 0, c.opens) << c.file;
    audio.reset();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << c.file << ": closed";
  }
}

}  // namespace
}  // namespace dv
