/*
 * Counts what the status bar shows about a grid: objects on the object layer and characters on the
 * character layer, each by its code through countCode.
 */
#include "level_counts.hpp"

#include "editor_text.hpp"

namespace dv {

LevelCounts countLevel(const TrackGrid& grid) {
  LevelCounts counts;
  counts.gold = countCode(grid.cells_obj, kObjGold);
  counts.coal = countCode(grid.cells_obj, kObjCoal);
  counts.exits = countCode(grid.cells_obj, kObjExit);
  counts.guards = countCode(grid.cells_chr, kChrGuard);
  counts.hunters = countCode(grid.cells_chr, kChrHunter);
  counts.players = countCode(grid.cells_chr, kChrPlayer);
  return counts;
}

// Guards and hunters are both shown against %7, the per-kind limit kMaxEnemiesPerKind; it is
// passed last so the placeholders keep the numbers the text gives them.
QString countsText(const LevelCounts& counts) {
  return qtr("Золото %1 · Уголёк %2 · Стражи %3/%7 · Охотники %4/%7 · Выходы %5 · "
             "Игрок %6")
      .arg(counts.gold)
      .arg(counts.coal)
      .arg(counts.guards)
      .arg(counts.hunters)
      .arg(counts.exits)
      .arg(counts.players)
      .arg(kMaxEnemiesPerKind);
}

}  // namespace dv
