#pragma once
// The player's own levels: the folder "levels" inside the per-user folder of
// startup/program_folder.hpp ($XDG_DATA_HOME/deep-vein/levels, else
// ~/.local/share/deep-vein/levels), found by the same rule whether the program runs from a
// portable copy or an installed one. The game lists its tracks on the level screen's third page;
// the editor works in it when the program folder is not a portable copy's own, so that what a
// designer saves appears in the game at once.

#include <string>

#include "startup/program_folder.hpp"

namespace dv {

// "<per-user folder>/levels" from $XDG_DATA_HOME and $HOME (either may be null); empty when
// neither gives a folder.
std::string ownLevelsFolderFrom(const char* xdg_data_home, const char* home);

// ownLevelsFolderFrom for this process's environment.
std::string ownLevelsFolder();

// Makes the absolute folder `path` and every missing folder on the way, each new one for this
// user only (mode 0700). An existing folder is kept as it is. Returns "" when `path` is then a
// folder (not a link to one), else why not, in the system's words.
std::string makeOwnLevelsFolder(const std::string& path);

// The folder the editor opens and saves in, and why it is not the own levels folder when it
// should have been.
struct EditorFolder {
  std::string path;
  std::string problem;  // empty, or the reason the own levels folder could not be made
};

// A portable copy's editor works in its program folder, beside the game. Otherwise (the
// per-user program folder, or the read-only fallback) in `own_levels`, made when missing;
// when that cannot be made, in the program folder, with the reason.
EditorFolder chooseEditorFolder(const ProgramFolder& program_folder, const std::string& own_levels);

}  // namespace dv
