// The level screen's third page, the player's own levels: the folder made on first use and
// listed, the highlight and the tens, the page's picture, and playing a track from it — back
// to the page on Esc or at its end, one error dialog for a broken track, no progress kept.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "shell_rig.hpp"

namespace dv {
namespace {

namespace fs = std::filesystem;

constexpr std::int16_t kEnter = 13, kEscape = 27, kLeft = 37, kUp = 38, kRight = 39, kDown = 40,
                       kPageUp = 33, kPageDown = 34;
constexpr std::uint32_t kYellow = 0xFFFF00, kGrey = 0xE2E2E2;

int countColour(const Surface& s, Rect r, std::uint32_t rgb) {
  int n = 0;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) n += (s.pixel(x, y) & 0xFFFFFF) == rgb;
  return n;
}

// The list's row k (0..9) on the page as drawn.
Rect listRow(int k) {
  return {140, 102 + 26 * k, 360, 26};
}

// A track whose player stands at column x of the bottom row with the exit to its right, so
// Right completes it.
std::string trackAt(int x) {
  return test::Track().character(x, 14, '1').object(x + 1, 14, '5').bytes();
}

struct OwnRig : test::ShellRig {
  void write(const std::string& name, const std::string& bytes) {
    fs::create_directories(own_levels);
    data.write("deep-vein/levels/" + name, bytes);
  }
  // From the items to the third page of the level screen.
  void toOwnPage() {
    menuAtItems();
    key(kEnter);
    key(kRight);
    key(kRight);
    run(10);
  }
};

TEST(OwnLevels, TheFolderIsMadeOnFirstUseAndListedByName) {
  OwnRig rig;
  rig.menuAtItems();
  rig.key(kEnter);
  rig.key(kRight);
  EXPECT_FALSE(fs::exists(rig.own_levels));  // not before the page is shown
  rig.key(kRight);
  Menu& m = rig.menu();
  ASSERT_EQ(m.levelPage(), Menu::kOwnLevels);
  ASSERT_TRUE(fs::is_directory(rig.own_levels));
  struct stat st {};
  ASSERT_EQ(::stat(rig.own_levels.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_TRUE(m.ownLevels().names().empty());
  EXPECT_EQ(m.ownLevels().problem(), "");

  // Shown again, the page lists what was put there meanwhile: tracks only, no links.
  rig.write("b10.trk", trackAt(2));
  rig.write("b9.trk", trackAt(2));
  rig.write("A.TRK", trackAt(2));
  rig.write("notes.txt", "x");
  fs::create_symlink(rig.dir.file("level1.trk"), rig.own_levels + "/link.trk");
  rig.key(kLeft);
  rig.key(kRight);
  EXPECT_EQ(m.ownLevels().names(), (std::vector<std::string>{"A.TRK", "b9.trk", "b10.trk"}));
}

TEST(OwnLevels, UpDownAndThePageKeysMoveTheHighlightTenToAPage) {
  OwnRig rig;
  for (int i = 1; i <= 23; ++i) rig.write("t" + std::to_string(i) + ".trk", trackAt(2));
  rig.toOwnPage();
  Menu& m = rig.menu();
  const OwnLevelsPage& page = m.ownLevels();
  ASSERT_EQ(page.names().size(), 23u);
  struct Case {
    std::int16_t key;
    int selected, first_shown;
    std::int16_t page;
  };
  const Case cases[] = {
      {kUp, 0, 0, Menu::kOwnLevels},         {kDown, 1, 0, Menu::kOwnLevels},
      {kPageDown, 10, 10, Menu::kOwnLevels}, {kPageDown, 20, 20, Menu::kOwnLevels},
      {kPageDown, 20, 20, Menu::kOwnLevels},  // no ten after the last
      {kDown, 21, 20, Menu::kOwnLevels},     {kDown, 22, 20, Menu::kOwnLevels},
      {kDown, 22, 20, Menu::kOwnLevels},     {kUp, 21, 20, Menu::kOwnLevels},
      {kUp, 20, 20, Menu::kOwnLevels},       {kUp, 19, 10, Menu::kOwnLevels},
      {kPageUp, 0, 0, Menu::kOwnLevels},     {kRight, 0, 0, Menu::kOwnLevels},
      {kPageUp, 0, 0, Menu::kSecondMine},  // on the first ten: back a page
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    rig.key(c.key);
    EXPECT_EQ(page.selected(), c.selected);
    EXPECT_EQ(page.firstShown(), c.first_shown);
    EXPECT_EQ(m.levelPage(), c.page);
  }
}

TEST(OwnLevels, ThePageShowsTheShownTenTheHighlightAndWhereMoreLie) {
  OwnRig rig;
  for (int i = 1; i <= 12; ++i) rig.write("t" + std::to_string(i) + ".trk", trackAt(2));
  rig.toOwnPage();
  const Rect up_arrow{500, 102, 30, 26}, down_arrow{500, 102 + 26 * 9, 30, 26};
  struct Case {
    std::vector<std::int16_t> keys;
    int yellow_row;  // the highlighted row of the ten shown
    int rows;        // rows with a name
    bool up, down;   // the arrows
  };
  const Case cases[] = {
      {{}, 0, 10, false, true},
      {{kDown, kDown, kDown}, 3, 10, false, true},
      {{kPageDown}, 0, 2, true, false},
      {{kDown}, 1, 2, true, false},
  };
  for (const Case& c : cases) {
    for (std::int16_t k : c.keys) rig.key(k);
    rig.run(10);
    const Surface& shown = rig.shown();
    SCOPED_TRACE(c.yellow_row);
    EXPECT_GT(countColour(shown, {0, 20, 640, 45}, kYellow), 0);  // the heading
    for (int k = 0; k < 10; ++k) {
      const int yellow = countColour(shown, listRow(k), kYellow);
      const int grey = countColour(shown, listRow(k), kGrey);
      EXPECT_EQ(yellow > 0, k == c.yellow_row) << "row " << k;
      EXPECT_EQ(yellow > 0 || grey > 0, k < c.rows) << "row " << k;
    }
    EXPECT_EQ(countColour(shown, up_arrow, kYellow) > 0, c.up);
    EXPECT_EQ(countColour(shown, down_arrow, kYellow) > 0, c.down);
  }
}

TEST(OwnLevels, OutsideNamesAreShownWithinThePicture) {
  OwnRig rig;
  rig.write(std::string(200, 'W') + ".trk", trackAt(2));
  rig.write("bell\a\x1b[2J.trk", trackAt(2));
  rig.toOwnPage();
  ASSERT_EQ(rig.menu().ownLevels().names().size(), 2u);
  const Surface& shown = rig.shown();
  // Nothing of the rows spills past the list's column toward the picture's edge.
  EXPECT_EQ(countColour(shown, {500, 102, 140, 52}, kYellow) +
                countColour(shown, {500, 102, 140, 52}, kGrey),
            0);
  EXPECT_GT(countColour(shown, listRow(0), kYellow), 0);
  EXPECT_GT(countColour(shown, listRow(1), kGrey), 0);
}

TEST(OwnLevels, AnEmptyFolderSaysSoAndAMissingHomeSaysWhy) {
  OwnRig rig;
  rig.toOwnPage();
  const OwnLevelsPage& page = rig.menu().ownLevels();
  EXPECT_TRUE(page.names().empty());
  EXPECT_EQ(page.problem(), "");
  EXPECT_GT(countColour(rig.shown(), {40, 102, 560, 260}, kGrey), 0);  // the note
  rig.key(kEnter);                                                     // nothing to play
  EXPECT_TRUE(rig.menu().isOpen());
  EXPECT_FALSE(rig.windows().hasGame());

  // A file where the folder should be: the page says why, and lists nothing.
  OwnRig blocked;
  blocked.data.write("deep-vein", "a file");
  blocked.toOwnPage();
  EXPECT_NE(blocked.menu().ownLevels().problem(), "");
  EXPECT_TRUE(blocked.menu().ownLevels().names().empty());
}

TEST(OwnLevels, EnterPlaysTheHighlightedTrackAndEscOrItsEndComesBack) {
  OwnRig rig;
  rig.write("a.trk", trackAt(3));
  rig.write("b.trk", trackAt(6));
  rig.dir.write("level1.trk", trackAt(1));
  rig.dir.write("level2.trk", trackAt(9));
  rig.dir.write("packverify", "0\r\n");  // below level 1: the game would record a level played
  rig.toOwnPage();
  Menu& m = rig.menu();
  GameWindow& g = rig.program.windows.game();
  for (const bool finish : {false, true}) {
    SCOPED_TRACE(finish);
    rig.key(kDown);  // b
    rig.key(kEnter);
    ASSERT_TRUE(g.isOpen());
    EXPECT_FALSE(m.isOpen());
    EXPECT_EQ(g.game().tracks, (std::vector<std::string>{rig.own_levels + "/b.trk"}));
    EXPECT_EQ(g.game().player.x, 6);
    // The hidden level keys find no other level here.
    rig.key(190);  // '.'
    EXPECT_EQ(g.game().player.x, 6);
    if (finish) {
      rig.key(kRight);  // onto the exit
      rig.run(850);
    } else {
      rig.key(kEscape);
    }
    EXPECT_FALSE(g.isOpen());
    ASSERT_TRUE(m.isOpen());
    EXPECT_EQ(m.MenuStep, Menu::kLevelScreen);  // not the victory page
    EXPECT_EQ(m.levelPage(), Menu::kOwnLevels);
    EXPECT_EQ(m.ownLevels().chosen(), "b.trk");
    rig.key(kUp);
  }
  EXPECT_EQ(rig.dir.read("packverify"), "0\r\n");  // no progress kept for own levels
  EXPECT_FALSE(fs::exists(rig.own_levels + "/packverify"));

  // The shipped levels play as before afterwards, from their folder.
  rig.dir.write("packverify", "1\r\n");
  rig.key(kEnter);
  rig.key(kEscape);  // the menu reads packverify again as it opens
  rig.key(kLeft);
  rig.key(kLeft);
  rig.key('1');
  ASSERT_TRUE(g.isOpen());
  EXPECT_EQ(g.game().tracks, (std::vector<std::string>{"level1.trk", "level2.trk"}));
  rig.key(kRight);
  rig.run(850);
  EXPECT_EQ(g.game().lvl_num, 2);
}

TEST(OwnLevels, ABrokenTrackShowsOneErrorDialogAndStaysOnThePage) {
  struct Case {
    const char* what;
    std::function<void(OwnRig&)> make;
  };
  const Case cases[] = {
      {"no markers", [](OwnRig& r) { r.write("bad.trk", "garbage\r\n"); }},
      {"cut short", [](OwnRig& r) { r.write("bad.trk", trackAt(2).substr(0, 60)); }},
      {"a link out",
       [](OwnRig& r) {
         r.write("bad.trk", trackAt(2));
         fs::remove(r.own_levels + "/bad.trk");
         fs::create_symlink(r.dir.file("level1.trk"), r.own_levels + "/bad.trk");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OwnRig rig;
    rig.write("good.trk", trackAt(4));
    c.make(rig);
    rig.toOwnPage();
    if (rig.menu().ownLevels().names().size() == 1) {
      // The link is not listed at all; remove the last doubt by asking for it anyway.
      EXPECT_STREQ(c.what, "a link out");
      rig.program.windows.playOwnLevel("bad.trk");
    } else {
      ASSERT_EQ(rig.menu().ownLevels().chosen(), "bad.trk");
      rig.key(kEnter);
    }
    EXPECT_EQ(rig.dialogs, 1);
    EXPECT_EQ(rig.program.windows.mistake().reports(), 1u);
    EXPECT_NE(rig.program.windows.mistake().rep().find("bad.trk"), std::string::npos);
    ASSERT_TRUE(rig.menu().isOpen());
    EXPECT_EQ(rig.menu().levelPage(), Menu::kOwnLevels);
    EXPECT_FALSE(rig.program.windows.hasGame() && rig.program.windows.game().isOpen());
    // The next track plays as usual.
    rig.program.windows.playOwnLevel("good.trk");
    ASSERT_TRUE(rig.program.windows.game().isOpen());
    EXPECT_EQ(rig.program.windows.game().game().player.x, 4);
    EXPECT_EQ(rig.dialogs, 1);
  }
}

}  // namespace
}  // namespace dv
