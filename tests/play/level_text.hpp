#pragma once
// Track files for tests, drawn as one 16 x 16 map.
//
// Map legend, one character per cell (rows shorter than 16 and missing rows are empty):
//   '.' empty   '#' stone   'H' ladder
//   'P' player  'G' guard   'U' hunter                  (on empty terrain)
//   'g' gold    'c' coal    'x' exit   'b' bomb   'i' iron ore   '+' bonus
// Other combinations are set afterwards with tex(), obj() and chr().

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace dv::testing {

class LevelText {
 public:
  LevelText() {
    for (auto* layer : {&tex_, &obj_, &chr_}) layer->fill(std::string(16, '0'));
  }

  explicit LevelText(const std::vector<std::string>& map) : LevelText() {
    if (map.size() > 16) throw std::invalid_argument("map has more than 16 rows");
    for (std::size_t y = 0; y < map.size(); ++y) {
      if (map[y].size() > 16) throw std::invalid_argument("map row longer than 16");
      for (std::size_t x = 0; x < map[y].size(); ++x) place(int(x), int(y), map[y][x]);
    }
  }

  LevelText& tex(int x, int y, char code) { return set(tex_, x, y, code); }
  LevelText& obj(int x, int y, char code) { return set(obj_, x, y, code); }
  LevelText& chr(int x, int y, char code) { return set(chr_, x, y, code); }

  // The 48 layer lines, rows 0..15 of terrain, objects, characters.
  std::vector<std::string> layerLines() const {
    std::vector<std::string> lines(tex_.begin(), tex_.end());
    lines.insert(lines.end(), obj_.begin(), obj_.end());
    lines.insert(lines.end(), chr_.begin(), chr_.end());
    return lines;
  }

  // The file as the editor writes it: 50 lines, CR LF, 885 bytes.
  std::string text(const std::string& eol = "\r\n") const {
    std::string s = "[season1]" + eol + "[level1]" + eol;
    for (const auto& line : layerLines()) s += line + eol;
    return s;
  }

 private:
  LevelText& set(std::array<std::string, 16>& layer, int x, int y, char code) {
    layer.at(std::size_t(y)).at(std::size_t(x)) = code;
    return *this;
  }

  void place(int x, int y, char c) {
    switch (c) {
      case '.':
        break;
      case '#':
        tex(x, y, '1');
        break;
      case 'H':
        tex(x, y, '2');
        break;
      case 'P':
        chr(x, y, '1');
        break;
      case 'G':
        chr(x, y, '2');
        break;
      case 'U':
        chr(x, y, '3');
        break;
      case '+':
        obj(x, y, '1');
        break;
      case 'c':
        obj(x, y, '2');
        break;
      case 'g':
        obj(x, y, '3');
        break;
      case 'i':
        obj(x, y, '4');
        break;
      case 'x':
        obj(x, y, '5');
        break;
      case 'b':
        obj(x, y, '6');
        break;
      default:
        throw std::invalid_argument(std::string("unknown map character ") + c);
    }
  }

  std::array<std::string, 16> tex_, obj_, chr_;
};

}  // namespace dv::testing
