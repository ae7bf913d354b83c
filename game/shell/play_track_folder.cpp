/*
 * Wraps the program folder for a test-play. The one absolute track path is the only track listed
 * and the only file that can be read. Other names are still joined in the program folder, but
 * reading them fails, and every write fails. Once checkReadable has passed, reads of the track go
 * through the program folder.
 */
#include "shell/play_track_folder.hpp"

#include <utility>

#include "lang/text.hpp"
#include "play/game_error.hpp"

namespace dv {

PlayTrackFolder::PlayTrackFolder(const Folder& program_folder, std::string track_path,
                                 std::shared_ptr<const GameError> refused)
    : program_folder_(program_folder),
      track_path_(std::move(track_path)),
      refused_(std::move(refused)) {}

std::vector<std::string> PlayTrackFolder::findTracks() const {
  return {track_path_};
}

std::string PlayTrackFolder::join(const std::string& name) const {
  // The track path is already absolute and may lie outside the program folder, so it is returned
  // as given. Other names, such as music.mid, are joined as usual.
  return name == track_path_ ? track_path_ : program_folder_.join(name);
}

void PlayTrackFolder::checkReadable(const std::string& path) const {
  if (path != track_path_) throw GameError(kErrFileNotFound, trf("Файл «%1» не найден", {path}));
  // Once the path check passes, a stored refusal replaces the read: a copy of that error is
  // thrown.
  if (refused_) throw *refused_;
}

std::string PlayTrackFolder::readFile(const std::string& path) const {
  checkReadable(path);
  return program_folder_.readFile(path);
}

std::unique_ptr<ByteSource> PlayTrackFolder::openFile(const std::string& path) const {
  checkReadable(path);
  return program_folder_.openFile(path);
}

void PlayTrackFolder::writeFileAtomic(const std::string& path, const std::string&) const {
  throw GameError(kErrFileAccess, trf("Ошибка доступа к файлу «%1»", {path}));
}

}  // namespace dv
