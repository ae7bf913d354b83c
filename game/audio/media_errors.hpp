#pragma once
// The failures of the media player, with the numbers the game reports for them.

#include <cstdint>
#include <string>

#include "play/game_error.hpp"

namespace dv {

GameError mediaFileMissing(const std::string& path);
GameError mediaNotPlayable(const std::string& path);  // not a MIDI file
// Not playable either, for a plainer reason: a FIFO, a device, a folder …
GameError mediaNotRegularFile(const std::string& path);
GameError mediaTooLarge(const std::string& path);  // larger than kMaxMidiFileBytes (8 MB)
GameError channelEmpty();
GameError positionOverflow();

}  // namespace dv
