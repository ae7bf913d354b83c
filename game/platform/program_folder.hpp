#pragma once
// The program folder: where the executable lies, never the current directory. Searching it
// for tracks is the rules' Folder (play/disk_folder.hpp), so game and tools list alike.

#include <string>

namespace dv {

// The folder holding the running executable, without a trailing '/'. Falls back to "." when
// the platform cannot tell.
std::string programFolder();

}  // namespace dv
