#pragma once
// Reads a text file line by line. A line ends at CR LF, at a lone LF or at a lone CR; a
// last line without an end still counts, an end at the very end of the bytes opens no
// further line. The bytes come from a ByteSource piece by piece: the reader holds one
// buffer and at most kKeptLineBytes of the current line, however big the file.

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "play/byte_source.hpp"

namespace dv {

class LineReader {
 public:
  // Bytes kept of each line; what lies beyond is passed over (see lineCut).
  static constexpr std::size_t kKeptLineBytes = 4096;

  // Lines of `source`; `path` names the file in failure descriptions.
  LineReader(std::unique_ptr<ByteSource> source, std::string path);
  // Lines of bytes in memory, which must outlive the reader.
  LineReader(std::string_view bytes, std::string path);
  LineReader(const char* bytes, std::string path)
      : LineReader(std::string_view(bytes), std::move(path)) {}
  LineReader(std::string&& bytes, std::string path) = delete;  // would dangle

  // True when no line is left. May read from the source (GameError 75 on a read error).
  bool atEnd() const;

  // The next line without its end, valid until the next call; only its first
  // kKeptLineBytes when it is longer. At the end of the bytes throws GameError 62
  // ("input past end of file"), naming the file and the line that was missing.
  std::string_view readLine();

  // Whether the line last returned was longer than kKeptLineBytes and was cut.
  bool lineCut() const { return line_cut_; }

  // 1-based number of the line last returned by readLine (0 before the first).
  int lineNumber() const { return line_number_; }
  const std::string& path() const { return path_; }

  // "Файл «path», строка N: " for the last line read (or the next one when `next`).
  std::string where(bool next = false) const;

 private:
  bool fill() const;  // false at the end of the source; else pos_ < len_
  void settleCr() const;

  std::unique_ptr<ByteSource> source_;
  std::string path_;
  mutable std::array<char, 16384> buf_{};
  mutable std::size_t pos_ = 0, len_ = 0;
  mutable bool eof_ = false;
  mutable bool pending_cr_ = false;  // the last line ended at CR: a LF next belongs to it
  std::string line_;
  bool line_cut_ = false;
  int line_number_ = 0;
};

}  // namespace dv
