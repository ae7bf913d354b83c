#pragma once
// Procedures shared by several windows.

#include <string>

#include "play/line_reader.hpp"

namespace dv {

// Reads whole lines until one equals `marker` exactly (case-sensitive, no trimming) and
// returns with that line consumed. An empty marker returns at once without reading.
// Throws GameError 62 when the file ends first.
void ReadToMarker(LineReader& file, const std::string& marker);

// A copy of `if_true` when `flag`, else a copy of `if_false`.
std::string ChooseStr(bool flag, const std::string& if_true, const std::string& if_false);

}  // namespace dv
