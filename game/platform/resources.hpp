#pragma once
// Files compiled into the game: pictures, sounds, the icon and the dialog font.
// The list lives in game/resources/CMakeLists.txt.

#include <cstdint>
#include <span>
#include <string_view>

namespace dv {

// The bytes of the embedded file `name` of kind `type` ("PICTURE", "SOUND", "FONT", ...);
// an empty span when there is no such resource. The bytes live for the whole run.
std::span<const std::uint8_t> findResource(std::string_view type, std::string_view name);

}  // namespace dv
