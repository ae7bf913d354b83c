/*
 * Feeds the game's level loader a series of damaged track files written to a real temporary
 * folder. Each must either load into a level model or give exactly one reported error with the
 * expected number and the file's path. The cases are built from an 885-byte reference fixture by
 * cutting, replacing and padding its bytes. They also include a random-noise file from a
 * fixed-seed generator, so every run sees the same bytes. Cases marked same_model must load
 * identically to the reference.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "disk/disk_folder.hpp"
#include "play/game.hpp"
#include "play_fixture.hpp"
#include "support/temp_folder.hpp"

namespace dv::testing {
namespace {

// Reads the fixture whole in binary mode so CR LF pairs come through unchanged.
std::string fixture(const std::string& name) {
  std::ifstream in(std::string(DV_PLAY_FIXTURES) + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The search resumes after the inserted text, so a replacement that contains the searched text,
// such as "\r\n" to "\r\n\r\n", is not expanded again.
std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

// One bad file and what loading it must give: a model (error 0) or a failure.
struct MalformedCase {
  const char* name;
  std::optional<std::string> bytes;  // nullopt: a folder named x.trk
  int error;
  bool same_model = false;  // loads exactly like the reference track
};

// Loads x.trk from a real folder into a fresh window object.
class MalformedFileTest : public ::testing::Test {
 protected:
  dv::test::TempFolder dir;
  DiskFolder folder{dir.path()};
  RecordingHost host;

  // Removes any earlier x.trk, file or folder, so each case starts fresh. Host errors are cleared
  // just before LevelLoad, so only this load's failures count, and any recorded error turns the
  // result into nullopt.
  std::optional<LevelModel> load(const MalformedCase& c) {
    std::filesystem::remove_all(dir.file("x.trk"));
    if (c.bytes) {
      dir.write("x.trk", *c.bytes);
    } else {
      std::filesystem::create_directory(dir.file("x.trk"));
    }
    Game game(folder, host);
    game.lvl_season = "[season1]";
    game.lvl_step = "[level1]";
    game.lvl_num = 1;
    game.lvl_file = dir.file("x.trk");
    host.clear();
    game.LevelLoad();
    if (!host.errors.empty()) return std::nullopt;
    return LevelModel(game);
  }
};

TEST_F(MalformedFileTest, EveryBadFileGivesAModelOrANumberedFailure) {
  const std::string good = fixture("patrol.trk");
  ASSERT_EQ(good.size(), 885u);
  // Skips "[level1]\r\n", 10 bytes, leaving the 48 layer lines of 18 bytes each. In "49 lines" the
  // 18 cut bytes are one such line, and in "guards past 60" the first 32 lines, terrain and
  // objects, are cleared of '1'. The last 16, characters, have every '0' turned to the guard code
  // '2'.
  const std::string body = good.substr(good.find("[level1]\r\n") + 10);
  const std::string one_mb_digits(1 << 20, '0');
  std::string noise(885, '\0');
  std::mt19937 rng(7);
  for (char& c : noise) c = static_cast<char>(rng());

  const std::vector<MalformedCase> cases = {
      {"empty", "", 62},
      {"markers only", "[season1]\r\n[level1]\r\n", 62},
      {"49 lines", good.substr(0, good.size() - 18), 62},
      {"50 lines without the last line end", good.substr(0, good.size() - 2), 0, true},
      {"only NUL bytes", std::string(885, '\0'), 62},
      {"NUL bytes in a layer line", replaceAll(good, "1000002000000001", std::string(16, '\0')),
       13},
      {"NUL bytes in a line before the markers", std::string(100, '\0') + "\r\n" + good, 0, true},
      {"1 MB line before the markers", one_mb_digits + "\r\n" + good, 0, true},
      {"1 MB terrain line",
       "[season1]\r\n[level1]\r\n" + one_mb_digits + "\r\n" + body.substr(body.find("\r\n") + 2),
       0},
      {"1 MB without a line end", one_mb_digits, 62},
      {"a folder named x.trk", std::nullopt, 75},
      {"CR-only line ends", replaceAll(good, "\r\n", "\r"), 0, true},
      {"LF-only line ends", replaceAll(good, "\r\n", "\n"), 0, true},
      {"blank lines between the layers",
       "[season1]\r\n[level1]\r\n" + replaceAll(body, "\r\n", "\r\n\r\n"), 13},
      {"byte-order mark before the season marker", "\xEF\xBB\xBF" + good, 62},
      {"random bytes", noise, 62},
      {"letters for digits", replaceAll(good, "1111111111111111", "################"), 13},
      {"guards past 60",
       "[season1]\r\n[level1]\r\n" + replaceAll(body.substr(0, 32 * 18), "1", "0") +
           replaceAll(body.substr(32 * 18), "0", "2"),
       9},
  };

  // The reference must load; same_model cases are compared against it.
  const std::optional<LevelModel> reference = load({"reference", good, 0});
  ASSERT_TRUE(reference.has_value());

  for (const auto& c : cases) {
    const std::optional<LevelModel> model = load(c);
    if (c.error == 0) {
      // If the load failed, the first recorded error's description goes into the failure message.
      ASSERT_TRUE(model.has_value()) << c.name << ": " << host.errors.front().description();
      if (c.same_model) {
        EXPECT_TRUE(*model == *reference) << c.name;
      }
      continue;
    }
    // A failing case must record exactly one error, and its description must contain the full path
    // of x.trk.
    ASSERT_EQ(host.errors.size(), 1u) << c.name;
    EXPECT_EQ(host.errors[0].number(), c.error) << c.name << ": " << host.errors[0].description();
    EXPECT_NE(host.errors[0].description().find(dir.file("x.trk")), std::string::npos)
        << c.name << ": " << host.errors[0].description();
  }
}

}  // namespace
}  // namespace dv::testing
