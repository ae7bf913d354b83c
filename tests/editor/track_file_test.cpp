// The editor's track reader and writer, on bytes.
#include "track_file.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace dv {
namespace {

// The 48 layer lines of `grid`, without line ends.
std::vector<std::string> layerLines(const TrackGrid& grid) {
  // Each of the three layers gives 16 lines of 16 characters, one per row, 48 in all; a cell's
  // value becomes the character '0' plus that value, so this only yields digits for values 0 to 9.
  std::vector<std::string> lines;
  for (const auto* layer : {&grid.cells_tex, &grid.cells_obj, &grid.cells_chr}) {
    for (int row = 0; row < kGridSide; ++row) {
      std::string line;
      for (int col = 0; col < kGridSide; ++col) line += char('0' + (*layer)[row * 16 + col]);
      lines.push_back(line);
    }
  }
  return lines;
}

// Puts `eol` after every line, the last one included, so the result always ends with a line end.
std::string join(const std::vector<std::string>& lines, const std::string& eol) {
  std::string out;
  for (const auto& line : lines) out += line + eol;
  return out;
}

TrackGrid randomGrid(std::mt19937& rng) {
  std::uniform_int_distribution<int> digit(0, 9);
  TrackGrid grid;
  for (int i = 0; i < kGridCells; ++i) {
    grid.cells_tex[i] = std::uint8_t(digit(rng));
    grid.cells_obj[i] = std::uint8_t(digit(rng));
    // When the first draw is odd the character cell stays 0; only an even first draw takes a
    // second draw. About half the cells are left empty this way.
    grid.cells_chr[i] = std::uint8_t(digit(rng) % 2 ? 0 : digit(rng));  // few enemies
  }
  return grid;
}

// A grid whose every cell tells its place: different in each layer, row and column.
TrackGrid sampleGrid() {
  TrackGrid grid;
  for (int i = 0; i < kGridCells; ++i) {
    grid.cells_tex[i] = std::uint8_t((i / 16) % 3);
    grid.cells_obj[i] = std::uint8_t((i % 16) % 7);
    grid.cells_chr[i] = std::uint8_t(i % 29 == 0 ? 1 + i % 3 : 0);
  }
  // Cells 15 and 240 are the last cell of row 0 and the first cell of row 15. Their odd values
  // land somewhere else if rows and columns are swapped on reading.
  grid.cells_tex[15] = 7;   // (15, 0)
  grid.cells_chr[240] = 9;  // (0, 15)
  return grid;
}

TEST(TrackWrite, WritesTheMarkersAndTheLayersRowByRowWithCrLf) {
  TrackGrid grid;
  grid.cells_tex[15] = 1;          // column 15, row 0
  grid.cells_obj[16 * 7 + 3] = 5;  // column 3, row 7
  grid.cells_chr[240] = 3;         // column 0, row 15
  const std::string zeros = "0000000000000000\r\n";
  // The two marker lines take 11 + 10 = 21 bytes and the 48 layer lines take 18 bytes each. That
  // comes to 885 bytes, which the size check below compares against kTrackFileBytes.
  std::string expected = "[season1]\r\n[level1]\r\n";
  expected += "0000000000000001\r\n" + std::string();
  for (int row = 1; row < 16; ++row) expected += zeros;
  // Cell 16 * 7 + 3 is the fourth character of the eighth object row.
  for (int row = 0; row < 16; ++row) expected += row == 7 ? "0005000000000000\r\n" : zeros;
  for (int row = 0; row < 15; ++row) expected += zeros;
  expected += "3000000000000000\r\n";

  const std::string written = writeTrack(grid);
  EXPECT_EQ(written.size(), kTrackFileBytes);
  EXPECT_EQ(written, expected);
}

TEST(TrackWrite, ReadingWhatWasWrittenGivesTheSameGrid) {
  // With a fixed seed every run checks the same 50 grids, so a failing round can be repeated.
  std::mt19937 rng(7);
  for (int round = 0; round < 50; ++round) {
    const TrackGrid grid = randomGrid(rng);
    const std::string bytes = writeTrack(grid);
    ASSERT_EQ(bytes.size(), kTrackFileBytes);
    const TrackReadResult read = readTrack(bytes);
    ASSERT_TRUE(read.ok()) << "round " << round << " line " << read.line;
    EXPECT_EQ(read.grid, grid);
  }
}

struct AcceptedCase {
  const char* name;
  std::string bytes;
};

TEST(TrackRead, AcceptsWhatTheEditorReadsAndIgnoresTheRest) {
  const TrackGrid grid = sampleGrid();
  const std::vector<std::string> layers = layerLines(grid);
  std::vector<std::string> longer = layers;
  for (auto& line : longer) line += "123xyz";
  const std::vector<AcceptedCase> cases = {
      {"as written", writeTrack(grid)},
      {"any first two lines",
       join({"[level1]", "anything at all \t"}, "\r\n") + join(layers, "\r\n")},
      {"empty first two lines", "\r\n\r\n" + join(layers, "\r\n")},
      {"LF line ends", join({"[season1]", "[level1]"}, "\n") + join(layers, "\n")},
      {"CR line ends", join({"[season1]", "[level1]"}, "\r") + join(layers, "\r")},
      {"last line without its end", "a\r\nb\r\n" + join(layers, "\r\n").substr(0, 48 * 18 - 2)},
      {"characters after the 16th", "a\nb\n" + join(longer, "\r\n")},
      {"lines after the 50th", writeTrack(grid) + "garbage\r\n\r\nxx"},
      {"non-digits after the 50th line", writeTrack(grid) + "zzzzzzzzzzzzzzzz"},
  };
  for (const auto& c : cases) {
    const TrackReadResult read = readTrack(c.bytes);
    EXPECT_TRUE(read.ok()) << c.name << ": error at line " << read.line;
    EXPECT_EQ(read.grid, grid) << c.name;
  }
}

struct RejectedCase {
  const char* name;
  std::string bytes;
  TrackReadError error;
  int line;
};

std::string withLine(int line_number, const std::string& content) {
  std::vector<std::string> lines = {"[season1]", "[level1]"};
  for (const auto& l : layerLines(TrackGrid{})) lines.push_back(l);
  lines[static_cast<std::size_t>(line_number - 1)] = content;
  return join(lines, "\r\n");
}

TEST(TrackRead, RejectsAnythingButFortyEightLinesOfSixteenDigits) {
  const std::string good = writeTrack(TrackGrid{});
  const std::vector<RejectedCase> cases = {
      {"empty file", "", TrackReadError::kEndOfFile, 1},
      {"markers only", "[season1]\r\n[level1]\r\n", TrackReadError::kEndOfFile, 3},
      {"49 lines", good.substr(0, good.size() - 18), TrackReadError::kEndOfFile, 50},
      {"cut inside a terrain line", good.substr(0, 21 + 5 * 18 + 7), TrackReadError::kShortLine, 8},
      {"15 digits in terrain", withLine(3, "000000000000000"), TrackReadError::kShortLine, 3},
      {"15 digits in objects", withLine(25, "000000000000000"), TrackReadError::kShortLine, 25},
      {"empty character line", withLine(40, ""), TrackReadError::kShortLine, 40},
      {"letter in terrain", withLine(18, "a000000000000000"), TrackReadError::kNotADigit, 18},
      {"blank in objects", withLine(19, "0000000 00000000"), TrackReadError::kNotADigit, 19},
      {"non-digit in characters", withLine(50, "000000000000000x"), TrackReadError::kNotADigit, 50},
      {"minus sign", withLine(35, "-100000000000000"), TrackReadError::kNotADigit, 35},
      {"NUL byte",
       withLine(44, std::string("0000\0"
                                "00000000000",
                                16)),
       TrackReadError::kNotADigit, 44},
  };
  for (const auto& c : cases) {
    const TrackReadResult read = readTrack(c.bytes);
    EXPECT_EQ(read.error, c.error) << c.name;
    EXPECT_EQ(read.line, c.line) << c.name;
    // A failed read returns an empty grid, never one that is partly filled.
    EXPECT_EQ(read.grid, TrackGrid{}) << c.name;
  }
}

// More enemies than the game reads are the designer's to repair, so the editor reads them.
TEST(TrackRead, AcceptsAnyNumberOfGuardsAndHunters) {
  TrackGrid grid;
  // That makes 61 cells of one code and 99 of another, with two of a third. Reading accepts any
  // number of each.
  for (int i = 0; i < 61; ++i) grid.cells_chr[i] = 2;
  for (int i = 100; i < 199; ++i) grid.cells_chr[i] = 3;
  grid.cells_chr[200] = 1;
  grid.cells_chr[201] = 1;  // a second player is the game's business, not a fault
  const TrackReadResult read = readTrack(writeTrack(grid));
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.grid, grid);
}

