// The editor's file commands on the row along the top of its window (track_bar.hpp): listing
// the program folder's tracks in the name box `fl`, Open, Save, New, and what closing or
// replacing the grid does to unsaved changes. The grid changes only through the track
// document; every failure goes to the message sink with the reason below it, and what a
// command did or why it did nothing to the status bar (said()).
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
  // All or nothing: a track that cannot be read whole leaves the grid as it was, and so
  // does Cancel to the question about unsaved changes (mayReplace).
  void open();
  // Saves the grid to the track named in the box; shows the save message and returns false
  // on failure or when the user would not replace a track the grid did not come from.
  bool save();
  // Asks about unsaved changes (mayReplace), then lists the tracks afresh and starts an empty
  // grid that belongs to no track; the name box is emptied.
  void startNew();
  // Asks what to do with unsaved changes when the window closes and saves when told to;
  // true when the window may close. With no track behind the grid, its Save saves to the
  // name in the box, and is not offered for a name no track can have.
  bool mayClose();
  // Asks what to do with unsaved changes before Open or New replaces the grid; true when it
  // may be replaced. A grid that belongs to a track is saved to that track; one that belongs
  // to none ("Без имени") cannot be saved here, so its Save gives up the replacement and
  // puts the keyboard into the name box for the name to save it under.
  bool mayReplace();
  // F2: the name box takes the keyboard, its text selected.
  void editName();

 signals:
  // Just before Open or New puts another grid in the document.
  void replacingGrid();
  // An Open, Save or New has done its work, or a name was picked from the list: the
  // keyboard goes back to the grid.
  void finished();
  // What a command did, or why it did nothing, for the status bar.
  void said(const QString& text);

 protected:
  // Notes a pick in the list's popup (a click or Enter there).
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // An undo or redo that gives back the track the grid belongs to puts its name in the box.
  void followDocumentName();
  // Ctrl+O, Ctrl+S, Ctrl+N: the button's click while it is enabled, else why not (said()).
  void connectKeys();
  // Saves the grid to the track `name` (asking before replacing a track it does not belong
  // to); says so on success.
  bool saveTo(const QString& name);
  // The file of the track `name`, or empty with `problem` saying why there is none.
  QString namedTrackPath(const QString& name, QString* problem) const;

  TrackBar bar_;
  QString folder_;
  TrackDocument& document_;
  MessageSink& messages_;
  bool sheets_ok_;
  bool popup_pick_ = false;  // the next activation of the box comes from its popup
};

}  // namespace dv
