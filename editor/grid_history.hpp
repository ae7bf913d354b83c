// Undo and redo over the editor's grid: each step is the state before and after one change
// (a stroke of painting, a fill, an Open, a New). A state is the grid and the track it
// belongs to, as both decide where a save goes; the options follow the grid.
#pragma once

#include <QString>
#include <cstddef>
#include <deque>

#include "track_file.hpp"

namespace dv {

struct EditState {
  TrackGrid grid;
  // The track the grid belongs to (empty for none), and whether the grid was opened from it
  // or saved to it since the last Open or New (else the name only stood in the name box).
  QString name;
  bool from_track = false;

  bool operator==(const EditState&) const = default;
  // True when a save would go to the same place from both: neither belongs to a track, or
  // both belong to the same one.
  bool sameTrackAs(const EditState& other) const {
    return from_track == other.from_track && (!from_track || name == other.name);
  }
};

class GridHistory {
 public:
  struct Step {
    EditState before;
    EditState after;
  };

  // Oldest steps are forgotten beyond this many (about 1.5 KB each).
  static constexpr std::size_t kMaxSteps = 1000;

  // Adds a step after the ones done so far and forgets the undone ones. A change that left
  // the grid as it was and the track it belongs to (sameTrackAs) is no step.
  void record(const EditState& before, const EditState& after);

  // The step undone (its `before` is the state to show now), or null when there is none.
  // Valid until the next record.
  const Step* undo();
  // The step redone (its `after` is the state to show now), or null when there is none.
  const Step* redo();

  bool canUndo() const { return done_ > 0; }
  bool canRedo() const { return done_ < steps_.size(); }

 private:
  std::deque<Step> steps_;
  std::size_t done_ = 0;  // steps_[0, done_) are done, the rest undone
};

}  // namespace dv
