#pragma once
// The two pieces in the program folder: the menu's, and the one every level plays.

namespace dv {

inline constexpr const char* kMenuMusicFile = "menu.mid";
inline constexpr const char* kPlayMusicFile = "music.mid";

}  // namespace dv
