/*
 * Routes each Folder call either to the program folder or, once chooseOwn has stored a track's
 * path in own_track_, to the own levels folder narrowed to that single path. While a track is
 * chosen, reads of any other path throw kErrFileNotFound and every write throws kErrFileAccess.
 * chooseProgram empties own_track_, which switches everything back.
 */
#include "shell/level_choice.hpp"

#include "lang/text.hpp"
#include "play/game_error.hpp"

namespace dv {

LevelChoice::LevelChoice(const Folder& program_folder, const Folder& own_levels)
    : program_folder_(program_folder), own_levels_(own_levels) {}

void LevelChoice::chooseOwn(const std::string& name) {
  own_track_ = own_levels_.join(name);
}

void LevelChoice::chooseProgram() {
  own_track_.clear();
}

std::vector<std::string> LevelChoice::findTracks() const {
  if (ownChosen()) return {own_track_};
  return program_folder_.findTracks();
}

std::string LevelChoice::join(const std::string& name) const {
  // Only the full chosen path comes back unchanged. Any other name is joined onto the program
  // folder even while an own track is chosen, and a later read of that path then fails in
  // checkOwnTrack.
  if (ownChosen() && name == own_track_) return own_track_;
  return program_folder_.join(name);
}

void LevelChoice::checkOwnTrack(const std::string& path) const {
  if (path != own_track_) throw GameError(kErrFileNotFound, trf("Файл «%1» не найден", {path}));
}

std::string LevelChoice::readFile(const std::string& path) const {
  if (!ownChosen()) return program_folder_.readFile(path);
  checkOwnTrack(path);
  return own_levels_.readFile(path);
}

std::unique_ptr<ByteSource> LevelChoice::openFile(const std::string& path) const {
  if (!ownChosen()) return program_folder_.openFile(path);
  checkOwnTrack(path);
  return own_levels_.openFile(path);
}

void LevelChoice::writeFileAtomic(const std::string& path, const std::string& bytes) const {
  if (ownChosen()) throw GameError(kErrFileAccess, trf("Ошибка доступа к файлу «%1»", {path}));
  program_folder_.writeFileAtomic(path, bytes);
}

}  // namespace dv
