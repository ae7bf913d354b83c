#include "track_document.hpp"

#include "paint_rules.hpp"

namespace dv {

TrackDocument::TrackDocument(QObject* parent) : QObject(parent) {}

void TrackDocument::beginStroke() {
  stroke_open_ = true;
  stroke_before_ = grid_;
}

void TrackDocument::endStroke() {
  splitStroke();
  stroke_open_ = false;
}

bool TrackDocument::paint(int cell, Brush brush, Qt::MouseButton button) {
  if (!stroke_open_) {
    return applyEdit([&](TrackGrid& grid) { paintCell(grid, cell, brush, button); });
  }
  TrackGrid after = grid_;
  if (!paintCell(after, cell, brush, button)) return false;
  setGrid(after);
  return true;
}

bool TrackDocument::applyEdit(const std::function<void(TrackGrid&)>& edit) {
  splitStroke();
  TrackGrid after = grid_;
  edit(after);
  if (after == grid_) return false;
  const TrackGrid before = grid_;
  setGrid(after);
  recordChange(before);
  return true;
}

void TrackDocument::replaceGrid(const TrackGrid& grid) {
  splitStroke();
  const TrackGrid before = grid_;
  const bool was_modified = isModified();
  grid_ = grid;
  baseline_ = grid;
  recordChange(before);
  emit gridChanged();
  if (was_modified) emit modifiedChanged();
}

void TrackDocument::markSaved() {
  if (!isModified()) return;
  baseline_ = grid_;
  emit modifiedChanged();
}

bool TrackDocument::undo() {
  splitStroke();
  const std::optional<TrackGrid> grid = history_.undo();
  if (grid) setGrid(*grid);
  if (stroke_open_) stroke_before_ = grid_;
  return grid.has_value();
}

bool TrackDocument::redo() {
  splitStroke();
  const std::optional<TrackGrid> grid = history_.redo();
  if (grid) setGrid(*grid);
  if (stroke_open_) stroke_before_ = grid_;
  return grid.has_value();
}

void TrackDocument::setGrid(const TrackGrid& grid) {
  const bool was_modified = isModified();
  grid_ = grid;
  emit gridChanged();
  if (was_modified != isModified()) emit modifiedChanged();
}

void TrackDocument::splitStroke() {
  if (!stroke_open_) return;
  history_.record(stroke_before_, grid_);
  stroke_before_ = grid_;
}

void TrackDocument::recordChange(const TrackGrid& before) {
  history_.record(before, grid_);
  if (stroke_open_) stroke_before_ = grid_;
}

}  // namespace dv
