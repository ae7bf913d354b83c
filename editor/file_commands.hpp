// The editor's file commands on the row along the top of its window (track_bar.hpp): listing
// the program folder's tracks in the name box `fl`, Open, Save, New, and what closing does to
// unsaved changes. The grid changes only through the track document; every failure goes to
// the message sink with the reason below it.
#pragma once

#include <QObject>
#include <QString>

#include "track_bar.hpp"

namespace dv {

class MessageSink;
class TrackDocument;

class FileCommands : public QObject {
  Q_OBJECT

 public:
  // Removes the leftovers of killed saves from `folder` and lists its tracks at once;
  // `sheets_ok` false makes the listing fail with the load message. `document` and
  // `messages` must outlive the commands.
  FileCommands(const TrackBar& bar, QString folder, TrackDocument& document, MessageSink& messages,
               bool sheets_ok, QObject* parent);

  // The list of the name box is filled afresh; its text stays.
  void refreshList();
  // The text of the name box was edited or picked: Save while there is a name, Open while a
  // track of that name exists.
  void nameEdited();
  // All or nothing: a track that cannot be read whole leaves the grid as it was.
  void open();
  // Saves the grid to the track named in the box; shows the save message and returns false
  // on failure or when the user would not replace a track the grid did not come from.
  bool save();
  // Lists the tracks afresh and starts an empty grid under the name in the box.
  void startNew();
  // Asks what to do with unsaved changes when the window closes and saves when told to;
  // true when the window may close.
  bool mayClose();

 signals:
  // Just before Open or New puts another grid in the document.
  void replacingGrid();

 private:
  // An undo or redo that gives back the track the grid belongs to puts its name in the box.
  void followDocumentName();
  // The file of the track `name`, or empty with `problem` saying why there is none.
  QString namedTrackPath(const QString& name, QString* problem) const;

  TrackBar bar_;
  QString folder_;
  TrackDocument& document_;
  MessageSink& messages_;
  bool sheets_ok_;
};

}  // namespace dv