TEST(TrackRead, GivesTheSameOutcomeHoweverTheBytesArrive) {
  const TrackGrid grid = sampleGrid();
  const std::vector<std::string> inputs = {
      writeTrack(grid),
      join({"x", "y"}, "\r\n") + join(layerLines(grid), "\r"),
      withLine(30, "0000000000000000000"),
      withLine(30, "00000000000000"),
      writeTrack(grid).substr(0, 600),
  };
  for (const auto& bytes : inputs) {
    const TrackReadResult whole = readTrack(bytes);
    // Every split point from 0 to the full size, both ends included, must give the same error,
    // line and grid as reading the bytes whole.
    for (std::size_t split = 0; split <= bytes.size(); ++split) {
      TrackReader reader;
      reader.feed(std::string_view(bytes).substr(0, split));
      reader.feed(std::string_view(bytes).substr(split));
      const TrackReadResult parts = reader.finish();
      ASSERT_EQ(parts.error, whole.error) << "split at " << split;
      ASSERT_EQ(parts.line, whole.line) << "split at " << split;
      ASSERT_EQ(parts.grid, whole.grid) << "split at " << split;
    }
    TrackReader bytewise;
    for (char ch : bytes) bytewise.feed(std::string_view(&ch, 1));
    EXPECT_EQ(bytewise.finish().grid, whole.grid);
  }
}

TEST(TrackRead, IsDoneAfterTheFiftiethLineOrAFailure) {
  TrackReader reader;
  const std::string bytes = writeTrack(TrackGrid{});
  reader.feed(std::string_view(bytes).substr(0, bytes.size() - 2));
  EXPECT_FALSE(reader.done());  // the 50th line may still grow
  reader.feed("\r");
  EXPECT_TRUE(reader.done());
  // Once the reader is done, later input has no effect on the result.
  reader.feed("junk");
  EXPECT_TRUE(reader.finish().ok());

  TrackReader failing;
  failing.feed("a\r\nb\r\n00x");
  EXPECT_TRUE(failing.done());
  EXPECT_EQ(failing.finish().error, TrackReadError::kNotADigit);
}

}  // namespace
}  // namespace dv
