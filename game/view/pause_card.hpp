#pragma once
// What the game window shows while the player has paused with P: the level as it stood,
// dimmed, and "ПАУЗА" on a framed plank in the middle with the key that resumes beneath it.
// The card is a picture of its own: the level's back buffer is never drawn on, so resuming
// shows the level exactly as it would have been shown without the pause.

#include "platform/font.hpp"
#include "platform/surface.hpp"

namespace dv {

// The plank, in picture pixels.
inline constexpr Rect kPausePlank{196, 188, 248, 104};

// Paints into `card` (the level's size) the level dimmed and the plank with the word and the
// hint. Without a font the plank is drawn with no text.
void paintPauseCard(const Surface& level, Surface& card, const Font* word, const Font* hint);

}  // namespace dv
