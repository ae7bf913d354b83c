#include "file_commands.hpp"

#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>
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
  removeSaveLeftovers(folder_);
  refreshList();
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
  emit replacingGrid();
  document_.open(*read, name);
}

bool FileCommands::save() {
  const QString name = bar_.fl->currentText();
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
  return true;
}

// A failed folder search has still emptied the grid, so the picture follows it regardless.
void FileCommands::startNew() {
  refreshList();
  emit replacingGrid();
  document_.startNew(bar_.fl->currentText());
}

// A grid with no name a track can have is not offered a save that could only fail.
bool FileCommands::mayClose() {
  if (!document_.isModified()) return true;
  const QString name = bar_.fl->currentText();
  const bool named = isValidTrackName(name);
  const QString question = named ? saveChangesText(name) : discardUnnamedText();
  switch (messages_.askToSave(question, named)) {
    case SaveAnswer::kSave:
      return save();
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
