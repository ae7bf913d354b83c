// The streaming readers give, for any file, exactly what the whole-file readers gave:
// shipped tracks, fixtures, fuzzing regressions and seeded mutations of them, read in
// pieces of every awkward size.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "memory_folder.hpp"
#include "piece_source.hpp"
#include "play/line_reader.hpp"
#include "play/progress_file.hpp"
#include "play_fixture.hpp"
#include "recording_host.hpp"
#include "whole_file_reader.hpp"

namespace dv::testing {
namespace {

namespace fs = std::filesystem;

// A MemoryFolder whose files open as PieceSource, so LevelLoad's streaming reader gets the track
// cut into reads of at most piece_ bytes.
class PieceFolder : public MemoryFolder {
 public:
  explicit PieceFolder(std::size_t piece) : piece_(piece) {}
  std::unique_ptr<ByteSource> openFile(const std::string& path) const override {
    return std::make_unique<PieceSource>(readFile(path), piece_);
  }

 private:
  std::size_t piece_;
};

// Piece sizes run from single bytes and small odd sizes, through sizes just either side of 4096,
// up to 1 << 20.
const std::size_t kPieces[] = {1, 2, 3, 7, 4095, 4097, 1 << 20};

// Binary mode keeps every byte, \r included, so the readers see the file as stored.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every track shipped or used by tests, and every input kept by the fuzzers.
std::vector<std::string> storedInputs() {
  std::vector<std::string> inputs;
  // Folders that are absent are skipped. CMakeLists.txt files are left out; every other regular
  // file in them is an input.
  const fs::path root = DV_SOURCE_DIR;
  for (const char* dir : {"levels", "tests/play/fixtures", "tests/fuzz/regressions"}) {
    if (!fs::exists(root / dir)) continue;
    for (const auto& e : fs::recursive_directory_iterator(root / dir)) {
      if (e.is_regular_file() && e.path().filename() != "CMakeLists.txt") {
        inputs.push_back(slurp(e.path()));
      }
    }
  }
  return inputs;
}

// Seeded edits of `base` aimed at line ends, long lines and the markers.
std::vector<std::string> mutations(const std::string& base, unsigned seed, int count) {
  static const std::string kPieces[] = {"\r",        "\n",       "\r\n",       "\n\r", "0", "9",
                                        "[season1]", "[level1]", " ",          "\t",   "x", "\xff",
                                        "\r\r\n",    "",         "[season1]x", "1"};
  // Seeded, so one base and seed give the same mutations on every run.
  std::mt19937 rng(seed);
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) {
    std::string s = base;
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
      // at ranges over 0 to size inclusive, so an insertion can land after the last byte.
      const std::size_t at = s.empty() ? 0 : rng() % (s.size() + 1);
      switch (rng() % 6) {
        case 0:
          s.insert(at, kPieces[rng() % std::size(kPieces)]);
          break;
        case 1:
          // std::string::erase stops at the string's end, so an erase near the end removes fewer
          // than asked.
          s.erase(at, rng() % 40);
          break;
        case 2:  // a line around the kept length, and far beyond it
          // The inserted line is kKeptLineBytes - 2 to kKeptLineBytes + 2 bytes long, one repeated
          // digit.
          s.insert(at, std::string(LineReader::kKeptLineBytes - 2 + rng() % 5,
                                   static_cast<char>('0' + rng() % 10)));
          break;
        case 3:
          // 9000 blanks put the marker that follows far past the kept length of its line.
          s.insert(at, std::string(9000, ' ') + "[season1]");
          break;
        case 4:
          s.resize(at);
          break;
        default:
          // Overwrites one byte with a random value; this does nothing when at equals the size.
          if (at < s.size()) s[at] = static_cast<char>(rng());
          break;
      }
    }
    out.push_back(std::move(s));
  }
  return out;
}

std::vector<std::string> allInputs() {
  std::vector<std::string> inputs = storedInputs();
  // Only the stored inputs are mutated: 60 mutations each, seeded with i + 1. The count is taken
  // first so the loop never mutates its own output.
  const std::size_t stored = inputs.size();
  for (std::size_t i = 0; i < stored; ++i) {
    for (auto& m : mutations(inputs[i], static_cast<unsigned>(i + 1), 60)) inputs.push_back(m);
  }
  // Three fixed inputs: an empty file, a line exactly kKeptLineBytes long followed by both
  // markers, and a season marker that shares its line with kKeptLineBytes blanks.
  inputs.push_back("");
  inputs.push_back(std::string(LineReader::kKeptLineBytes, '0') + "\r\n[season1]\r\n[level1]");
  inputs.push_back("[season1]" + std::string(LineReader::kKeptLineBytes, ' ') + "\n[level1]");
  return inputs;
}

// model is filled on every load. error stays 0 when nothing failed; otherwise it and description
// come from the first failure.
struct Outcome {
  std::optional<LevelModel> model;
  int error = 0;
  std::string description;
};

