// The editors' scratch folders, "deep-vein-editor-XXXXXX" in the system's temporary folder.
// While an editor uses one, it holds an exclusive lock (flock) on the folder itself; the
// system lets the lock go when the process ends, however it ends (kill -9 too). A folder
// that nobody holds is therefore the leftover of an editor that no longer runs.
#pragma once

#include <QString>

namespace dv {

// The start of every scratch folder's name.
inline constexpr const char* kScratchPrefix = "deep-vein-editor-";

// Holds the folder `path` for this process as long as this lives. held() is false when the
// folder could not be locked, or is no longer the folder at `path` once locked (a starting
// editor removed it as unheld between its creation and the lock).
class ScratchHold {
 public:
  explicit ScratchHold(const QString& path);
  ~ScratchHold();
  ScratchHold(const ScratchHold&) = delete;
  ScratchHold& operator=(const ScratchHold&) = delete;

  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// Removes every scratch folder directly inside `temp_folder` that belongs to this user and
// that nobody holds, with all in it; a link is never followed. Returns how many went.
int removeStaleScratchFolders(const QString& temp_folder);

}  // namespace dv
