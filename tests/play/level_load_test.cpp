/*
 * Tests of Game::LevelLoad on one track file. A file holds a season marker line and a level marker
 * line matching lvl_season and lvl_step, then 48 lines whose first 16 bytes must be digits: the
 * texture, object and character layers of 16 rows each. Failures go to the host as one GameError:
 * 13 for a bad or short layer line, 62 when the file ends first, 9 for too many enemies, 53 or 75
 * when the file cannot be read. Each description names the file line, and the column where there
 * is one. Counters are added to, not reset, and a failed load keeps the cells it stored before the
 * fault.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play_fixture.hpp"

namespace dv::testing {
namespace {

// LevelLoad straight into a fresh window object, as the start-up's first load does.
class LevelLoadTest : public PlayTest {
 protected:
  // Sets the fields Form_Load would set before the first load.
  void SetUp() override {
    game.lvl_season = "[season1]";
    game.lvl_step = "[level1]";
    game.lvl_num = 1;
    game.lvl_file = folder.join("t.trk");
  }

  void load(const std::string& bytes) {
    folder.put("t.trk", bytes);
    game.LevelLoad();
  }

  // The single failure of the last load.
  GameError failure() const {
    // Each failing load must report exactly once.
    EXPECT_EQ(host.errors.size(), 1u);
    // Returns a zero error instead of indexing an empty list, so later checks fail rather than
    // crash.
    return host.errors.empty() ? GameError(0, "") : host.errors.front();
  }
};

const LevelText kSample({
    "################",
    "#P....g.....c..#",
    "#####H####H#####",
    "#....H....H..x.#",
    "#.G..H..U.H...G#",
    "################",
});

// Rebuilds a file with one layer line replaced; layer line i ends up on file line i + 3, after the
// two marker lines.
std::string withLayerLine(const LevelText& level, int index, const std::string& line) {
  std::vector<std::string> lines = level.layerLines();
  lines.at(std::size_t(index)) = line;
  std::string s = "[season1]\r\n[level1]\r\n";
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

TEST_F(LevelLoadTest, EditorFileFillsTheModelByColumnAndRow) {
  load(kSample.text());
  ASSERT_TRUE(host.errors.empty());
  // Two marker lines of 11 and 10 bytes with CRLF, then 48 lines of 16 digits plus CRLF: 21 + 864
  // = 885.
  EXPECT_EQ(kSample.text().size(), 885u);
  EXPECT_EQ(game.lvl_tex[0][0], 1);
  EXPECT_EQ(game.lvl_tex[1][1], 0);
  EXPECT_EQ(game.lvl_tex[2][5], 2);  // row 2, column 5
  EXPECT_EQ(game.lvl_tex[5][5], 1);
  // Object codes as stored: 3 where the picture has g, 2 at c and 5 at x; gold_total and
  // coal_total count one each.
  EXPECT_EQ(game.lvl_obj[1][6], 3);
  EXPECT_EQ(game.lvl_obj[1][12], 2);
  EXPECT_EQ(game.lvl_obj[3][13], 5);
  EXPECT_EQ(game.gold_total, 1);
  EXPECT_EQ(game.coal_total, 1);
  EXPECT_EQ(game.player, (ChrInfo{4, 0, 0, 0, 1, 1, 1, 1}));
  // Reading order: row by row, left to right.
  ASSERT_EQ(game.guard_count, 2);
  // Characters are taken in reading order, so the guard in column 2 comes before the one in column
  // 14.
  EXPECT_EQ(game.guards[0], (ChrInfo{4, 0, 0, 0, 2, 4, 2, 4}));
  EXPECT_EQ(game.guards[1], (ChrInfo{4, 0, 0, 0, 14, 4, 14, 4}));
  ASSERT_EQ(game.hunter_count, 1);
  EXPECT_EQ(game.hunters[0], (ChrInfo{4, 0, 0, 0, 8, 4, 8, 4}));
}

TEST_F(LevelLoadTest, LinesBeforeAndBetweenTheMarkersAreSkipped) {
  load(kSample.text());
  const LevelModel expected(game);
  const std::string body = kSample.text().substr(std::string("[season1]\r\n[level1]\r\n").size());
  // Blank lines and other lines before the season marker or between the two markers are skipped; a
  // level marker before the season marker counts for nothing.
  const std::vector<std::pair<const char*, std::string>> headers = {
      {"blank line first", "\r\n[season1]\r\n[level1]\r\n"},
      {"junk before", "DEEP\r\n0000000000000000\r\n[season1]\r\n[level1]\r\n"},
      {"junk between", "[season1]\r\n[season2]\r\n[level2]\r\n\r\n[level1]\r\n"},
      {"level marker before season marker", "[level1]\r\n[season1]\r\n[level1]\r\n"},
  };
  for (const auto& [name, header] : headers) {
    Game fresh(folder, host);
    fresh.lvl_season = "[season1]";
    fresh.lvl_step = "[level1]";
    fresh.lvl_file = folder.join("t.trk");
    folder.put("t.trk", header + body);
    fresh.LevelLoad();
    EXPECT_TRUE(host.errors.empty()) << name;
    EXPECT_TRUE(LevelModel(fresh) == expected) << name;
  }
}

TEST_F(LevelLoadTest, UnrecognisedMarkerFailsAtTheEndOfTheFile) {
  const std::string body = kSample.text().substr(std::string("[season1]\r\n[level1]\r\n").size());
  // Markers must match exactly, with no change of letter case and no trailing space. Without the
  // level marker the whole file is searched and the load fails at end of file.
  for (const std::string header : {"[Season1]\r\n[level1]\r\n", "[season1] \r\n[level1]\r\n",
                                   "[season1]\r\n[Level1]\r\n", "[season1]\r\n"}) {
    host.clear();
    load(header + body);
    const GameError e = failure();
    EXPECT_EQ(e.number(), 62) << header;
    // 2 header lines (or 1) + 48 layer lines: the missing line is the one after the last.
    const int missing = int(std::count(header.begin(), header.end(), '\n')) + 48 + 1;
    EXPECT_NE(e.description().find("строка " + std::to_string(missing)), std::string::npos)
        << e.description();
    EXPECT_NE(e.description().find("«/mem/t.trk»"), std::string::npos) << e.description();
  }
}

struct LayerLineCase {
  const char* name;
  int layer_line;  // 0..47
  std::string line;
  int error;  // 0: loads
  const char* in_description;
};

TEST_F(LevelLoadTest, LayerLinesNeedSixteenDigits) {
  const std::vector<LayerLineCase> cases = {
      {"three extra digits are never read", 4, "0000000000000000999", 0, ""},
      {"extra junk after 16 digits", 20, "0000000000000000 x", 0, ""},
      {"15 digits", 4, "000000000000000", 13, "строка 7: строка короче 16 символов"},
      {"empty line", 30, "", 13, "строка 33: строка короче 16 символов"},
      {"short character line", 47, "0000", 13, "строка 50: строка короче 16 символов"},
      {"letter", 3, "00000000000000a0", 13, "строка 6: позиция 15: «a» — не цифра"},
      {"blank", 20, "0000 00000000000", 13, "строка 23: позиция 5: байт 0x20 — не цифра"},
      {"nul byte", 40,
       std::string("0\0"
                   "00000000000000",
                   16),
       13, "позиция 2: байт 0x00"},
      {"character layer letter", 36, "000000000000000P", 13, "позиция 16: «P»"},
  };
  for (const auto& c : cases) {
    host.clear();
    load(withLayerLine(kSample, c.layer_line, c.line));
    if (c.error == 0) {
      EXPECT_TRUE(host.errors.empty()) << c.name;
      continue;
    }
    const GameError e = failure();
    EXPECT_EQ(e.number(), c.error) << c.name;
    EXPECT_NE(e.description().find(c.in_description), std::string::npos)
        << c.name << ": " << e.description();
    EXPECT_NE(e.description().find("«/mem/t.trk»"), std::string::npos) << e.description();
  }
}

TEST_F(LevelLoadTest, FailureKeepsWhatWasStoredBefore) {
  LevelText stones;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) stones.tex(x, y, '1');
  load(stones.text());
  ASSERT_TRUE(host.errors.empty());
  // Row 5 breaks after its third cell.
  load(withLayerLine(LevelText(), 5, "000a000000000000"));
  EXPECT_EQ(failure().number(), 13);
  EXPECT_EQ(game.lvl_tex[4][7], 0);  // earlier rows are new
  EXPECT_EQ(game.lvl_tex[5][2], 0);  // earlier cells of the broken row too
  EXPECT_EQ(game.lvl_tex[5][3], 1);  // the rest is the previous level's
  // Row 6 and later, and row 5 from column 3 on, still hold the all-stone level.
  EXPECT_EQ(game.lvl_tex[6][0], 1);
}

TEST_F(LevelLoadTest, FileEndingInsideTheLayersFails) {
  std::string text = kSample.text();
  text.resize(text.size() - 18);  // the 50th line goes
  load(text);
  const GameError e = failure();
  EXPECT_EQ(e.number(), 62);
  EXPECT_NE(e.description().find("строка 50"), std::string::npos) << e.description();
}

TEST_F(LevelLoadTest, SixtyEnemiesLoadAndTheSixtyFirstFails) {
  for (char code : {'2', '3'}) {
    Game fresh(folder, host);
    fresh.lvl_season = "[season1]";
    fresh.lvl_step = "[level1]";
    fresh.lvl_file = folder.join("t.trk");
    LevelText level;
    // Sixty guards (code 2) or hunters (code 3) fill rows 0 to 3 column by column.
    for (int i = 0; i < 60; ++i) level.chr(i % 16, i / 16, code);
    folder.put("t.trk", level.text());
    host.clear();
    fresh.LevelLoad();
    EXPECT_TRUE(host.errors.empty()) << code;
    const int16_t& count = code == '2' ? fresh.guard_count : fresh.hunter_count;
    EXPECT_EQ(count, 60);

    level.chr(15, 15, code);  // the 61st, last in reading order
    folder.put("t.trk", level.text());
    // LevelLoad adds to these counts, so they are zeroed by hand before the second load.
    fresh.guard_count = fresh.hunter_count = 0;
    host.clear();
    fresh.LevelLoad();
    ASSERT_EQ(host.errors.size(), 1u) << code;
    EXPECT_EQ(host.errors[0].number(), 9);
    EXPECT_NE(host.errors[0].description().find("строка 50"), std::string::npos)
        << host.errors[0].description();
    // The count still reads 60: the 61st was never added.
    EXPECT_EQ(count, 60);
  }
}

TEST_F(LevelLoadTest, CountersAreAddedToNotReset) {
  game.guard_count = 3;
  game.hunter_count = 1;
  game.gold_total = 5;
  game.coal_total = 2;
  load(kSample.text());
  EXPECT_EQ(game.guard_count, 5);
  // New guards are appended, so the first guard of this file lands at index 3.
  EXPECT_EQ(game.guards[3].x, 2);  // appended after the three already there
  EXPECT_EQ(game.hunter_count, 2);
  EXPECT_EQ(game.gold_total, 6);
  EXPECT_EQ(game.coal_total, 3);
}

TEST_F(LevelLoadTest, LaterPlayerInReadingOrderWins) {
  // Three players: the one at column 5, row 2 is last in reading order and is the one kept.
  load(LevelText({"..P", "P..", ".....P"}).text());
  EXPECT_EQ(game.player, (ChrInfo{4, 0, 0, 0, 5, 2, 5, 2}));
}

TEST_F(LevelLoadTest, TrackWithoutPlayerKeepsTheOldRecord) {
  load(LevelText({"#"}).text());
  EXPECT_EQ(game.player, ChrInfo{});  // fresh window: all zero
  game.player = ChrInfo{6, 3, 10, 0, 7, 8, 8, 8};
  load(LevelText({"G"}).text());
  EXPECT_EQ(game.player, (ChrInfo{6, 3, 10, 0, 7, 8, 8, 8}));
}

TEST_F(LevelLoadTest, AnyDigitIsStoredButOnlyCodesOneToThreePlaceCharacters) {
  LevelText level;
  level.tex(3, 0, '7').obj(4, 0, '9').obj(5, 0, '3');
  // Character codes 4 to 9 in row 1 place nothing; only 1 to 3 make characters.
  for (char c = '4'; c <= '9'; ++c) level.chr(c - '4', 1, c);
  load(level.text());
  EXPECT_EQ(game.lvl_tex[0][3], 7);
  EXPECT_EQ(game.lvl_obj[0][4], 9);
  // Object code 3 counts as gold wherever it is read.
  EXPECT_EQ(game.gold_total, 1);
  EXPECT_EQ(game.guard_count + game.hunter_count, 0);
  EXPECT_EQ(game.player, ChrInfo{});
}

TEST_F(LevelLoadTest, MissingOrUnreadableTrackReportsTheFile) {
  game.lvl_file = folder.join("gone.trk");
  game.LevelLoad();
  EXPECT_EQ(failure().number(), 53);
  EXPECT_NE(failure().description().find("«/mem/gone.trk»"), std::string::npos);

  host.clear();
  // A folder named like a track fails with 75 instead of 53.
  folder.putSubfolder("dir.trk");
  game.lvl_file = folder.join("dir.trk");
  game.LevelLoad();
  EXPECT_EQ(failure().number(), 75);
}

TEST_F(LevelLoadTest, ProgressIsRecordedBeforeTheFileIsRead) {
  game.lvl_num = 4;
  game.lvl_file = folder.join("gone.trk");
  game.LevelLoad();
  EXPECT_EQ(failure().number(), 53);
  // The progress file already holds 4 although the track could not be read.
  EXPECT_EQ(folder.get("packverify"), " 4 \r\n");
}

}  // namespace
}  // namespace dv::testing