// The streaming loader reports failures to the host rather than throwing, so only the first
// reported error is compared.
Outcome loadStreaming(const std::string& bytes, std::size_t piece) {
  PieceFolder folder(piece);
  folder.put("t.trk", bytes);
  RecordingHost host;
  Game game(folder, host);
  game.lvl_season = "[season1]";
  game.lvl_step = "[level1]";
  game.lvl_file = folder.join("t.trk");
  game.LevelLoad();
  Outcome o;
  // The model is taken even after a failure, so partial loads are compared as well.
  o.model = LevelModel(game);
  if (!host.errors.empty()) {
    o.error = host.errors.front().number();
    o.description = host.errors.front().description();
  }
  return o;
}

// The reference loader throws GameError; the catch keeps whatever it loaded before the failure in
// the game.
Outcome loadWhole(const std::string& bytes) {
  MemoryFolder folder;
  RecordingHost host;
  Game game(folder, host);
  game.lvl_season = "[season1]";
  game.lvl_step = "[level1]";
  Outcome o;
  try {
    whole_file::loadTrack(game, bytes, folder.join("t.trk"));
  } catch (const GameError& e) {
    o.error = e.number();
    o.description = e.description();
  }
  o.model = LevelModel(game);
  return o;
}

TEST(ReaderDifferential, LinesAreTheWholeFileLinesCutToTheKeptLength) {
  const std::size_t keep = LineReader::kKeptLineBytes;
  int files = 0;
  for (const std::string& bytes : allInputs()) {
    const std::vector<std::string> expected = whole_file::splitLines(bytes);
    for (std::size_t piece : kPieces) {
      LineReader reader(std::make_unique<PieceSource>(bytes, piece), "t.trk");
      std::size_t i = 0;
      for (; !reader.atEnd(); ++i) {
        const std::string_view line = reader.readLine();
        ASSERT_LT(i, expected.size());
        // A line longer than the kept length is compared as its first kKeptLineBytes bytes, and
        // lineCut must say it was cut. For example, kKeptLineBytes + 2 digits give the first
        // kKeptLineBytes digits and lineCut true.
        ASSERT_EQ(line, std::string_view(expected[i]).substr(0, keep)) << "line " << i + 1;
        ASSERT_EQ(reader.lineCut(), expected[i].size() > keep) << "line " << i + 1;
        ASSERT_EQ(reader.lineNumber(), static_cast<int>(i + 1));
      }
      // The reader must end after exactly as many lines as splitLines found.
      ASSERT_EQ(i, expected.size()) << "piece " << piece;
    }
    ++files;
  }
  // Guards against the inputs silently shrinking, for example when the stored folders cannot be
  // found.
  EXPECT_GT(files, 100);
}

TEST(ReaderDifferential, TrackLoadsMatchTheWholeFileLoader) {
  int failures = 0, loads = 0;
  for (const std::string& bytes : allInputs()) {
    const Outcome whole = loadWhole(bytes);
    (whole.error ? failures : loads)++;
    // Loads use three piece sizes: single bytes, 5 and 1 << 20.
    for (std::size_t piece : {std::size_t{1}, std::size_t{5}, std::size_t{1} << 20}) {
      const Outcome streamed = loadStreaming(bytes, piece);
      ASSERT_EQ(streamed.error, whole.error) << streamed.description << " / " << whole.description;
      ASSERT_EQ(streamed.description, whole.description);
      // LevelModel compares every field LevelLoad writes, so a partial load must stop at the same
      // cell on both sides.
      ASSERT_TRUE(*streamed.model == *whole.model) << "piece " << piece;
    }
  }
  // The mutations reach both sides: loads that succeed and loads that fail.
  EXPECT_GT(loads, 10);
  EXPECT_GT(failures, 10);
}

TEST(ReaderDifferential, ProgressMatchesTheWholeFileParser) {
  std::vector<std::string> inputs = {"",
                                     " 5 \r\n",
                                     "\t-7\t",
                                     "+",
                                     "-",
                                     "- 5",
                                     "+-5",
                                     "5 5",
                                     "99999999999999999999999\r\n",
                                     "-99999999999999999999\n",
                                     std::string(5000, ' ') + "12" + std::string(5000, '\t'),
                                     std::string("3\0", 2),
                                     "\r5",
                                     "7\r\n8",
                                     " +0 ",
                                     "٣"};
  // A fixed seed gives 20000 random strings of up to 11 characters from blanks, signs, digits,
  // line ends and 'x'.
  std::mt19937 rng(8);
  const std::string alphabet = " \t+-0123456789\r\nx";
  for (int i = 0; i < 20000; ++i) {
    std::string s(rng() % 12, ' ');
    for (char& c : s) c = alphabet[rng() % alphabet.size()];
    inputs.push_back(s);
  }
  for (const std::string& bytes : inputs) {
    const std::optional<int64_t> expected = whole_file::parseProgress(bytes);
    // Both the string parser and the streaming readProgress must give the reference's result. This
    // includes nullopt and the clamped value on overflow.
    ASSERT_EQ(parseProgress(bytes), expected) << bytes;
    for (std::size_t piece : kPieces) {
      PieceSource source(bytes, piece);
      ASSERT_EQ(readProgress(source), expected) << bytes;
    }
  }
}

}  // namespace
}  // namespace dv::testing
