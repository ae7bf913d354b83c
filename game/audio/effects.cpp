#include "audio/effects.hpp"

#include <string>

#include "play/game_error.hpp"

namespace dv {

Effects::Effects(EffectPlayer& player, ResourceLookup resources)
    : player_(player), resources_(std::move(resources)) {}

void Effects::PlayEffect(std::int16_t id) {
  const std::string name = std::to_string(id);
  const std::span<const std::uint8_t> image = resources_("SOUND", name);
  if (image.empty())
    throw GameError(kErrNoResource, "Ресурс с идентификатором «" + name + "» не найден");
  player_.play(image);
}

}  // namespace dv
