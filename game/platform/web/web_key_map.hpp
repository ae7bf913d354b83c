#pragma once
// The browser's physical key names (KeyboardEvent.code) to the game's virtual-key codes, by
// position as on the desktop: "KeyA" is 'A' under any layout.

#include <cstdint>
#include <string_view>

namespace dv {

// The virtual-key code of a KeyboardEvent.code; 0 for keys the game has no code for.
std::int16_t virtualKeyFromCode(std::string_view code);

}  // namespace dv
