#pragma once
// The Windows virtual-key codes the game's handlers compare against: the platform's key map
// (platform/key_map) returns them, and the rules (Game::Form_KeyDown), the error dialog,
// the intro and the menu read them. Letters and digits are their upper-case ASCII codes.

#include <cstdint>

namespace dv {

inline constexpr int16_t kKeyTab = 9;
inline constexpr int16_t kKeyEnter = 13;  // Return and the keypad's Enter
inline constexpr int16_t kKeyEscape = 27;
inline constexpr int16_t kKeySpace = 32;
inline constexpr int16_t kKeyLeft = 37;
inline constexpr int16_t kKeyUp = 38;
inline constexpr int16_t kKeyRight = 39;
inline constexpr int16_t kKeyDown = 40;
inline constexpr int16_t kKeyK = 75;        // remove every guard and hunter
inline constexpr int16_t kKeyP = 80;        // pause / resume
inline constexpr int16_t kKeyR = 82;        // restart the level
inline constexpr int16_t kKeyComma = 188;   // previous level
inline constexpr int16_t kKeyPeriod = 190;  // next level
inline constexpr int16_t kKeySlash = 191;   // lazy hunters on / off

}  // namespace dv
