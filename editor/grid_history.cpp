#include "grid_history.hpp"

namespace dv {

void GridHistory::record(const TrackGrid& before, const TrackGrid& after) {
  if (before == after) return;
  steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
  steps_.push_back({before, after});
  if (steps_.size() > kMaxSteps) steps_.pop_front();
  done_ = steps_.size();
}

std::optional<TrackGrid> GridHistory::undo() {
  if (!canUndo()) return std::nullopt;
  return steps_[--done_].before;
}

std::optional<TrackGrid> GridHistory::redo() {
  if (!canRedo()) return std::nullopt;
  return steps_[done_++].after;
}

}  // namespace dv
