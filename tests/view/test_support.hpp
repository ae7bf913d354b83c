#pragma once
// Shared by the window, report and shell tests: a scratch program folder and track files.

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace dv::test {

// A fresh folder that is removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "dv_test_XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

 private:
  std::string path_;
};

// A track as the editor writes it: markers, then 16 terrain, 16 object and 16 character
// rows of 16 digits, CR LF. Starts as an empty room inside a stone frame.
struct Track {
  std::array<std::string, 16> tex, obj, chr;
  Track() {
    for (int y = 0; y < 16; ++y) {
      tex[y] = (y == 0 || y == 15) ? std::string(16, '1') : "1" + std::string(14, '0') + "1";
      obj[y] = std::string(16, '0');
      chr[y] = std::string(16, '0');
    }
  }
  Track& terrain(int x, int y, char c) { return tex[y][x] = c, *this; }
  Track& object(int x, int y, char c) { return obj[y][x] = c, *this; }
  Track& character(int x, int y, char c) { return chr[y][x] = c, *this; }
  std::string bytes() const {
    std::string s = "[season1]\r\n[level1]\r\n";
    for (const auto* layer : {&tex, &obj, &chr})
      for (const std::string& row : *layer) s += row + "\r\n";
    return s;
  }
};

}  // namespace dv::test
