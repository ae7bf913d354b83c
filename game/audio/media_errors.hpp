#pragma once
// The failures of the media player, with the numbers the game reports for them.

#include <cstdint>
#include <string>

#include "play/game_error.hpp"

namespace dv {

GameError mediaFileMissing(const std::string& path);
GameError mediaNotPlayable(const std::string& path);
GameError channelEmpty();
GameError positionOverflow();

}  // namespace dv
