// The editor's own reading and writing of track files. Standard library only, no Qt, so that
// the reader can be fuzzed on its own. Pure functions over bytes: the Qt layer does the file IO.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "format/track_format.hpp"

namespace dv {

// Cells of a layer are indexed row * 16 + column, row 0 at the top, column 0 at the left.

// The editor's level model. Every cell holds a code 0 to 9 (one decimal digit of the file);
// only the codes of the game's tables have meaning, the others are kept as they came.
struct TrackGrid {
  std::array<std::uint8_t, kGridCells> cells_tex{};
  std::array<std::uint8_t, kGridCells> cells_obj{};
  std::array<std::uint8_t, kGridCells> cells_chr{};

  bool operator==(const TrackGrid&) const = default;
};

// Number of cells of `layer` that hold `code`.
int countCode(const std::array<std::uint8_t, kGridCells>& layer, std::uint8_t code);

enum class TrackReadError {
  kNone,
  kEndOfFile,  // the file ends before its 50th line
  kShortLine,  // a layer line holds fewer than 16 characters
  kNotADigit,  // one of the first 16 characters of a layer line is not 0-9
};

struct TrackReadResult {
  TrackReadError error = TrackReadError::kNone;
  int line = 0;  // 1-based line of the failure, 0 when there is none
  TrackGrid grid;

  bool ok() const { return error == TrackReadError::kNone; }
};

// Reads a track as the editor opens it, all or nothing: the first two lines are skipped
// whatever they hold, then 48 layer lines (terrain, objects, characters; rows 0 to 15 each)
// of which the first 16 characters must be digits. Characters after the 16th and lines after
// the 50th are ignored. A line ends at CR LF, a lone LF or a lone CR; the last line may lack
// its end. The bytes may arrive in pieces of any size (feed), so a file never has to be held
// whole in memory.
class TrackReader {
 public:
  // Accepts the next bytes of the file; ignored once done().
  void feed(std::string_view bytes);
  // True when the outcome no longer depends on further bytes (failed, or 50 lines read).
  bool done() const { return failed_ || line_ >= kLastLine; }
  // Ends the input and gives the outcome; call once.
  TrackReadResult finish();

 private:
  static constexpr int kLastLine = 50;
  void endLine();
  void fail(TrackReadError error);

  TrackReadResult result_;
  bool failed_ = false;
  int line_ = 0;           // lines completed so far
  int column_ = 0;         // characters seen in the current line
  bool after_cr_ = false;  // the previous byte was a CR, so an LF now ends nothing
};

// One-shot form of TrackReader.
TrackReadResult readTrack(std::string_view bytes);

// The 885-byte file of `grid`: "[season1]", "[level1]", then the three layers row by row,
// every line ending with CR LF.
std::string writeTrack(const TrackGrid& grid);

}  // namespace dv
