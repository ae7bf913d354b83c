// Undo and redo over the editor's grid: each step is the grid before and after one change
// (a stroke of painting, an Open, a New). Only grids are kept; the options follow the grid.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "track_file.hpp"

namespace dv {

class GridHistory {
 public:
  // Oldest steps are forgotten beyond this many (about 1.5 KB each).
  static constexpr std::size_t kMaxSteps = 1000;

  // Adds a step after the ones done so far and forgets the undone ones. A change that left
  // the grid as it was is no step.
  void record(const TrackGrid& before, const TrackGrid& after);

  // The grid to show after undoing the last done step, or nothing when there is none.
  std::optional<TrackGrid> undo();
  // The grid to show after redoing the last undone step, or nothing when there is none.
  std::optional<TrackGrid> redo();

  bool canUndo() const { return done_ > 0; }
  bool canRedo() const { return done_ < steps_.size(); }

 private:
  struct Step {
    TrackGrid before;
    TrackGrid after;
  };
  std::deque<Step> steps_;
  std::size_t done_ = 0;  // steps_[0, done_) are done, the rest undone
};

}  // namespace dv
