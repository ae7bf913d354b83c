#pragma once
// The track of a web link as the game reads it: the bytes of `#track=…` (format/track_link.hpp),
// or the game's own error, worded like the reader's, for a link that carries no track.

#include <string>
#include <string_view>

namespace dv {

// The track file's bytes in `fragment` (the page address after '#', the '#' optional). Throws
// GameError: 13 for a character outside base64url, 62 for a text cut short or empty, 6 for a
// link longer than any track, 53 for a fragment that names no track.
std::string trackBytesFromLink(std::string_view fragment);

}  // namespace dv
