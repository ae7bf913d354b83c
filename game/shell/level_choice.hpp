#pragma once
// The folder the game window works with: the program folder, or, while one of the player's own
// levels is played, that track as the only level (as a test-play sees it), read from the own
// levels folder. While an own level is chosen no other file is read through this folder and
// nothing is written: the progress file is neither read nor written.

#include <memory>
#include <string>
#include <vector>

#include "play/folder.hpp"

namespace dv {

class LevelChoice : public Folder {
 public:
  // Both must outlive this.
  LevelChoice(const Folder& program_folder, const Folder& own_levels);

  // From now on the track `name` of the own levels folder is the only level.
  void chooseOwn(const std::string& name);
  // The program folder's levels again.
  void chooseProgram();
  bool ownChosen() const { return !own_track_.empty(); }

  std::vector<std::string> findTracks() const override;
  std::string join(const std::string& name) const override;
  std::string readFile(const std::string& path) const override;
  std::unique_ptr<ByteSource> openFile(const std::string& path) const override;
  void writeFileAtomic(const std::string& path, const std::string& bytes) const override;

 private:
  void checkOwnTrack(const std::string& path) const;

  const Folder& program_folder_;
  const Folder& own_levels_;
  std::string own_track_;  // the chosen track's path; empty: the program folder's levels
};

}  // namespace dv
