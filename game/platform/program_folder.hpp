#pragma once
// The program folder: found once per run by the rule both programs share
// (startup/program_folder.hpp) from the folder of the executable, never the current
// directory. Searching it for tracks is the rules' Folder (disk/disk_folder.hpp), so game and
// tools list alike.

#include "startup/program_folder.hpp"

namespace dv {

// The program folder (its path without a trailing '/'). The first call finds it (creating,
// seeding or repairing the per-user folder when the rule asks for it), says on stderr once
// which shipped files it copied back, and, when the per-user folder cannot be prepared, says
// why once on stderr (`problem`, which the game also shows in its own dialog); later calls return
// the same.
const ProgramFolder& programFolder();

}  // namespace dv
