// PlayEffect: the embedded images reach the player unchanged, an id with no resource fails,
// and the six effects are embedded with the sizes and formats the game plays.
#include "audio/effects.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/resources.hpp"
#include "play/game_error.hpp"

namespace dv {
namespace {

// Keeps each span handed to play, in call order, and plays nothing.
class RecordingPlayer : public EffectPlayer {
 public:
  std::vector<std::span<const std::uint8_t>> played;
  void play(std::span<const std::uint8_t> wav_image) override { played.push_back(wav_image); }
};

TEST(PlayEffect, HandsTheEmbeddedImageToThePlayer) {
  RecordingPlayer player;
  Effects effects(player, findResource);
  effects.PlayEffect(103);
  effects.PlayEffect(101);
  ASSERT_EQ(player.played.size(), 2u);
  // Equal data pointers show the player received the embedded resource itself.
  EXPECT_EQ(player.played[0].data(), findResource("SOUND", "103").data());
  // 3932 bytes is effect 103's whole image, listed below.
  EXPECT_EQ(player.played[0].size(), 3932u);
  EXPECT_EQ(player.played[1].data(), findResource("SOUND", "101").data());
}

TEST(PlayEffect, AnIdWithNoResourceFailsAndPlaysNothing) {
  RecordingPlayer player;
  Effects effects(player, findResource);
  // 100 and 107 lie just outside 101 to 106; 0 and a negative id are tried too.
  for (const std::int16_t id : {100, 107, 0, -101}) {
    try {
      effects.PlayEffect(id);
      ADD_FAILURE() << id << " played";
    } catch (const GameError& e) {
      // Every failure is game error 326 and names the id in « » quotes.
      EXPECT_EQ(e.number(), 326);
      EXPECT_NE(e.description().find("«" + std::to_string(id) + "»"), std::string::npos);
    }
  }
  // No failing id may reach the player.
  EXPECT_TRUE(player.played.empty());
}

// Little-endian value of n bytes at `at`; the caller keeps at + n within b.
std::uint32_t le(std::span<const std::uint8_t> b, std::size_t at, int n) {
  std::uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | b[at + i];
  return v;
}

TEST(PlayEffect, TheSixEmbeddedEffectsHaveTheirFormats) {
  struct Want {
    const char* id;
    std::uint32_t bits, rate, data, image;
  };
  // Image is data plus headers: 104 has only a 16-byte fmt and a data chunk, so 12 + 24 + 8 + 756
  // = 800.
  const Want wants[] = {{"101", 8, 11025, 11437, 11484},  {"102", 16, 11025, 25390, 25476},
                        {"103", 8, 8000, 3885, 3932},     {"104", 8, 11000, 756, 800},
                        {"105", 16, 22050, 44160, 44204}, {"106", 8, 16000, 3082, 3140}};
  for (const Want& w : wants) {
    SCOPED_TRACE(w.id);
    const auto b = findResource("SOUND", w.id);
    ASSERT_EQ(b.size(), w.image);
    ASSERT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
    EXPECT_EQ(le(b, 4, 4), w.image - 8);
    ASSERT_EQ(std::memcmp(b.data() + 8, "WAVE", 4), 0);
    // Walk the chunks: fmt first, data somewhere after it.
    std::size_t at = 12;
    bool fmt = false, data = false;
    while (at + 8 <= b.size()) {
      const std::uint32_t size = le(b, at + 4, 4);
      if (std::memcmp(b.data() + at, "fmt ", 4) == 0) {
        fmt = true;
        EXPECT_EQ(le(b, at + 8, 2), 1u);   // PCM
        EXPECT_EQ(le(b, at + 10, 2), 1u);  // mono
        EXPECT_EQ(le(b, at + 12, 4), w.rate);
        // Mono, so bytes a second are rate times bytes per sample: 105 gives 22050 × 2 = 44100.
        EXPECT_EQ(le(b, at + 16, 4), w.rate * w.bits / 8);
        EXPECT_EQ(le(b, at + 20, 2), w.bits / 8);
        EXPECT_EQ(le(b, at + 22, 2), w.bits);
      } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
        // The data chunk must come after fmt.
        EXPECT_TRUE(fmt);
        data = true;
        EXPECT_EQ(size, w.data);
      }
      // An odd-sized chunk is followed by one pad byte: 3885 data bytes advance 3894.
      at += 8 + size + (size & 1);
    }
    EXPECT_EQ(at, b.size());  // the chunks fill the image exactly
    EXPECT_TRUE(fmt && data);
  }
}

}  // namespace
}  // namespace dv
