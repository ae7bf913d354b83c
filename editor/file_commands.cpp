#include "file_commands.hpp"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <optional>
#include <utility>

#include "editor_text.hpp"
#include "message_sink.hpp"
#include "track_document.hpp"
#include "track_io.hpp"
#include "track_names.hpp"

namespace dv {

FileCommands::FileCommands(const TrackBar& bar, QString folder, TrackDocument& document,
                           MessageSink& messages, bool sheets_ok, QObject* parent)
    : QObject(parent),
      bar_(bar),
      folder_(std::move(folder)),
      document_(document),
      messages_(messages),
      sheets_ok_(sheets_ok) {
  connect(&document_, &TrackDocument::nameChanged, this, &FileCommands::followDocumentName);
  // A pick from the list's popup sends the keyboard back to the grid; stepping through the
  // names with the arrow keys in the box is typing, and keeps it there.
  bar_.fl->view()->installEventFilter(this);
  bar_.fl->view()->viewport()->installEventFilter(this);
  connect(bar_.fl, &QComboBox::textActivated, this, [this] {
    if (!popup_pick_) return;
    popup_pick_ = false;
    emit finished();
  });
  connectKeys();
  removeSaveLeftovers(folder_);
  refreshList();
}

void FileCommands::connectKeys() {
  connect(bar_.open_keys, &QShortcut::activated, this, [this] {
    if (bar_.opn->isEnabled()) {
      bar_.opn->click();
    } else {
      emit said(bar_.fl->currentText().isEmpty()
                    ? qtr("Открывать нечего: введите имя уровня (F2).")
                    : qtr("Уровня «%1» нет в папке программы.").arg(bar_.fl->currentText()));
    }
  });
  connect(bar_.save_keys, &QShortcut::activated, this, [this] {
    if (bar_.save->isEnabled()) {
      bar_.save->click();
    } else {
      emit said(qtr("Не сохранено: у уровня нет имени. Введите его (F2) и нажмите Ctrl+S."));
    }
  });
  connect(bar_.new_keys, &QShortcut::activated, bar_.new_level, &QPushButton::click);
  connect(bar_.name_keys, &QShortcut::activated, this, &FileCommands::editName);
}

// A pick is reported within the release or the key press that makes it; once that has been
// handled the mark goes, so that a release that picked nothing (the one of the click that
// opened the list) marks no later activation.
bool FileCommands::eventFilter(QObject* watched, QEvent* event) {
  bool picks = event->type() == QEvent::MouseButtonRelease;
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    picks = key == Qt::Key_Return || key == Qt::Key_Enter;
  }
  if (picks) {
    popup_pick_ = true;
    QTimer::singleShot(0, this, [this] { popup_pick_ = false; });
  }
  return QObject::eventFilter(watched, event);
}

void FileCommands::editName() {
  bar_.fl->setFocus(Qt::ShortcutFocusReason);
  bar_.fl->lineEdit()->selectAll();
}

void FileCommands::refreshList() {
  const QString text = bar_.fl->currentText();
  bar_.fl->clear();
  const TrackList tracks = dv::listTracks(folder_);
  bar_.fl->addItems(tracks.names);
  bar_.fl->setCurrentIndex(-1);
  bar_.fl->setEditText(text);
  if (!tracks.searched || !sheets_ok_) messages_.showError(loadFailedText());
}

void FileCommands::nameEdited() {
  bar_.save->setEnabled(true);
  bar_.opn->setEnabled(false);
  const QString name = bar_.fl->currentText();
  if (name.isEmpty()) {
    bar_.save->setEnabled(false);
    return;
  }
  if (trackExists(folder_, name)) bar_.opn->setEnabled(true);
}

void FileCommands::open() {
  const QString name = bar_.fl->currentText();
  QString problem;
  const QString path = namedTrackPath(name, &problem);
  const std::optional<TrackGrid> read =
      path.isEmpty() ? std::nullopt : readTrackFile(path, &problem);
  if (!read) {
    messages_.showError(openFailedText(), problem);
    return;
  }
  if (!mayReplace()) return;
  emit replacingGrid();
  document_.open(*read, name);
  emit finished();
}

bool FileCommands::save() {
  const bool saved = saveTo(bar_.fl->currentText());
  if (saved) emit finished();
  return saved;
}

bool FileCommands::saveTo(const QString& name) {
  QString problem;
  const QString path = namedTrackPath(name, &problem);
  if (!path.isEmpty() && QFileInfo(path).isFile() && !document_.belongsTo(name) &&
      !messages_.askToReplace(replaceTrackText(name)))
    return false;
  if (path.isEmpty() || !writeTrackFile(path, document_.grid(), &problem)) {
    messages_.showError(saveFailedText(), problem);
    return false;
  }
  document_.markSaved(name);
  emit said(savedText(name));
  return true;
}

// A failed folder search has still emptied the grid, so the picture follows it regardless.
void FileCommands::startNew() {
  if (!mayReplace()) return;
  bar_.fl->setEditText(QString());
  nameEdited();
  refreshList();
  emit replacingGrid();
  document_.startNew(QString());
  emit finished();
}

bool FileCommands::mayReplace() {
  if (!document_.isModified()) return true;
  const QString name = document_.name();
  const bool named = document_.belongsTo(name) && !name.isEmpty();
  switch (messages_.askToSave(saveChangesText(named ? name : untitledText()))) {
    case SaveAnswer::kSave:
      if (named) return saveTo(name);
      editName();
      emit said(qtr("Введите имя уровня и сохраните его (Ctrl+S)."));
      return false;
    case SaveAnswer::kDiscard:
      return true;
    case SaveAnswer::kCancel:
      return false;
  }
  return false;
}

// A grid with no name a track can have is not offered a save that could only fail.
// Saving takes the track the grid belongs to, else the name in the box.
bool FileCommands::mayClose() {
  if (!document_.isModified()) return true;
  const QString own = document_.name();
  const QString name = document_.belongsTo(own) && !own.isEmpty() ? own : bar_.fl->currentText();
  const bool named = isValidTrackName(name);
  const QString question = named ? saveChangesText(name) : discardUnnamedText();
  switch (messages_.askToSave(question, named)) {
    case SaveAnswer::kSave:
      return saveTo(name);
    case SaveAnswer::kDiscard:
      return true;
    case SaveAnswer::kCancel:
      return false;
  }
  return false;
}

void FileCommands::followDocumentName() {
  if (bar_.fl->currentText() == document_.name()) return;
  bar_.fl->setEditText(document_.name());
  nameEdited();
}

QString FileCommands::namedTrackPath(const QString& name, QString* problem) const {
  *problem = trackNameProblem(name);
  if (!problem->isEmpty()) return {};
  const QString path = trackPath(folder_, name);
  if (path.isEmpty()) *problem = qtr("Ссылка ведёт за пределы папки программы или в никуда.");
  return path;
}

}  // namespace dv
