#pragma once
// Reads a loaded text file line by line. A line ends at CR LF, at a lone LF or at a
// lone CR; a last line without an end still counts, an end at the very end of the
// bytes opens no further line.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace dv {

class LineReader {
 public:
  // `bytes` must outlive the reader; `path` names the file in failure descriptions.
  LineReader(std::string_view bytes, std::string path);
  LineReader(const char* bytes, std::string path)
      : LineReader(std::string_view(bytes), std::move(path)) {}
  LineReader(std::string&& bytes, std::string path) = delete;  // would dangle

  bool atEnd() const { return pos_ >= bytes_.size(); }

  // The next line without its end. At the end of the bytes throws GameError 62
  // ("input past end of file"), naming the file and the line that was missing.
  std::string_view readLine();

  // 1-based number of the line last returned by readLine (0 before the first).
  int lineNumber() const { return line_number_; }
  const std::string& path() const { return path_; }

  // "Файл «path», строка N: " for the last line read (or the next one when `next`).
  std::string where(bool next = false) const;

 private:
  std::string_view bytes_;
  std::string path_;
  std::size_t pos_ = 0;
  int line_number_ = 0;
};

}  // namespace dv
