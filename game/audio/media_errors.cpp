/*
 * Builds the GameError values the media player throws, each pairing an error number with a
 * translated message; three different causes share kErrMediaNotPlayable and differ only in their
 * messages.
 */
#include "audio/media_errors.hpp"

#include "lang/text.hpp"

namespace dv {

GameError mediaFileMissing(const std::string& path) {
  return GameError(kErrMediaFileNotFound, trf("Файл «%1» не найден", {path}));
}

GameError mediaNotPlayable(const std::string& path) {
  return GameError(kErrMediaNotPlayable,
                   trf("Файл «%1» не удаётся воспроизвести: это не файл MIDI", {path}));
}

GameError mediaNotRegularFile(const std::string& path) {
  return GameError(kErrMediaNotPlayable,
                   trf("Файл «%1» не удаётся воспроизвести: это не обычный файл", {path}));
}

GameError mediaTooLarge(const std::string& path) {
  // The size in this message is fixed text and is not read from kMaxMidiFileBytes.
  return GameError(kErrMediaNotPlayable,
                   trf("Файл «%1» не удаётся воспроизвести: он больше 8 МБ", {path}));
}

GameError channelEmpty() {
  return GameError(kErrNoObject, tr("Не задана объектная переменная: в канале нет файла"));
}

GameError positionOverflow() {
  return GameError(kErrOverflow, tr("Переполнение"));
}

}  // namespace dv
