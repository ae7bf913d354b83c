// LevelLoad: a track file into the level model.

#include <string>
#include <string_view>

#include "lang/text.hpp"
#include "play/counters.hpp"
#include "play/game.hpp"
#include "play/game_error.hpp"
#include "play/line_reader.hpp"
#include "play/sdfunctions.hpp"

namespace dv {
namespace {

std::string describeByte(char c) {
  const auto u = static_cast<unsigned char>(c);
  // Printable ASCII is shown in quotes; blanks, control bytes and bytes of 0x7F and above are
  // shown in hex, so a tab reads "байт 0x09".
  if (u > 0x20 && u < 0x7f) return std::string("«") + c + "»";
  static const char kHex[] = "0123456789ABCDEF";
  return trf("байт 0x%1", {std::string{kHex[u >> 4], kHex[u & 15]}});
}

std::string_view layerLine(LineReader& file) {
  // The end of the file before any of the 3 × kLayerLines grid lines raises error 62, which names
  // the line that was expected.
  if (file.atEnd()) {
    throw GameError(kErrPastEnd,
                    file.where(true) + trf("конец файла, а после меток нужно %1 строк поля",
                                           {std::to_string(kLayerLines)}));
  }
  return file.readLine();
}

// The digit at column x (position x + 1) of the layer line just read.
int16_t cellDigit(const LineReader& file, std::string_view line, int x) {
  // Only the first kGridSide columns are read, so a longer line is accepted and its extra
  // characters are ignored.
  if (static_cast<std::size_t>(x) >= line.size()) {
    throw GameError(kErrTypeMismatch, file.where() + tr("строка короче 16 символов"));
  }
  const char c = line[static_cast<std::size_t>(x)];
  if (c < '0' || c > '9') {
    throw GameError(kErrTypeMismatch, file.where() + trf("позиция %1: %2 — не цифра",
                                                         {std::to_string(x + 1), describeByte(c)}));
  }
  return static_cast<int16_t>(c - '0');
}

ChrInfo placedAt(int x, int y) {
  const auto cx = static_cast<int16_t>(x), cy = static_cast<int16_t>(y);
  // The cell (x, y) is given twice and the action is kActNone.
  return ChrInfo{4, kActNone, 0, 0, cx, cy, cx, cy};
}

// Appends a character loaded at (x, y) to `list`; GameError 9 past 60, saying `too_many`
// (untranslated, %1 the limit).
void addEnemy(const LineReader& file, std::array<ChrInfo, kMaxEnemiesPerKind>& list, int16_t& count,
              int x, int y, const char* too_many) {
  // A negative count is rejected as well, so the index below never leaves the array.
  if (count < 0 || count >= kMaxEnemiesPerKind) {
    throw GameError(kErrSubscript,
                    file.where() + trf(too_many, {std::to_string(kMaxEnemiesPerKind)}));
  }
  list[static_cast<std::size_t>(count)] = placedAt(x, y);
  ++count;
}

}  // namespace

void Game::LevelLoad() {
  guarded([this] { loadTrack(); });
}

void Game::loadTrack() {
  // TestLevel runs before the track is parsed, so the level counts as reached even when its file
  // later fails to load.
  TestLevel();
  // Read as a stream: the reader stops after the character layer, whatever follows.
  LineReader file(folder_.openFile(lvl_file), lvl_file);
  // The season marker has to come before the step marker; the grid starts on the line after the
  // second one.
  ReadToMarker(file, lvl_season);
  ReadToMarker(file, lvl_step);

  // Three layers of kGridSide lines follow in fixed order: terrain, objects, then characters, with
  // one digit per cell.
  for (int y = 0; y < kGridSide; ++y) {
    const std::string_view line = layerLine(file);
    for (int x = 0; x < kGridSide; ++x) lvl_tex[y][x] = cellDigit(file, line, x);
  }
  for (int y = 0; y < kGridSide; ++y) {
    const std::string_view line = layerLine(file);
    for (int x = 0; x < kGridSide; ++x) {
      const int16_t code = cellDigit(file, line, x);
      // The coal and gold totals are counted here during loading, which is why every reload must
      // start from zeroed counters.
      if (code == kObjCoal) addOne(coal_total);
      if (code == kObjGold) addOne(gold_total);
      lvl_obj[y][x] = code;
    }
  }
  for (int y = 0; y < kGridSide; ++y) {
    const std::string_view line = layerLine(file);
    for (int x = 0; x < kGridSide; ++x) {
      switch (cellDigit(file, line, x)) {
        case kChrPlayer:
          // Each player digit overwrites the one before, so only the last one in reading order
          // counts.
          player = placedAt(x, y);
          break;
        case kChrGuard:
          addEnemy(file, guards, guard_count, x, y, trNoop("больше %1 стражей"));
          break;
        case kChrHunter:
          addEnemy(file, hunters, hunter_count, x, y, trNoop("больше %1 охотников"));
          break;
        default:
          break;  // 0 and 4..9 place nothing
      }
    }
  }
}

}  // namespace dv
