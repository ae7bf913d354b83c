#pragma once
// The track file as both programs know it: the grid, the meaning of every cell code, the
// limits the game loads and the exact bytes the editor writes. Header only, standard
// library only: the game's rules and the editor include it alike.
//
// A track file is text. Line 1 is the season marker, line 2 the level marker; then 48
// layer lines: 16 rows of terrain, 16 rows of objects, 16 rows of characters, each row
// 16 decimal digits (column 0 first). The editor writes every line with CR LF, which
// makes every file it saves exactly kTrackFileBytes long.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace dv {

inline constexpr int kGridSide = 16;                      // columns and rows of a level
inline constexpr int kGridCells = kGridSide * kGridSide;  // cells of one layer
inline constexpr int kLayerCount = 3;                     // terrain, objects, characters
inline constexpr int kLayerLines = kLayerCount * kGridSide;

// The most guards, and separately the most hunters, a track may place. The game refuses
// a track with more; the editor stops the brush at the limit but opens such a track.
inline constexpr int kMaxEnemiesPerKind = 60;

inline constexpr std::string_view kSeasonMarker = "[season1]";
inline constexpr std::string_view kLevelMarker = "[level1]";
inline constexpr int kMarkerLines = 2;
inline constexpr std::string_view kLineEnd = "\r\n";

// Size of every file the editor writes: the two markers and the layer rows, CR LF each.
inline constexpr std::size_t kTrackFileBytes = kSeasonMarker.size() + kLevelMarker.size() +
                                               kMarkerLines * kLineEnd.size() +
                                               kLayerLines * (kGridSide + kLineEnd.size());
static_assert(kTrackFileBytes == 885);

// Terrain layer codes.
inline constexpr std::int16_t kTexEmpty = 0;
inline constexpr std::int16_t kTexStone = 1;
inline constexpr std::int16_t kTexLadder = 2;

// Object layer codes.
inline constexpr std::int16_t kObjNone = 0;
inline constexpr std::int16_t kObjBonus = 1;
inline constexpr std::int16_t kObjCoal = 2;
inline constexpr std::int16_t kObjGold = 3;
inline constexpr std::int16_t kObjIron = 4;
inline constexpr std::int16_t kObjExit = 5;
inline constexpr std::int16_t kObjBomb = 6;

// Character layer codes; 0 and 4..9 place nothing.
inline constexpr std::int16_t kChrNone = 0;
inline constexpr std::int16_t kChrPlayer = 1;
inline constexpr std::int16_t kChrGuard = 2;
inline constexpr std::int16_t kChrHunter = 3;

}  // namespace dv
