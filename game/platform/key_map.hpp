#pragma once
// Physical keys to the Windows virtual-key codes the game's handlers expect. The mapping goes
// by key position (scancode), so letters keep their codes under any keyboard layout.

#include <cstdint>

namespace dv {

// The virtual-key code of an SDL scancode; 0 for keys the game has no code for.
std::int16_t virtualKeyFromScancode(int scancode);
// The modifier bits of an SDL key-modifier state: 1 Shift, 2 Ctrl, 4 Alt.
std::int16_t shiftFromModifiers(unsigned modifiers);

}  // namespace dv
