// The editors' scratch folders, "deep-vein-editor-XXXXXX" in the system's temporary folder.
// While an editor uses one, it holds an exclusive lock (flock) on the folder itself; the
// system lets the lock go when the process ends, however it ends (kill -9 too). A folder
// that nobody holds is therefore the leftover of an editor that no longer runs.
#pragma once

#include <QString>

#include "posix/file_descriptor.hpp"

namespace dv {

// The start of every scratch folder's name.
inline constexpr const char* kScratchPrefix = "deep-vein-editor-";

// Holds the folder `path` for this process as long as this lives. held() is false when the
// folder could not be locked, or is no longer the folder at `path` once locked (a starting
// editor removed it as unheld between its creation and the lock).
class ScratchHold {
 public:
  explicit ScratchHold(const QString& path);

  bool held() const { return fd_.valid(); }

 private:
  FileDescriptor fd_;
};

// Removes every scratch folder directly inside `temp_folder` that belongs to this user and
// that nobody holds, with all in it; a link is never followed. Returns how many went.
int removeStaleScratchFolders(const QString& temp_folder);

}  // namespace dv
