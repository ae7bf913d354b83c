#pragma once
// `PlayEffect` of module API: the six embedded WAV images of kind "SOUND", ids 101..106.

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "audio/media_engine.hpp"
#include "platform/game_sound.hpp"

namespace dv {

class Effects : public EffectSound {
 public:
  // The embedded file `name` of kind `type`; empty when there is none (dv::findResource).
  using ResourceLookup =
      std::function<std::span<const std::uint8_t>(std::string_view type, std::string_view name)>;

  Effects(EffectPlayer& player, ResourceLookup resources);

  // Starts the effect `id` and returns at once; a new effect cuts off the one before. Runs no
  // waiting events. An id with no "SOUND" resource throws GameError (326) to the caller.
  void PlayEffect(std::int16_t id) override;

 private:
  EffectPlayer& player_;
  ResourceLookup resources_;
};

}  // namespace dv
