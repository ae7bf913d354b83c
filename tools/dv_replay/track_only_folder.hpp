#pragma once
// The folder of one track file, seen as if that file were the only track in it, and
// read-only: the headless runner never writes a file.

#include <memory>
#include <string>
#include <vector>

#include "play/folder.hpp"

namespace dv {

class TrackOnlyFolder : public Folder {
 public:
  // `inner` must outlive this; `track_name` is a file name inside it.
  TrackOnlyFolder(const Folder& inner, std::string track_name);

  std::vector<std::string> findTracks() const override;  // just the one track
  std::string join(const std::string& name) const override;
  std::string readFile(const std::string& path) const override;
  std::unique_ptr<ByteSource> openFile(const std::string& path) const override;
  void writeFileAtomic(const std::string& path, const std::string& bytes) const override;  // no-op

 private:
  const Folder& inner_;
  std::string track_name_;
};

}  // namespace dv
