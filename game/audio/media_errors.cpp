#include "audio/media_errors.hpp"

namespace dv {

GameError mediaFileMissing(const std::string& path) {
  return GameError(kErrMediaFileNotFound, "Файл «" + path + "» не найден");
}

GameError mediaNotPlayable(const std::string& path) {
  return GameError(kErrMediaNotPlayable,
                   "Файл «" + path + "» не удаётся воспроизвести: это не файл MIDI");
}

GameError channelEmpty() {
  return GameError(kErrNoObject, "Не задана объектная переменная: в канале нет файла");
}

GameError positionOverflow() {
  return GameError(kErrOverflow, "Переполнение");
}

}  // namespace dv
