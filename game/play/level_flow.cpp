// Level flow: the window's start-up, progress, restarts, level switches and completion.

#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "lang/text.hpp"
#include "play/game.hpp"
#include "play/game_error.hpp"
#include "play/music_files.hpp"
#include "play/progress_file.hpp"

namespace dv {
namespace {

// The integer value of the menu's level text: blanks around an optional sign and
// decimal digits. GameError 13 when it is not a number, 6 beyond the 16-bit range.
int16_t parseLevelNumber(const std::string& text) {
  // Blanks are trimmed from both ends first, so " -12 " becomes "-12", the sign sets negative and
  // the digits give 12, and the result is -12.
  std::string_view s = text;
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) throw GameError(kErrTypeMismatch, trf("Номер уровня «%1» — не число", {text}));
  long value = 0;
  for (char c : s) {
    if (c < '0' || c > '9')
      throw GameError(kErrTypeMismatch, trf("Номер уровня «%1» — не число", {text}));
    value = value * 10 + (c - '0');
    // Accumulation stops once the value passes 32768, so a long digit string cannot overflow the
    // long, and digits after that point are not examined; 32768 itself is still kept so that
    // "-32768" fits after negation.
    if (value > 32768) break;
  }
  if (negative) value = -value;
  // The range test comes after the sign, so "32768" is rejected with error 6 while "-32768"
  // passes.
  if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max()) {
    throw GameError(kErrOverflow, trf("Переполнение: номер уровня «%1» вне пределов", {text}));
  }
  return static_cast<int16_t>(value);
}

}  // namespace

void Game::Form_Load() {
  guarded([this] { startUp(); });
}

std::string Game::trackPath(int n) const {
  // n is 1-based, so level 1 is tracks[0]. An empty track list fails for every n, with error 9
  // naming the count of track files found.
  if (n < 1 || n > static_cast<int>(tracks.size())) {
    throw GameError(kErrSubscript,
                    trf("Нет уровня %1: файлов уровней (*.trk) в папке программы: %2",
                        {std::to_string(n), std::to_string(tracks.size())}));
  }
  return folder_.join(tracks[static_cast<std::size_t>(n - 1)]);
}

void Game::startUp() {
  // The order matters: the track list is found again, the counters are zeroed, the level number is
  // taken from the menu text (1 when it is empty) and the markers are set before the first
  // LevelLoad, and then drawing, music and maximizing follow.
  tracks.clear();
  tracks = folder_.findTracks();
  guard_count = hunter_count = gold_total = coal_total = gold_got = coal_got = 0;
  lvl_num = 1;
  if (!lvl.empty()) lvl_num = parseLevelNumber(lvl);
  lazy_hunters = false;
  lvl_file = trackPath(lvl_num);
  lvl_season = std::string(kSeasonMarker);
  lvl_step = std::string(kLevelMarker);
  LevelLoad();
  host_.LevelDraw();
  host_.LevelChrDraw();
  host_.LoadSnd1(folder_.join(kPlayMusicFile));
  host_.PlaySnd1();
  host_.maximize();
  // GameRestart zeroes the counters and loads the track again, so the totals counted by the first
  // LevelLoad are counted afresh rather than added twice.
  GameRestart();
}

void Game::TestLevel() {
  const std::string path = folder_.join(kProgressFileName);
  std::optional<int64_t> recorded;
  try {
    recorded = readProgress(*folder_.openFile(path));  // its first line only
  } catch (const GameError&) {
    // missing or unreadable: rewritten below
  }
  // The file is rewritten only when no number could be read or the recorded number is below the
  // current level. A record of 5 at level 3 stays, while a record of 2 at level 3 becomes " 3
  // \r\n".
  if (recorded && *recorded >= lvl_num) return;
  try {
    folder_.writeFileAtomic(path, progressLine(lvl_num));
  } catch (const GameError&) {
    // progress stays unrecorded
  }
}

void Game::GameRestart() {
  // loadTrack adds to the totals and to the enemy counts, so they must start at zero before every
  // load.
  guard_count = hunter_count = gold_total = coal_total = gold_got = coal_got = 0;
  host_.onRestart();
  LevelLoad();
}

void Game::SwitchLevel(int16_t n) {
  // Unlike trackPath, an out-of-range n here is ignored silently and the current level keeps
  // running.
  if (n < 1 || n > static_cast<int>(tracks.size())) return;
  lvl_num = n;
  lvl_file = trackPath(n);
  GameRestart();
}

Game::Collected Game::completeLevel() {
  host_.onComplete();
  // The test comes before the increment because lvl_num is 16-bit and 32767 + 1 would not fit.
  if (lvl_num == std::numeric_limits<int16_t>::max()) {
    throw GameError(kErrOverflow, tr("Переполнение: номер уровня больше 32767"));
  }
  ++lvl_num;
  // Finishing the last track closes the window and shows the menu, and no track is loaded.
  if (lvl_num > static_cast<int>(tracks.size())) {
    host_.closeWindow();
    host_.showMenu(true);
    return Collected::kClosed;
  }
  lvl_file = trackPath(lvl_num);
  GameRestart();
  return Collected::kReloaded;
}

}  // namespace dv
