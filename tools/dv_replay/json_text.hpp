#pragma once
// Pieces of the replay's JSON lines.

#include <string>
#include <string_view>

namespace dv {

// `text` as a JSON string literal, quotes included. Well-formed UTF-8 passes through
// unchanged; quote, backslash and control characters are escaped; a byte that is not
// part of well-formed UTF-8 becomes \ufffd.
std::string jsonString(std::string_view text);

}  // namespace dv
