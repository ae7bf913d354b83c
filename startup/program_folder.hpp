#pragma once
// The program folder: the one folder that holds the tracks, the music, packverify and
// errors.log for a run. Found once at start-up by the game and by the editor, by this rule:
//
// 1. A portable copy (the executable's folder is not <prefix>/games or <prefix>/bin beside an
//    installed <prefix>/share/deep-vein) whose folder is writable: the executable's folder.
// 2. Otherwise the per-user folder ($XDG_DATA_HOME/deep-vein, else
//    ~/.local/share/deep-vein). When it does not exist yet it is created and seeded with the
//    shipped files (*.trk, music.mid, menu.mid) of the installed data folder — or of the
//    read-only executable's folder for a portable copy. When it exists, each shipped file
//    missing from it is copied back; nothing the folder holds is ever replaced, and files
//    that are not shipped (packverify, errors.log, the user's own tracks) are not touched.
// 3. When the per-user folder cannot be prepared (no home, disk full, unwritable home), the
//    read-only folder of the shipped files, with one message for the user.
//
// Before the choice is returned, the leftovers of writes that were killed half-way are
// removed: in the chosen folder (when it is not the read-only one) the temporary files
// "<packverify or a shipped name>.tmpXXXXXX", beside the per-user folder the staging folders
// "deep-vein.new-XXXXXX" — only those owned by this user and untouched for over a minute.

#include <string>
#include <string_view>
#include <vector>

namespace dv {

struct ProgramFolder {
  std::string path;     // without a trailing '/'
  std::string problem;  // empty, or why the per-user folder could not be prepared (for the user)
  // Rule 1 chose it: a portable copy's own writable folder.
  bool portable = false;
  // Shipped files copied back into an existing per-user folder, and those that could not be
  // (name and the system's reason).
  std::vector<std::string> restored = {};
  std::vector<std::string> not_restored = {};
};

// One line for the user about the repair of the per-user folder; empty when nothing was
// missing.
std::string describeRepair(const ProgramFolder& folder);

struct FolderPlaces {
  std::string executable_folder;  // the folder holding the running executable
  std::string user_folder;        // the per-user folder; empty when no home is known
};

// The per-user folder from $XDG_DATA_HOME and $HOME (either may be null). A relative or
// empty XDG_DATA_HOME is ignored, as the XDG rules say. Empty when neither gives a folder.
std::string userFolderFrom(const char* xdg_data_home, const char* home);

// <prefix>/share/deep-vein when executable_folder is <prefix>/games or <prefix>/bin and that
// folder exists; otherwise empty (a portable copy).
std::string installedDataFolder(const std::string& executable_folder);

// The files a fresh per-user folder receives: *.trk (any case) and the two music pieces.
bool isShippedFile(std::string_view name);

// Applies the rule above to the given places, creating and seeding the per-user folder when
// the rule asks for it. Never throws.
ProgramFolder chooseProgramFolder(const FolderPlaces& places);

// chooseProgramFolder for this process: the per-user folder from the environment.
ProgramFolder findProgramFolder(const std::string& executable_folder);

}  // namespace dv
