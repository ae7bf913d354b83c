#pragma once
// The size of the game's picture in pixels: every screen of the game is drawn at it (a level's
// 16 × 16 cells are 40 × 30 pixels each), whatever size the display shows it at; the editor
// draws a level at it too. Header only, standard library only.

namespace dv {

inline constexpr int kPictureWidth = 640;
inline constexpr int kPictureHeight = 480;

}  // namespace dv
