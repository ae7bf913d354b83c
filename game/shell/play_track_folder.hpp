#pragma once
// The program folder as a test-play sees it: the track given on the command line, which may
// lie anywhere, is the only track, and it is the only file read through this folder; the
// progress file is neither read nor written. Everything else (music.mid) is named in the
// program folder as usual.

#include <memory>
#include <string>
#include <vector>

#include "play/folder.hpp"
#include "play/game_error.hpp"

namespace dv {

class PlayTrackFolder : public Folder {
 public:
  // `program_folder` must outlive this; `track_path` is absolute. A `refused` error is what
  // every read of the track throws instead (the track could not be had).
  PlayTrackFolder(const Folder& program_folder, std::string track_path,
                  std::shared_ptr<const GameError> refused = nullptr);

  std::vector<std::string> findTracks() const override;      // just the track's path
  std::string join(const std::string& name) const override;  // the track's path stays whole
  // The track only; any other file: GameError 53.
  std::string readFile(const std::string& path) const override;
  std::unique_ptr<ByteSource> openFile(const std::string& path) const override;
  // Writes nothing: GameError 75.
  void writeFileAtomic(const std::string& path, const std::string& bytes) const override;

 private:
  void checkReadable(const std::string& path) const;

  const Folder& program_folder_;
  std::string track_path_;
  std::shared_ptr<const GameError> refused_;
};

}  // namespace dv
