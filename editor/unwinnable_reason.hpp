// Why a level cannot be finished, as the editor says it: the first reason found of no
// player, no exit (both seen in the grid itself), a gold nugget or coal
// lump the player can never reach, an exit the player can never reach, and otherwise caught
// or trapped on every way with the step where the best attempt ended (the last three from
// the solver's "why:" line).
#pragma once

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <optional>

#include "track_file.hpp"

namespace dv {

struct UnwinnableReason {
  enum class Kind {
    kUnknown,   // the solver named none
    kNoPlayer,  //
    kNoExit,    //
    kGold,      // cell: the nugget never reached
    kCoal,      // cell: the lump never reached
    kExit,      // cell: an exit, none of which is ever reached
    kTrapped,   // steps: where the best attempt ended
  };
  Kind kind = Kind::kUnknown;
  QPoint cell;  // column, row, from 0
  int steps = 0;

  bool operator==(const UnwinnableReason&) const = default;
};

// No player, else no exit; none when the grid holds both.
std::optional<UnwinnableReason> gridReason(const TrackGrid& grid);

// The solver's "why: …" line on its standard error; kUnknown when there is none or it is
// not understood.
UnwinnableReason readUnwinnableReason(const QByteArray& err);

// The status bar's short answer ("Не пройти: нет игрока") and the full sentence.
QString unwinnableShortText(const UnwinnableReason& reason);
QString unwinnableText(const UnwinnableReason& reason);

}  // namespace dv
