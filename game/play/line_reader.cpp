#include "play/line_reader.hpp"

#include <utility>

#include "play/game_error.hpp"

namespace dv {

LineReader::LineReader(std::string_view bytes, std::string path)
    : bytes_(bytes), path_(std::move(path)) {}

std::string_view LineReader::readLine() {
  if (atEnd()) throw GameError(62, where(true) + "неожиданный конец файла");
  std::size_t end = bytes_.find_first_of("\r\n", pos_);
  std::string_view line;
  if (end == std::string_view::npos) {
    line = bytes_.substr(pos_);
    pos_ = bytes_.size();
  } else {
    line = bytes_.substr(pos_, end - pos_);
    pos_ = end + 1;
    if (bytes_[end] == '\r' && pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
  }
  ++line_number_;
  return line;
}

std::string LineReader::where(bool next) const {
  return "Файл «" + path_ + "», строка " + std::to_string(line_number_ + (next ? 1 : 0)) + ": ";
}

}  // namespace dv
