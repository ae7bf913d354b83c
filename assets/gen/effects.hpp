#pragma once
// The six sound effects of the game, synthesised: complete RIFF WAVE images, mono PCM, in the
// exact sample formats and image sizes the game embeds (ids 101..106).

#include <cstdint>
#include <vector>

namespace dv::art {

struct EffectFormat {
  int id;
  const char* what;     // what it sounds like
  int bits;             // 8 (unsigned) or 16 (signed)
  int rate;             // frames a second
  std::uint32_t data;   // bytes of sample data
  std::uint32_t image;  // bytes of the whole image
};

// The six, by id.
const std::vector<EffectFormat>& effectFormats();

// The WAV image of effect `id` (101..106); empty for any other id.
std::vector<std::uint8_t> effectImage(int id);

}  // namespace dv::art
