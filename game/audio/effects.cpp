/*
 * Plays a sound effect by looking up the embedded "SOUND" resource named after the id and handing
 * its bytes to the effect player.
 */
#include "audio/effects.hpp"

#include <string>

#include "lang/text.hpp"
#include "play/game_error.hpp"

namespace dv {

Effects::Effects(EffectPlayer& player, ResourceLookup resources)
    : player_(player), resources_(std::move(resources)) {}

void Effects::PlayEffect(std::int16_t id) {
  // The id becomes the resource name in decimal, e.g. 101 looks up "101".
  const std::string name = std::to_string(id);
  const std::span<const std::uint8_t> image = resources_("SOUND", name);
  if (image.empty())
    throw GameError(kErrNoResource, trf("Ресурс с идентификатором «%1» не найден", {name}));
  player_.play(image);
}

}  // namespace dv
