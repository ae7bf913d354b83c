// The eighteen shipped tracks (two mines of nine) as files: the editor reads each and
// writes it back byte for byte, and each is a level the game can be won on: a stone frame,
// one player, an exit, something to collect, and a recording that is more than one held
// arrow key.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "track_file.hpp"

namespace dv {
namespace {

const std::string kLevels = DV_LEVELS_DIR;

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string trackPath(int n) {
  return kLevels + "/level" + std::to_string(n) + ".trk";
}

// Steps of a recording: its characters without blanks and line ends.
std::string recordingSteps(int n) {
  std::string steps;
  for (char c : readAll(kLevels + "/level" + std::to_string(n) + ".win"))
    if (c != ' ' && c != '\n' && c != '\r') steps += c;
  return steps;
}

class ShippedLevel : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevel, TheEditorWritesItBackByteForByte) {
  const std::string bytes = readAll(trackPath(GetParam()));
  ASSERT_EQ(bytes.size(), kTrackFileBytes);
  const TrackReadResult read = readTrack(bytes);
  ASSERT_TRUE(read.ok()) << "line " << read.line;
  EXPECT_EQ(writeTrack(read.grid), bytes);
}

TEST_P(ShippedLevel, IsAFramedLevelWithOnePlayerAnExitAndSomethingToCollect) {
  const TrackReadResult read = readTrack(readAll(trackPath(GetParam())));
  ASSERT_TRUE(read.ok());
  const TrackGrid& g = read.grid;
  for (int i = 0; i < kGridSide; ++i) {
    for (int edge :
         {i, (kGridSide - 1) * kGridSide + i, i * kGridSide, i * kGridSide + kGridSide - 1}) {
      EXPECT_EQ(g.cells_tex[static_cast<std::size_t>(edge)], 1) << "frame cell " << edge;
      EXPECT_EQ(g.cells_obj[static_cast<std::size_t>(edge)], 0) << "object in the frame " << edge;
      EXPECT_EQ(g.cells_chr[static_cast<std::size_t>(edge)], 0) << "figure in the frame " << edge;
    }
  }
  for (int cell = 0; cell < kGridCells; ++cell) {
    const auto c = static_cast<std::size_t>(cell);
    if (g.cells_tex[c] == 1) {
      EXPECT_EQ(g.cells_obj[c], 0) << "object inside stone at " << cell;
      EXPECT_EQ(g.cells_chr[c], 0) << "figure inside stone at " << cell;
    }
  }
  EXPECT_EQ(countCode(g.cells_chr, 1), 1);
  EXPECT_GE(countCode(g.cells_obj, 5), 1);
  EXPECT_GE(countCode(g.cells_obj, 2) + countCode(g.cells_obj, 3), 1);
}

TEST_P(ShippedLevel, IsNotWonByHoldingOneArrow) {
  const std::string steps = recordingSteps(GetParam());
  ASSERT_FALSE(steps.empty());
  std::set<char> arrows;
  for (char c : steps) {
    EXPECT_NE(std::string(".UDLR").find(c), std::string::npos) << "hidden key " << c;
    if (c != '.') arrows.insert(c);
  }
  EXPECT_GE(arrows.size(), 2u) << steps;
}

constexpr int kShippedLevels = 18;
constexpr std::size_t kFirstMineLongest = 132;  // level 9's recording

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::Range(1, kShippedLevels + 1));

TEST(ShippedLevels, TheFirstMineGrowsLongerFromTheFirstToTheLast) {
  std::size_t previous = 0;
  for (int n = 1; n <= 9; ++n) {
    const std::size_t length = recordingSteps(n).size();
    EXPECT_GT(length, previous) << "level " << n;
    previous = length;
  }
  EXPECT_GE(recordingSteps(1).size(), 20u);
  EXPECT_EQ(recordingSteps(9).size(), kFirstMineLongest);
}

TEST(ShippedLevels, TheSecondMineGoesOnLongerThanTheFirst) {
  // The recordings are shortest routes (the solver's), so their lengths are the levels'.
  for (int n = 10; n <= kShippedLevels; ++n)
    EXPECT_GE(recordingSteps(n).size(), kFirstMineLongest) << "level " << n;
  EXPECT_GE(recordingSteps(10).size(), 140u);
  EXPECT_GE(recordingSteps(kShippedLevels).size(), 300u);
  EXPECT_GT(recordingSteps(kShippedLevels).size(), recordingSteps(10).size());
}

TEST(ShippedLevels, AreEighteen) {
  for (int n = 1; n <= kShippedLevels; ++n)
    EXPECT_FALSE(readAll(trackPath(n)).empty()) << "level " << n << " is missing";
  EXPECT_TRUE(readAll(trackPath(kShippedLevels + 1)).empty()) << "a 19th track is shipped";
}

}  // namespace
}  // namespace dv
