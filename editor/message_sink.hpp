#include "editor_text.hpp"
// Where the editor's messages go. The window reports every failure and asks its one question
// through one of these, so that tests can record and answer instead of blocking on a modal box.
#pragma once

#include <QString>

namespace dv {

// The editor's three texts, shown exactly as they stand.
inline QString loadFailedText() {
  return qtr("Ну, дожили! Теперь даже редактор запиститься нормально не может!!!");
}
inline QString openFailedText() {
  return qtr("Открытие файла не увенчалось успехом!");
}
inline QString saveFailedText() {
  return qtr("Сохранение успешно провалено.");
}

// The question asked when the window closes, or Open or New would replace the grid, with
// unsaved changes to the track `name`.
inline QString saveChangesText(const QString& name) {
  return qtr("Сохранить изменения в «%1»?").arg(name);
}

// What the title and the questions call a grid that belongs to no track.
inline QString untitledText() {
  return qtr("Без имени");
}

// The status bar's note after a save to the track `name`.
inline QString savedText(const QString& name) {
  return qtr("Сохранено: %1").arg(name);
}

// The question asked when the window closes with unsaved changes and no name a track can
// have, so that saving is not offered.
inline QString discardUnnamedText() {
  return qtr("Уровень без имени не сохранён. Закрыть без сохранения?");
}

// The question asked before a save replaces a track that the grid was neither opened from
// nor saved to since the last Open or New.
inline QString replaceTrackText(const QString& name) {
  return qtr("Трек «%1» уже есть. Заменить его?").arg(name);
}

enum class SaveAnswer { kSave, kDiscard, kCancel };

// The button of a winnable level's answer that plays the found recording in the game.
inline QString showRecordingText() {
  return qtr("Показать");
}

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  // Shows `text` as an error, with `reason` (what failed, when known) below it; returns once
  // the user has acknowledged it.
  virtual void showError(const QString& text, const QString& reason = QString()) = 0;
  // Asks `question` (saveChangesText) with Save, Don't save and Cancel, or without Save when
  // `offer_save` is false (discardUnnamedText); returns the answer.
  virtual SaveAnswer askToSave(const QString& question, bool offer_save = true) = 0;
  // Asks `question` (replaceTrackText) with Replace and Cancel, Cancel the default; true for
  // Replace.
  virtual bool askToReplace(const QString& question) = 0;
  // Shows the answer of a level check. With `offer_replay` (a winnable level) the box also
  // has the button showRecordingText(); true when the user chose it.
  virtual bool showCheckAnswer(const QString& text, bool offer_replay) = 0;
};

}  // namespace dv
