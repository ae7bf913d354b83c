/*
 * Turns track bytes into a TrackGrid and back. feed takes the bytes one at a time and counts lines
 * and columns. It stores each digit of a layer line into the layer that the line picks. endLine
 * checks each line's length, and fail keeps the first error with its 1-based line. finish closes
 * an unterminated last line and clears the grid on failure. writeTrack writes the two markers,
 * then the three layers row by row.
 */
#include "track_file.hpp"

namespace dv {

int countCode(const std::array<std::uint8_t, kGridCells>& layer, std::uint8_t code) {
  int count = 0;
  for (std::uint8_t cell : layer) count += cell == code ? 1 : 0;
  return count;
}

void TrackReader::feed(std::string_view bytes) {
  for (char ch : bytes) {
    if (done()) return;
    // The LF of a CR LF pair ends nothing, because the CR before it already ended the line.
    if (ch == '\n' && after_cr_) {
      after_cr_ = false;
      continue;
    }
    after_cr_ = ch == '\r';
    if (ch == '\r' || ch == '\n') {
      endLine();
      continue;
    }
    if (line_ >= kMarkerLines && column_ < kGridSide) {
      if (ch < '0' || ch > '9') {
        fail(TrackReadError::kNotADigit);
        return;
      }
      // With two marker lines and rows of 16, the 20th line (line_ 19) is layer 1, row 1. Its
      // fourth character therefore goes to index 1 * 16 + 3 = 19 of cells_obj.
      const int layer = (line_ - kMarkerLines) / kGridSide;
      const int index = (line_ - kMarkerLines) % kGridSide * kGridSide + column_;
      const auto code = static_cast<std::uint8_t>(ch - '0');
      TrackGrid& grid = result_.grid;
      (layer == 0 ? grid.cells_tex : layer == 1 ? grid.cells_obj : grid.cells_chr)[index] = code;
    }
    ++column_;
  }
}

void TrackReader::endLine() {
  if (line_ >= kMarkerLines && column_ < kGridSide) {
    fail(TrackReadError::kShortLine);
    return;
  }
  ++line_;
  column_ = 0;
}

void TrackReader::fail(TrackReadError error) {
  failed_ = true;
  result_.error = error;
  result_.line = line_ + 1;
}

TrackReadResult TrackReader::finish() {
  // A last line without its line end still counts as a line.
  if (!done() && column_ > 0) endLine();
  if (!done()) fail(TrackReadError::kEndOfFile);
  // A failed read gives the empty grid, never a partly filled one.
  if (failed_) result_.grid = TrackGrid{};
  return result_;
}

TrackReadResult readTrack(std::string_view bytes) {
  TrackReader reader;
  reader.feed(bytes);
  return reader.finish();
}

std::string writeTrack(const TrackGrid& grid) {
  std::string out;
  out.reserve(kTrackFileBytes);
  for (std::string_view marker : {kSeasonMarker, kLevelMarker}) {
    out += marker;
    out += kLineEnd;
  }
  for (const auto* layer : {&grid.cells_tex, &grid.cells_obj, &grid.cells_chr}) {
    for (int index = 0; index < kGridCells; ++index) {
      out += static_cast<char>('0' + (*layer)[index] % 10);
      if (index % kGridSide == kGridSide - 1) out += kLineEnd;
    }
  }
  return out;
}

}  // namespace dv
