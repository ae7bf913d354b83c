/*
 * Splits the bytes of a ByteSource into lines through one fixed buffer. fill reads a new piece
 * only when pos_ has reached len_, and it latches eof_ at the first empty read. readLine copies at
 * most kKeptLineBytes of a line into line_, even when the line spans several pieces. The LF that
 * follows a CR is swallowed lazily by settleCr on the next atEnd, so a CR at the end of a piece
 * forces no read.
 */
#include "play/line_reader.hpp"

#include <algorithm>
#include <utility>

#include "lang/text.hpp"
#include "play/game_error.hpp"

namespace dv {

LineReader::LineReader(std::unique_ptr<ByteSource> source, std::string path)
    : source_(std::move(source)), path_(std::move(path)) {
  // With its capacity reserved up front, line_ never grows while lines are read.
  line_.reserve(kKeptLineBytes);
}

LineReader::LineReader(std::string_view bytes, std::string path)
    : LineReader(std::make_unique<ViewSource>(bytes), std::move(path)) {}

bool LineReader::fill() const {
  if (pos_ < len_) return true;
  if (eof_) return false;
  pos_ = 0;
  len_ = source_->read(buf_.data(), buf_.size());
  eof_ = len_ == 0;
  return !eof_;
}

void LineReader::settleCr() const {
  if (!pending_cr_) return;
  pending_cr_ = false;
  // This also covers a CR LF pair split between two reads, because fill fetches the next piece
  // before the LF is checked.
  if (fill() && buf_[pos_] == '\n') ++pos_;
}

bool LineReader::atEnd() const {
  settleCr();
  return !fill();
}

std::string_view LineReader::readLine() {
  if (atEnd()) throw GameError(kErrPastEnd, where(true) + tr("неожиданный конец файла"));
  line_.clear();
  line_cut_ = false;
  while (fill()) {
    const char* from = buf_.data() + pos_;
    const char* to = buf_.data() + len_;
    const char* end = std::find_if(from, to, [](char c) { return c == '\r' || c == '\n'; });
    // Once line_ is full, the remaining bytes are skipped but pos_ still passes them. A 5000-byte
    // line keeps 4096 bytes and sets line_cut_.
    const std::size_t room = kKeptLineBytes - line_.size();
    const std::size_t size = static_cast<std::size_t>(end - from);
    line_.append(from, std::min(size, room));
    if (size > room) line_cut_ = true;
    pos_ += size;
    if (end != to) {
      pending_cr_ = *end == '\r';
      ++pos_;
      break;
    }
  }
  // The line number rises only after a line has been returned, so where(true) names the line that
  // was about to be read.
  ++line_number_;
  return line_;
}

std::string LineReader::where(bool next) const {
  return trf("Файл «%1», строка %2: ", {path_, std::to_string(line_number_ + (next ? 1 : 0))});
}

}  // namespace dv
