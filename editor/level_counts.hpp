// What a grid holds, counted for the status bar: the gold and coal the player must collect,
// the guards and hunters, the exits and the player.
#pragma once

#include <QString>

#include "track_file.hpp"

namespace dv {

struct LevelCounts {
  int gold = 0;
  int coal = 0;
  int guards = 0;
  int hunters = 0;
  int exits = 0;
  int players = 0;

  bool operator==(const LevelCounts&) const = default;
};

LevelCounts countLevel(const TrackGrid& grid);

// One line for the status bar, e.g. "Золото 3 · Уголёк 0 · Стражи 2/60 · Охотники 0/60 ·
// Выходы 1 · Игрок 1": the enemies against their limit of 60 each.
QString countsText(const LevelCounts& counts);

}  // namespace dv
