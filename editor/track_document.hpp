// The track being edited, without any widget: the grid, the track it belongs to, the
// baseline that "modified" is measured against, the undo history and the stroke in
// progress. Every change of the grid goes through here, so each one is a whole undo step: a
// stroke from its beginStroke to its endStroke, or a single edit (applyEdit) such as a fill,
// an Open or a New.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "brush.hpp"
#include "grid_history.hpp"
#include "track_file.hpp"

namespace dv {

class TrackDocument : public QObject {
  Q_OBJECT

 public:
  explicit TrackDocument(QObject* parent = nullptr);

  const TrackGrid& grid() const { return state_.grid; }
  // The track the grid belongs to: the one it was opened from or last saved to, or the name
  // that stood in the name box at the last New; empty for none.
  const QString& name() const { return state_.name; }
  // True when a save to `name` replaces only what the grid came from: the grid was opened
  // from that track or saved to it since the last Open or New.
  bool belongsTo(const QString& name) const { return state_.from_track && name == state_.name; }
  // True while the grid differs from the one last opened, saved or started with New (or the
  // empty grid at start).
  bool isModified() const { return state_.grid != baseline_; }
  bool strokeOpen() const { return stroke_open_; }
  bool canUndo() const { return history_.canUndo(); }
  bool canRedo() const { return history_.canRedo(); }

  // A stroke: every paint between these two is one undo step.
  void beginStroke();
  void endStroke();
  // Paints one cell by the painting rules (paintCell), as part of the open stroke or, with
  // none open, as a step of its own. True when the grid changed.
  bool paint(int cell, Brush brush, Qt::MouseButton button);

  // One undo step that changes the grid by `edit`; a stroke in progress is split around it.
  // True when the grid changed.
  bool applyEdit(const std::function<void(TrackGrid&)>& edit);

  // Open: the grid read from the track `name`, the baseline from now on; one undo step.
  void open(const TrackGrid& grid, const QString& name);
  // New: the empty grid, the baseline from now on, under the name still in the name box but
  // not from that track; one undo step.
  void startNew(const QString& name);
  // The grid has been saved to the track `name`: it is the baseline and belongs to it.
  void markSaved(const QString& name);

  // Undo and redo of whole steps; a stroke in progress is split first, so that the part
  // drawn before is its own step. A step that changed the track the grid belongs to (an
  // Open, a New) gives that back too. True when there was a step.
  bool undo();
  bool redo();

 signals:
  // The grid changed (a painted cell, an edit, an undo or redo, an Open or a New).
  void gridChanged();
  // name() changed.
  void nameChanged();
  // isModified() may have changed.
  void modifiedChanged();

 private:
  // Undo or redo: moves through the history and shows the given side of the step taken
  // (with the name it belongs to, when the step changed that).
  bool travel(const GridHistory::Step* (GridHistory::*move)(), EditState GridHistory::Step::*side);
  // Shows `state`, taking its name only when `with_name`.
  void setState(const EditState& state, bool with_name);
  void replaceGrid(const EditState& state);
  // Ends the step of the stroke in progress here, so that an undo, Open or New in the middle
  // of a drag is a step of its own and the rest of the drag another.
  void splitStroke();
  void recordChange(const EditState& before);

  EditState state_;
  TrackGrid baseline_;
  GridHistory history_;
  bool stroke_open_ = false;
  EditState stroke_before_;
};

}  // namespace dv
