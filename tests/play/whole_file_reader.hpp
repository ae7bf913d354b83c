/*
 * splitLines, parseProgress and loadTrack work on the whole file in memory. loadTrack splits the
 * track into lines, skips to the season marker and then the level marker, and reads three 16-line
 * layers of digits into the Game. It throws GameError at the first problem.
 */
#pragma once
// The readers as they were when they took the whole file into memory: the reference the
// streaming readers are compared with, byte for byte, in reader_differential_test.cpp.

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "play/game.hpp"
#include "play/game_error.hpp"

namespace dv::testing::whole_file {

// Any \r, \n or \r\n ends a line, so "\n\r" ends two lines. A final line end adds no empty line:
// "a\r\n" gives {"a"}, and "" gives no lines.
inline std::vector<std::string> splitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t end = bytes.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) {
      lines.emplace_back(bytes.substr(pos));
      break;
    }
    lines.emplace_back(bytes.substr(pos, end - pos));
    pos = end + 1;
    // A \r directly followed by \n counts as one line end.
    if (bytes[end] == '\r' && pos < bytes.size() && bytes[pos] == '\n') ++pos;
  }
  return lines;
}

inline std::optional<int64_t> parseProgress(std::string_view bytes) {
  // Only the text before the first \r or \n is parsed; later lines are ignored.
  std::string_view line = bytes.substr(0, bytes.find_first_of("\r\n"));
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!line.empty() && blank(line.front())) line.remove_prefix(1);
  while (!line.empty() && blank(line.back())) line.remove_suffix(1);
  bool negative = false;
  if (!line.empty() && (line.front() == '-' || line.front() == '+')) {
    negative = line.front() == '-';
    line.remove_prefix(1);
  }
  // A sign with nothing after it is rejected. A blank after the sign fails the digit check, so "-
  // 5" gives nullopt.
  if (line.empty()) return std::nullopt;
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  int64_t value = 0;
  for (char c : line) {
    if (c < '0' || c > '9') return std::nullopt;
    int digit = c - '0';
    // Saturates at the int64 maximum instead of overflowing, so a 30-digit number gives kMax and
    // its negative gives -kMax.
    value = (value > (kMax - digit) / 10) ? kMax : value * 10 + digit;
  }
  return negative ? -value : value;
}

// The track `bytes` loaded into `g` as the whole-file loader did, failures included
// (thrown as GameError, with what was loaded until then left in `g`).
inline void loadTrack(Game& g, const std::string& bytes, const std::string& path) {
  const std::vector<std::string> lines = splitLines(bytes);
  std::size_t next = 0;
  // next already points past the last line read. where(false) therefore names that line, and
  // where(true) names the missing line after it when the file ends.
  auto where = [&](bool ahead) {
    return "Файл «" + path + "», строка " + std::to_string(next + (ahead ? 1 : 0)) + ": ";
  };
  auto toMarker = [&](const std::string& marker) {
    std::string last;
    // Whole lines are compared exactly, so a marker line with extra text does not match.
    while (last != marker) {
      if (next >= lines.size()) {
        throw GameError(62, where(true) + "конец файла, метка «" + marker + "» не найдена");
      }
      last = lines[next++];
    }
  };
  auto layerLine = [&]() -> const std::string& {
    if (next >= lines.size()) {
      throw GameError(62, where(true) + "конец файла, а после меток нужно 48 строк поля");
    }
    return lines[next++];
  };
  auto describe = [](char c) {
    const auto u = static_cast<unsigned char>(c);
    // Printable ASCII other than the space is quoted as itself; every other byte is shown as two
    // hex digits.
    if (u > 0x20 && u < 0x7f) return std::string("«") + c + "»";
    static const char kHex[] = "0123456789ABCDEF";
    return std::string("байт 0x") + kHex[u >> 4] + kHex[u & 15];
  };
  auto digit = [&](const std::string& line, int x) {
    // A line shorter than 16 characters fails at the first missing position.
    if (static_cast<std::size_t>(x) >= line.size()) {
      throw GameError(13, where(false) + "строка короче 16 символов");
    }
    const char c = line[static_cast<std::size_t>(x)];
    if (c < '0' || c > '9') {
      throw GameError(13, where(false) + "позиция " + std::to_string(x + 1) + ": " + describe(c) +
                              " — не цифра");
    }
    return static_cast<int16_t>(c - '0');
  };
  auto placed = [](int x, int y) {
    const auto cx = static_cast<int16_t>(x), cy = static_cast<int16_t>(y);
    return ChrInfo{4, kActNone, 0, 0, cx, cy, cx, cy};
  };
  auto enemy = [&](std::array<ChrInfo, kMaxEnemiesPerKind>& list, int16_t& count, int x, int y,
                   const char* what) {
    // The limit is checked before writing, so the fixed-size list is never written past its end.
    if (count < 0 || count >= kMaxEnemiesPerKind) {
      throw GameError(9,
                      where(false) + "больше " + std::to_string(kMaxEnemiesPerKind) + " " + what);
    }
    list[static_cast<std::size_t>(count)] = placed(x, y);
    ++count;
  };

  // The level marker is searched only after the season marker. Then 48 lines follow: 16 for
  // textures, 16 for objects and 16 for characters.
  toMarker(g.lvl_season);
  toMarker(g.lvl_step);
  for (int y = 0; y < 16; ++y) {
    const std::string& line = layerLine();
    for (int x = 0; x < 16; ++x) g.lvl_tex[y][x] = digit(line, x);
  }
  for (int y = 0; y < 16; ++y) {
    const std::string& line = layerLine();
    for (int x = 0; x < 16; ++x) {
      const int16_t code = digit(line, x);
      // Codes 2 and 3 are added to the totals already in the game; nothing here resets them.
      if (code == 2) ++g.coal_total;
      if (code == 3) ++g.gold_total;
      g.lvl_obj[y][x] = code;
    }
  }
  for (int y = 0; y < 16; ++y) {
    const std::string& line = layerLine();
    for (int x = 0; x < 16; ++x) {
      switch (digit(line, x)) {
        case 1:
          // Each '1' overwrites player, so the last one in reading order wins.
          g.player = placed(x, y);
          break;
        case 2:
          enemy(g.guards, g.guard_count, x, y, "стражей");
          break;
        case 3:
          enemy(g.hunters, g.hunter_count, x, y, "охотников");
          break;
        // Any other digit places no character.
        default:
          break;
      }
    }
  }
}

}  // namespace dv::testing::whole_file
