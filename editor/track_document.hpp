// The track being edited, without any widget: the grid, the baseline that "modified" is
// measured against, the undo history and the stroke in progress. Every change of the grid
// goes through here, so each one is a whole undo step: a stroke from its beginStroke to its
// endStroke, or a single edit (applyEdit) such as an Open, a New or a fill.
#pragma once

#include <QObject>
#include <functional>

#include "brush.hpp"
#include "grid_history.hpp"
#include "track_file.hpp"

namespace dv {

class TrackDocument : public QObject {
  Q_OBJECT

 public:
  explicit TrackDocument(QObject* parent = nullptr);

  const TrackGrid& grid() const { return grid_; }
  // True while the grid differs from the one last opened, saved or started with New (or the
  // empty grid at start).
  bool isModified() const { return grid_ != baseline_; }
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

  // Open and New: the grid becomes `grid` and is the baseline from now on; one undo step.
  void replaceGrid(const TrackGrid& grid);
  // The grid has been saved: it is the baseline from now on.
  void markSaved();

  // Undo and redo of whole steps; a stroke in progress is split first, so that the part
  // drawn before is its own step. True when there was a step.
  bool undo();
  bool redo();

 signals:
  // The grid changed (a painted cell, an edit, an undo or redo, an Open or a New).
  void gridChanged();
  // isModified() may have changed.
  void modifiedChanged();

 private:
  void setGrid(const TrackGrid& grid);
  // Ends the step of the stroke in progress here, so that an undo, Open or New in the middle
  // of a drag is a step of its own and the rest of the drag another.
  void splitStroke();
  void recordChange(const TrackGrid& before);

  TrackGrid grid_;
  TrackGrid baseline_;
  GridHistory history_;
  bool stroke_open_ = false;
  TrackGrid stroke_before_;
};

}  // namespace dv
