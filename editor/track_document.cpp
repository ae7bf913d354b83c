/*
 * Holds the grid being edited, its name and whether it came from a track, with undo history in
 * history_. A stroke (beginStroke, paint calls, endStroke) changes the state without recording and
 * becomes one history step when split. Every other operation splits an open stroke first, so steps
 * never overlap. setState compares before assigning and emits each change signal only when its
 * part changed.
 */
#include "track_document.hpp"

#include "paint_rules.hpp"

namespace dv {

TrackDocument::TrackDocument(QObject* parent) : QObject(parent) {}

void TrackDocument::beginStroke() {
  stroke_open_ = true;
  // This snapshot is the before of the step the stroke becomes.
  stroke_before_ = state_;
}

void TrackDocument::endStroke() {
  splitStroke();
  stroke_open_ = false;
}

bool TrackDocument::paint(int cell, Brush brush, Qt::MouseButton button) {
  if (!stroke_open_) {
    // Outside a stroke, a paint is a whole edit with its own step, and a change is judged by
    // comparing grids.
    return applyEdit([&](TrackGrid& grid) { paintCell(grid, cell, brush, button); });
  }
  EditState after = state_;
  if (!paintCell(after.grid, cell, brush, button)) return false;
  setState(after, false);
  return true;
}

bool TrackDocument::applyEdit(const std::function<void(TrackGrid&)>& edit) {
  splitStroke();
  EditState after = state_;
  edit(after.grid);
  // An edit that leaves the grid as it was records nothing.
  if (after.grid == state_.grid) return false;
  const EditState before = state_;
  setState(after, false);
  recordChange(before);
  return true;
}

void TrackDocument::open(const TrackGrid& grid, const QString& name) {
  replaceGrid({grid, name, true});
}

void TrackDocument::startNew(const QString& name) {
  replaceGrid({TrackGrid{}, name, false});
}

void TrackDocument::replaceGrid(const EditState& state) {
  splitStroke();
  const EditState before = state_;
  const bool was_modified = isModified();
  state_ = state;
  baseline_ = state.grid;
  // The replacement is a step too, so undo brings back the former grid and name.
  recordChange(before);
  emit gridChanged();  // even when it is the same grid: Open and New always show it
  if (before.name != state.name) emit nameChanged();
  if (was_modified) emit modifiedChanged();
}

void TrackDocument::markSaved(const QString& name) {
  const bool was_modified = isModified();
  baseline_ = state_.grid;
  const bool name_changed = state_.name != name;
  state_.name = name;
  state_.from_track = true;
  // A save is no step: the stroke in progress goes on under the name saved to.
  stroke_before_.name = name;
  stroke_before_.from_track = true;
  if (name_changed) emit nameChanged();
  if (was_modified) emit modifiedChanged();
}

bool TrackDocument::undo() {
  return travel(&GridHistory::undo, &GridHistory::Step::before);
}

bool TrackDocument::redo() {
  return travel(&GridHistory::redo, &GridHistory::Step::after);
}

bool TrackDocument::travel(const GridHistory::Step* (GridHistory::*move)(),
                           EditState GridHistory::Step::*side) {
  splitStroke();
  const GridHistory::Step* step = (history_.*move)();
  if (step != nullptr) {
    // Only a step that changed the name or the from-track flag restores them; a painting step
    // restores just the grid.
    const bool named =
        step->before.name != step->after.name || step->before.from_track != step->after.from_track;
    setState(step->*side, named);
  }
  // An open stroke restarts here, so its next step does not carry the undo or redo.
  if (stroke_open_) stroke_before_ = state_;
  return step != nullptr;
}

void TrackDocument::setState(const EditState& state, bool with_name) {
  const bool was_modified = isModified();
  const bool grid_changed = state.grid != state_.grid;
  const bool name_changed = with_name && state.name != state_.name;
  state_.grid = state.grid;
  if (with_name) {
    state_.name = state.name;
    state_.from_track = state.from_track;
  }
  if (grid_changed) emit gridChanged();
  if (name_changed) emit nameChanged();
  if (was_modified != isModified()) emit modifiedChanged();
}

void TrackDocument::splitStroke() {
  if (!stroke_open_) return;
  history_.record(stroke_before_, state_);
  stroke_before_ = state_;
}

void TrackDocument::recordChange(const EditState& before) {
  history_.record(before, state_);
  // Keeps an open stroke from recording this change a second time.
  if (stroke_open_) stroke_before_ = state_;
}

}  // namespace dv
