#pragma once
// The program folder on disk.

#include <memory>
#include <string>
#include <vector>

#include "play/folder.hpp"

namespace dv {

// Whether `name` ends in ".trk", in any case: what a folder lists as a track.
bool hasTrackExtension(const std::string& name);

class DiskFolder : public Folder {
 public:
  // `path`: the program folder (the folder of the executable, for the game).
  explicit DiskFolder(std::string path);

  std::vector<std::string> findTracks() const override;
  std::string join(const std::string& name) const override;
  std::string readFile(const std::string& path) const override;
  std::unique_ptr<ByteSource> openFile(const std::string& path) const override;
  void writeFileAtomic(const std::string& path, const std::string& bytes) const override;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace dv
