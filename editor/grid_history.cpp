/*
 * The undo list is a deque with a cursor: undo and redo only move done_ and hand back the step it
 * passes over.
 */
#include "grid_history.hpp"

namespace dv {

void GridHistory::record(const EditState& before, const EditState& after) {
  if (before.grid == after.grid && before.sameTrackAs(after)) return;
  // Undone steps are dropped before the new one goes in, so a record ends any redo.
  steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
  steps_.push_back({before, after});
  if (steps_.size() > kMaxSteps) steps_.pop_front();
  done_ = steps_.size();
}

const GridHistory::Step* GridHistory::undo() {
  if (!canUndo()) return nullptr;
  return &steps_[--done_];
}

const GridHistory::Step* GridHistory::redo() {
  if (!canRedo()) return nullptr;
  return &steps_[done_++];
}

}  // namespace dv
