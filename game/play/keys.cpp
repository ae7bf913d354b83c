// The game window's keys.

#include "play/game.hpp"
#include "play/key_codes.hpp"

namespace dv {

void Game::Form_KeyDown(int16_t keyCode, int16_t /*shift*/) {
  switch (keyCode) {
    // Arrow keys only set the player's act; movement waits for the rules that read it.
    case kKeyUp:
      player.act = kActUp;
      break;
    case kKeyDown:
      player.act = kActDown;
      break;
    case kKeyLeft:
      player.act = kActLeft;
      break;
    case kKeyRight:
      player.act = kActRight;
      break;
    case kKeyP:
      host_.PrePause(false);
      break;
    case kKeyR:
      GameRestart();
      break;
    case kKeyPeriod:
      // Computed in int: lvl_num + 1 never overflows here.
      if (lvl_num + 1 >= 1 && lvl_num + 1 <= static_cast<int>(tracks.size())) {
        SwitchLevel(static_cast<int16_t>(lvl_num + 1));
      }
      break;
    case kKeyComma:
      // At level 1 this asks for level 0 and does nothing, as Period does past the last track.
      if (lvl_num - 1 >= 1 && lvl_num - 1 <= static_cast<int>(tracks.size())) {
        SwitchLevel(static_cast<int16_t>(lvl_num - 1));
      }
      break;
    case kKeySlash:
      lazy_hunters = !lazy_hunters;
      break;
    case kKeyK:
      // Zeroing the counts takes every guard and hunter out of play; their entries stay in the
      // arrays.
      guard_count = 0;
      hunter_count = 0;
      break;
    case kKeyEscape:
      guard_count = 0;
      hunter_count = 0;
      // The counts are zeroed as with K before the window goes and the menu, not a victory,
      // appears.
      host_.PrePause(false);
      host_.closeWindow();
      host_.StopSnd1();
      host_.showMenu(false);
      break;
    default:
      break;
  }
}

}  // namespace dv
