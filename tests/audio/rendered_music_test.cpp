// The rendered music engine: the samples it plays are the live render's, sample for sample;
// positions, seeks, pause and the standing end behave as the media player's; a play or a read
// while the worker still renders holds or plays only what is ready; a cached piece plays
// without the sound font, and a damaged cache file is rebuilt. Run under ThreadSanitizer too.
#include "audio/rendered_music.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "audio/audio_setup.hpp"
#include "audio/media_errors.hpp"
#include "audio/sound.hpp"
#include "live_synth.hpp"
#include "midi_bytes.hpp"
#include "play/game_error.hpp"
#include "support/temp_folder.hpp"

namespace dv {
namespace {

using test::Bytes;

constexpr int kRate = 44100;
constexpr int kBlock = 1024;

// A short piece that exercises the synthesizer: two instruments, a chord, a controller, a
// pitch bend, a program change mid-piece and drums; 480 ticks a beat at 120 beats a minute.
Bytes shortPiece() {
  const Bytes ev{0x00, 0xC0, 0x00, 0x00, 0xC1, 0x21, 0x00, 0xB1, 0x07, 0x70, 0x00, 0x90,
                 60,   100,  0x00, 0x90, 64,   90,   0x00, 0x91, 36,   100,  0x00, 0x99,
                 36,   110,  0x83, 0x60, 0xE0, 0x00, 0x50, 0x00, 0x89, 42,   90,   0x83,
                 0x60, 0x80, 60,   0,    0x00, 0x80, 64,   0,    0x00, 0xC0, 0x28, 0x00,
                 0x90, 67,   100,  0x83, 0x60, 0x80, 67,   0,    0x00, 0x81, 36,   0};
  return test::join({test::header(0, 1, 480), test::track(ev)});
}

// `count` organ notes of a second each, one after another.
Bytes organNotes(int count) {
  Bytes ev{0x00, 0xC0, 19};
  for (int i = 0; i < count; ++i) {
    const auto key = static_cast<std::uint8_t>(60 + i % 12);
    ev.insert(ev.end(), {0x00, 0x90, key, 100});
    test::appendVlq(ev, 960);
    ev.insert(ev.end(), {0x80, key, 0});
  }
  return test::join({test::header(0, 1, 480), test::track(ev)});
}

struct Font : ::testing::Test {
  void SetUp() override {
    unsetenv("DV_SOUNDFONT");
    const auto found = findSoundFont();
    if (!found) GTEST_SKIP() << "no General MIDI sound font installed";
    font = *found;
    test::writeFile(dir.file("short.mid"), shortPiece());
  }
  test::TempFolder dir;
  std::string font;
};

// Mixes blocks of kBlock frames.
std::vector<std::int16_t> mixBlocks(auto& mixer, int blocks) {
  std::vector<std::int16_t> out(static_cast<std::size_t>(blocks) * kBlock * 2);
  for (int b = 0; b < blocks; ++b)
    mixer.mix(reinterpret_cast<std::uint8_t*>(out.data() + b * kBlock * 2), kBlock * 4);
  return out;
}

double rmsOf(const std::vector<std::int16_t>& v, std::size_t from, std::size_t to) {
  if (from >= to) return 0;
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += double(v[i]) * v[i];
  return std::sqrt(sum / double(to - from)) / 32768.0;
}

TEST_F(Font, TheRenderedPieceSoundsSampleForSampleAsTheLiveRender) {
  const int blocks = static_cast<int>(4.5 * kRate / kBlock);  // the piece, its release, silence
  LiveSynth live(font, kRate, 2);
  auto live_engine = live.newMediaEngine(1);
  live_engine->open(dir.file("short.mid"));
  live_engine->run();
  live_engine->setPosition(0);
  const auto expected = mixBlocks(live, blocks);

  RenderedMusic music(font, kRate, 2, "");
  auto engine = music.newMediaEngine(1);
  engine->open(dir.file("short.mid"));
  engine->run();
  engine->setPosition(0);
  music.waitIdle();
  const auto heard = mixBlocks(music, blocks);

  ASSERT_GT(rmsOf(expected, 0, kRate), 0.01) << "the reference is silent";
  std::size_t first_difference = heard.size();
  for (std::size_t i = 0; i < heard.size(); ++i)
    if (heard[i] != expected[i]) {
      first_difference = i;
      break;
    }
  EXPECT_EQ(first_difference, heard.size())
      << "first difference at frame " << first_difference / 2 << " of " << heard.size() / 2;
  EXPECT_DOUBLE_EQ(engine->position(), live_engine->position());
}

// The media player's rules over the rendered samples: positions count the frames played,
// a seek moves there at once, pause and stop hold and are silent, the end stands at the
// file's length (the last notes ring out, then silence), a play from 0 starts again.
TEST_F(Font, PositionsSeeksPauseAndTheEndFollowTheFramesPlayed) {
  RenderedMusic music(font, kRate, 2, "");
  auto engine = music.newMediaEngine(1);
  auto empty = music.newMediaEngine(2);  // channel 2 holds nothing and adds nothing
  engine->open(dir.file("short.mid"));
  music.waitIdle();
  EXPECT_EQ(engine->position(), 0.0);
  const double block = double(kBlock) / kRate;
  const double one = std::llround(1.0 * kRate) / double(kRate);
  enum class Sound { kAny, kSilent, kHeard };
  struct Step {
    const char* what;
    std::function<void()> act;
    int blocks;
    double position;
    Sound sound;
  };
  const Step steps[] = {
      {"opened, not run", [] {}, 5, 0.0, Sound::kSilent},
      {"played",
       [&] {
         engine->run();
         engine->setPosition(0);
       },
       20, 20 * block, Sound::kHeard},
      {"paused", [&] { engine->pause(); }, 10, 20 * block, Sound::kSilent},
      {"run again", [&] { engine->run(); }, 5, 25 * block, Sound::kHeard},
      {"a seek", [&] { engine->setPosition(1); }, 0, 1.0, Sound::kAny},
      {"after the seek", [] {}, 3, one + 3 * block, Sound::kHeard},
      {"stopped", [&] { engine->stop(); }, 10, one + 3 * block, Sound::kSilent},
      {"played from 0",
       [&] {
         engine->run();
         engine->setPosition(0);
       },
       2, 2 * block, Sound::kHeard},
      {"past the end", [] {}, 120, 1.5, Sound::kAny},
      {"still at the end, silent", [] {}, 50, 1.5, Sound::kSilent},
      {"a seek past the end", [&] { engine->setPosition(99); }, 3, 1.5, Sound::kAny},
  };
  for (const Step& s : steps) {
    s.act();
    const auto out = mixBlocks(music, s.blocks);
    if (s.sound == Sound::kSilent) {
      EXPECT_EQ(rmsOf(out, 0, out.size()), 0.0) << s.what;
    } else if (s.sound == Sound::kHeard) {
      EXPECT_GT(rmsOf(out, 0, out.size()), 0.005) << s.what;
    }
    EXPECT_NEAR(engine->position(), s.position, 1e-9) << s.what;
    EXPECT_EQ(empty->position(), 0.0) << s.what;
  }
  sound player(music);
  player.Load1(dir.file("short.mid"));
  music.waitIdle();
  player.Play1();
  mixBlocks(music, 200);
  EXPECT_EQ(player.Position1(), 2);  // 1.5 s reads as 2: halves go to the even neighbour
}

// Reads and seeks while the worker renders: a seek reads back at once; every block then
// either plays the rendered frames from the playhead on (and the position moves a block) or,
// should the render be behind, is silent and the position holds.
TEST_F(Font, ReadsAndSeeksDuringTheRenderPlayOnlyWhatIsReady) {
  test::writeFile(dir.file("long.mid"), organNotes(30));
  RenderedMusic whole(font, kRate, 2, "");
  auto reference = whole.newMediaEngine(1);
  reference->open(dir.file("long.mid"));
  whole.waitIdle();
  reference->run();
  reference->setPosition(12);
  const auto expected = mixBlocks(whole, 60);

  RenderedMusic music(font, kRate, 2, "");
  auto engine = music.newMediaEngine(1);
  engine->open(dir.file("long.mid"));
  engine->setPosition(12);
  EXPECT_DOUBLE_EQ(engine->position(), 12.0);
  engine->run();
  // Frames played since the seek, and what they sounded.
  const std::int64_t wanted = static_cast<std::int64_t>(expected.size() / 2);
  std::int64_t played = 0;
  std::vector<std::int16_t> heard;
  int held = 0;
  // The render may fall far behind on a machine busy with other work: up to two minutes.
  const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  for (int b = 0; played < wanted && std::chrono::steady_clock::now() < until; ++b) {
    const double before = engine->position();
    const auto out = mixBlocks(music, 1);
    const std::int64_t moved = std::llround((engine->position() - before) * kRate);
    ASSERT_GE(moved, 0);
    ASSERT_LE(moved, kBlock);
    const std::int64_t take = std::min(moved, wanted - played);
    heard.insert(heard.end(), out.begin(), out.begin() + 2 * take);
    // What the position did not move over is silence.
    EXPECT_EQ(rmsOf(out, static_cast<std::size_t>(2 * moved), out.size()), 0.0) << "block " << b;
    played += moved;
    if (moved < kBlock) {
      ++held;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  ASSERT_GE(played, wanted);
  std::printf("%d blocks of %lld waited for the renderer\n", held,
              static_cast<long long>(wanted / kBlock));
  EXPECT_TRUE(heard == expected) << "the frames played are not the piece from 12 s on";
  EXPECT_GT(rmsOf(heard, 0, heard.size()), 0.005) << "the note is not heard";
}

// Both pieces cached: the second run plays the same samples although its "sound font" is now
// a file of the same size and time that no synthesizer could load. A damaged cache file is
// ignored, the piece rendered again and the file rebuilt.
TEST_F(Font, ACachedPiecePlaysWithoutTheSoundFontAndADamagedOneIsRebuilt) {
  const std::string cache = dir.file("cache");
  const std::string font_link = dir.file("font.sf2");
  std::filesystem::create_symlink(font, font_link);
  auto playAll = [&](const std::string& with_font) {
    RenderedMusic music(with_font, kRate, 2, cache);
    auto engine = music.newMediaEngine(1);
    engine->open(dir.file("short.mid"));
    music.waitIdle();
    engine->run();
    engine->setPosition(0);
    return mixBlocks(music, 100);
  };
  const auto first = playAll(font_link);
  ASSERT_GT(rmsOf(first, 0, first.size()), 0.01);
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(cache)) files.push_back(e.path());
  ASSERT_EQ(files.size(), 1u);
  const std::string kept = dir.read("cache/" + files[0].filename().string());

  struct stat real {};
  ASSERT_EQ(::stat(font.c_str(), &real), 0);
  std::filesystem::remove(font_link);
  { std::ofstream(font_link) << "not a sound font"; }
  std::filesystem::resize_file(font_link, static_cast<std::uintmax_t>(real.st_size));
  const timespec times[2] = {real.st_atim, real.st_mtim};
  ASSERT_EQ(utimensat(AT_FDCWD, font_link.c_str(), times, 0), 0);
  EXPECT_TRUE(playAll(font_link) == first) << "the cached piece did not play";

  std::string damaged = kept;
  damaged[kept.size() / 2] ^= 0x40;
  dir.write("cache/" + files[0].filename().string(), damaged);
  EXPECT_TRUE(playAll(font_link) != first) << "a damaged file was played";
  std::filesystem::remove(font_link);
  std::filesystem::create_symlink(font, font_link);
  EXPECT_TRUE(playAll(font_link) == first);
  EXPECT_EQ(dir.read("cache/" + files[0].filename().string()), kept) << "not rebuilt";
}

// A piece prepared ahead (the intro's silence) goes to the cache, and its open later plays
// the samples an open alone would have; a file that cannot be played is not prepared and
// fails at its open as always.
TEST_F(Font, APreparedPieceIsCachedAndItsOpenPlaysTheSameSamples) {
  auto playOpened = [&](RenderedMusic& music, const std::string& path) {
    auto engine = music.newMediaEngine(1);
    engine->open(path);
    music.waitIdle();
    engine->run();
    engine->setPosition(0);
    return mixBlocks(music, 100);
  };
  std::vector<std::int16_t> want;
  {
    RenderedMusic alone(font, kRate, 2, "");
    want = playOpened(alone, dir.file("short.mid"));
  }
  ASSERT_GT(rmsOf(want, 0, want.size()), 0.01);

  const std::string cache = dir.file("cache");
  RenderedMusic music(font, kRate, 2, cache);
  test::writeFile(dir.file("bad.mid"), Bytes{'M', 'T', 'h', 'd'});
  for (const char* name : {"missing.mid", "bad.mid", "short.mid", "short.mid"}) {
    EXPECT_NO_THROW(music.prepare(dir.file(name))) << name;
  }
  music.waitIdle();
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(cache)) files.push_back(e.path());
  EXPECT_EQ(files.size(), 1u) << "one piece, prepared once";
  for (const char* name : {"missing.mid", "bad.mid"}) {
    EXPECT_THROW(music.newMediaEngine(2)->open(dir.file(name)), GameError) << name;
  }
  EXPECT_TRUE(playOpened(music, dir.file("short.mid")) == want);
}

// A piece that would take the worker long stops at the render budget: the piece is finished
// where the budget ran out and the rest plays as silence on the piece's clock.
TEST_F(Font, ARenderStopsAtItsBudget) {
  const auto song = parseMidi(organNotes(250));  // 250 s: seconds of work for the synthesizer
  ASSERT_TRUE(song);
  PieceRenderer renderer(font, kRate);
  RenderedPiece piece(endFrameOf(song->length, kRate), capacityOf(song->length, kRate));
  ASSERT_GE(piece.capacity(), piece.endFrame()) << "the piece fits the rendered-length limit";
  EXPECT_EQ(renderer.render(*song, piece, std::chrono::milliseconds(50)),
            PieceRenderer::Outcome::kCut);
  EXPECT_TRUE(piece.finished());
  EXPECT_GT(piece.ready(), 0);
  EXPECT_LT(piece.ready(), piece.endFrame());
}

}  // namespace
}  // namespace dv
