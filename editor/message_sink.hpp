// Where the editor's messages go. The window reports every failure through one of these, so
// that tests can record the messages instead of blocking on a modal box.
#pragma once

#include <QString>

namespace dv {

// The editor's three texts, shown exactly as they stand.
inline QString loadFailedText() {
  return QStringLiteral("Ну, дожили! Теперь даже редактор запиститься нормально не может!!!");
}
inline QString openFailedText() {
  return QStringLiteral("Открытие файла не увенчалось успехом!");
}
inline QString saveFailedText() {
  return QStringLiteral("Сохранение успешно провалено.");
}

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  // Shows `text` as an error; returns once the user has acknowledged it.
  virtual void showError(const QString& text) = 0;
};

}  // namespace dv
