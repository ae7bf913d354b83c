// The main menu on the virtual clock: the entrance, the item screen and its keys, the pages,
// the level screen against packverify, starting a level, the way back from the game, the
// victory page, "Выход", and the music.

#include "shell/menu.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "endless_folder.hpp"
#include "shell_rig.hpp"
#include "support/silent_sound.hpp"

namespace dv {
namespace {

constexpr std::int16_t kEnter = 13, kEscape = 27, kUp = 38, kDown = 40;
constexpr std::uint32_t kYellow = 0xFFFF00, kGrey = 0xE2E2E2;

int countColour(const Surface& s, Rect r, std::uint32_t rgb) {
  int n = 0;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) n += (s.pixel(x, y) & 0xFFFFFF) == rgb;
  return n;
}

std::set<std::string> folderNames(const test::TempFolder& dir) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    names.insert(e.path().filename().string());
  return names;
}

// Which level rows the presented level screen shows yellow (opened), 1-based.
std::vector<int> yellowRows(const Surface& shown) {
  std::vector<int> rows;
  for (int k = 1; k <= 9; ++k) {
    const Rect row{132, 80 + 29 * (k - 1), 376, 29};
    const bool yellow = countColour(shown, row, kYellow) > 0;
    const bool grey = countColour(shown, row, kGrey) > 0;
    EXPECT_NE(yellow, grey) << "row " << k << " must be one colour";
    if (yellow) rows.push_back(k);
  }
  return rows;
}

TEST(Menu, TheEntranceFadesIn125TicksThenSlides60AndIgnoresEveryKey) {
  test::ShellRig rig;
  rig.dir.write("packverify", " 4 \r\n");
  rig.windows().showMenu(false);
  Menu& m = rig.menu();
  std::vector<int> steps;  // MenuStep after each tick
  rig.screen.watch = [&] { steps.push_back(m.MenuStep); };
  const std::int16_t keys[] = {kEnter, kDown, kUp, kEscape, 49, 50, 13, 32, 97};
  for (int t = 0; t < 185; ++t) {
    rig.key(keys[t % 9]);
    rig.run(10);
  }
  ASSERT_EQ(steps.size(), 185u);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), 0), 124);  // the 125th tick moves on
  EXPECT_EQ(std::count(steps.begin(), steps.end(), 1), 60);
  EXPECT_EQ(steps.back(), 2);
  EXPECT_EQ(m.menuFade(), 250);
  EXPECT_EQ(m.menuSlide(), 240);
  EXPECT_EQ(m.MenuSelected, Menu::kNewGameItem);
  EXPECT_FALSE(rig.windows().hasGame());
  EXPECT_EQ(rig.dir.read("packverify"), " 4 \r\n");
}

TEST(Menu, FadeInBlendsTheBackgroundOverTheFrameBefore) {
  const auto pal = test::picture("pct_pal");
  test::ShellRig rig;
  rig.windows().showMenu(false);
  rig.run(10);
  // One blend at level 2 over black: exactly s·2/255.
  for (const auto& [x, y] : {std::pair{320, 240}, {200, 150}, {0, 0}}) {
    const std::uint32_t s = pal->pixel(x, y) & 0xFF00, got = rig.shown().pixel(x, y) & 0xFF00;
    EXPECT_EQ(got >> 8, (s >> 8) * 2 / 255);
  }
  rig.run(125 * 10);
  // Step 1 copies the background: from then on it is the picture itself.
  EXPECT_EQ(rig.shown().pixel(320, 100) & 0xFFFFFF, pal->pixel(320, 100) & 0xFFFFFF);
}

// Step 1, tick by tick: the whole grey column of the strip (all four items, none
// highlighted) over the background, its top at 480 − 4·tick, cut off by the bottom edge;
// nothing else of the strip on screen.
TEST(Menu, TheSlideDrawsTheWholeGreyBlockFourPixelsHigherEachTick) {
  const auto pal = test::picture("pct_pal");
  const auto strip = test::picture("pct_txt0");
  test::ShellRig rig;
  rig.windows().showMenu(false);
  rig.run(125 * 10);  // the fade-in
  ASSERT_EQ(rig.menu().MenuStep, Menu::kSlideUp);
  int tick = 0;
  for (const int k : {1, 2, 29, 30, 59, 60}) {
    SCOPED_TRACE(k);
    rig.run(10 * (k - tick));
    tick = k;
    EXPECT_EQ(rig.menu().menuSlide(), 4 * k);
    const int top = 480 - 4 * k;
    int mismatches = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        std::uint32_t want = pal->pixel(x, y) & 0xFFFFFF;
        if (x >= 235 && x < 235 + 170 && y >= top && y < top + 116) {
          const std::uint32_t src = strip->pixel(x - 235, y - top) & 0xFFFFFF;
          if (src != 0xFF0000) want = src;
        }
        mismatches += (rig.shown().pixel(x, y) & 0xFFFFFF) != want;
      }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(rig.menu().MenuStep, k < 60 ? Menu::kSlideUp : Menu::kItems);
  }
}

// Once read, LevelStatus stays when packverify later cannot be used: the menu opened again
// (back from a level) keeps the rows it had, and does not replace the file.
TEST(Menu, LevelStatusKeepsItsValueWhenPackverifyLaterCannotBeUsed) {
  struct Case {
    const char* what;
    std::function<void(const test::TempFolder&)> spoil;
    const char* left;  // what packverify holds afterwards; nullptr: a folder
  };
  const std::vector<Case> cases = {
      {"not a number", [](const test::TempFolder& d) { d.write("packverify", "три\r\n"); },
       "три\r\n"},
      {"an empty first line", [](const test::TempFolder& d) { d.write("packverify", "\r\n7\r\n"); },
       "\r\n7\r\n"},
      {"an empty file", [](const test::TempFolder& d) { d.write("packverify", ""); }, ""},
      {"a number and more", [](const test::TempFolder& d) { d.write("packverify", "5 6\r\n"); },
       "5 6\r\n"},
      {"beyond 16 bits", [](const test::TempFolder& d) { d.write("packverify", "40000\r\n"); },
       "40000\r\n"},
      {"unreadable (a folder)",
       [](const test::TempFolder& d) {
         std::filesystem::remove(d.file("packverify"));
         std::filesystem::create_directory(d.file("packverify"));
       },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ShellRig rig;
    rig.dir.write("packverify", " 3 \r\n");
    rig.menuAtItems();
    Menu& m = rig.menu();
    ASSERT_EQ(m.LevelStatus, 3);
    rig.key(kEnter);  // the level screen
    rig.key('1');
    ASSERT_TRUE(rig.windows().game().isOpen());
    c.spoil(rig.dir);  // while the level plays
    rig.key(kEscape);  // back to the menu, which reads packverify again
    ASSERT_TRUE(m.isOpen());
    rig.run(10);
    EXPECT_EQ(m.LevelStatus, 3);
    EXPECT_EQ(yellowRows(rig.shown()), (std::vector<int>{1, 2, 3}));
    if (c.left) {
      EXPECT_EQ(rig.dir.read("packverify"), c.left);
    } else {
      EXPECT_TRUE(std::filesystem::is_directory(rig.dir.file("packverify")));
    }
  }
}

// The item screen: each row exactly the strip's row over the background, at y = 240 + 29 r,
// the highlighted column for the selected row.
void expectItems(const test::ShellRig& rig, int selected) {
  static const auto pal = test::picture("pct_pal");
  static const auto strip = test::picture("pct_txt0");
  int mismatches = 0;
  for (int r = 0; r < 4; ++r) {
    const int c = r == selected ? 170 : 0;
    for (int y = 0; y < 29; ++y)
      for (int x = 0; x < 170; ++x) {
        const std::uint32_t src = strip->pixel(c + x, 29 * r + y) & 0xFFFFFF;
        const int sx = 235 + x, sy = 240 + 29 * r + y;
        const std::uint32_t want = src == 0xFF0000 ? pal->pixel(sx, sy) & 0xFFFFFF : src;
        mismatches += (rig.shown().pixel(sx, sy) & 0xFFFFFF) != want;
      }
  }
  EXPECT_EQ(mismatches, 0) << "selected " << selected;
  // Nothing of the items above their final place.
  EXPECT_EQ(countColour(rig.shown(), {235, 200, 170, 40}, kGrey), 0);
}

TEST(Menu, ItemRowsStandAt240And269And298And327AndUpDownStopAtTheEnds) {
  test::ShellRig rig;
  rig.menuAtItems();
  Menu& m = rig.menu();
  rig.run(10);
  expectItems(rig, 0);
  struct Step {
    std::int16_t key;
    int selected;
  };
  const Step script[] = {{kUp, 0}, {kDown, 1},   {kDown, 2}, {kDown, 3}, {kDown, 3}, {kDown, 3},
                         {kUp, 2}, {kEscape, 2}, {100, 2},   {kUp, 1},   {kUp, 0}};
  for (const Step& s : script) {
    rig.key(s.key);
    rig.run(10);
    EXPECT_EQ(m.MenuSelected, s.selected) << "key " << s.key;
    EXPECT_EQ(m.MenuStep, Menu::kItems);
    expectItems(rig, s.selected);
  }
}

TEST(Menu, AStillScreenSleepsUntilAKeyAndTheKeysTickKeepsTheRhythm) {
  test::ShellRig rig;
  rig.menuAtItems();
  Menu& m = rig.menu();
  rig.run(10);
  expectItems(rig, 0);
  int presents = 0;
  rig.screen.watch = [&] { ++presents; };
  rig.run(5000);
  EXPECT_EQ(presents, 0) << "a still screen presents nothing";
  EXPECT_GT(m.tmr()->due(), rig.clock.now() + 60'000) << "and the timer sleeps";
  const std::uint64_t phase = m.tmr()->due() % 10;
  for (const std::uint64_t wait : {3, 7, 10, 1234}) {
    rig.run(wait);
    rig.key(kDown);
    // The key's tick is the next one of the 10 ms rhythm.
    EXPECT_GT(m.tmr()->due(), rig.clock.now());
    EXPECT_LE(m.tmr()->due(), rig.clock.now() + 10);
    EXPECT_EQ(m.tmr()->due() % 10, phase);
    rig.run(10);
    EXPECT_EQ(presents, 1) << "the new highlight, drawn once";
    EXPECT_GT(m.tmr()->due(), rig.clock.now() + 60'000) << "asleep again";
    presents = 0;
    rig.key(kUp);
    rig.run(10);
    expectItems(rig, 0);
    presents = 0;
  }
}

TEST(Menu, EnterOpensEachItemsScreenAndOnlyEnterLeavesAPage) {
  struct Case {
    int item;
    std::int16_t step;
    const char* page;
  };
  for (const Case c : {Case{0, 5, "pct_txt2"}, Case{1, 4, "pct_txt4"}, Case{2, 3, "pct_txt3"}}) {
    SCOPED_TRACE(c.item);
    test::ShellRig rig;
    rig.menuAtItems();
    Menu& m = rig.menu();
    for (int i = 0; i < c.item; ++i) rig.key(kDown);
    rig.key(kEnter);
    EXPECT_EQ(m.MenuStep, c.step);
    rig.run(10);
    // The page over the background, pixel for pixel wherever the page is not clear.
    const auto page = test::picture(c.page);
    int drawn = 0, wrong = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        const std::uint32_t p = page->pixel(x, y) & 0xFFFFFF;
        if (p == 0xFF0000) continue;
        ++drawn;
        wrong += (rig.shown().pixel(x, y) & 0xFFFFFF) != p;
      }
    EXPECT_GT(drawn, 1000);
    EXPECT_EQ(wrong, 0);
    // Esc does nothing on the help and about pages; on the level screen Enter does nothing.
    const std::int16_t inert = c.step == 5 ? kEnter : kEscape;
    for (std::int16_t k : {inert, kUp, kDown, std::int16_t(32)}) rig.key(k);
    EXPECT_EQ(m.MenuStep, c.step);
    rig.key(c.step == 5 ? kEscape : kEnter);
    EXPECT_EQ(m.MenuStep, Menu::kItems);
    EXPECT_EQ(m.MenuSelected, c.item);
  }
}

// packverify as found → rows shown yellow, LevelStatus, and the digits that start a level.
// The menu is opened as the game's Esc opens it, on the level screen.
TEST(Menu, TheLevelScreenFollowsTheFirstLineOfPackverify) {
  struct Case {
    const char* what;
    const char* content;  // nullptr: no file
    int status;
  };
  const Case cases[] = {
      {"missing", nullptr, 1},
      {"three", "3\r\n", 3},
      {"blanks", "\t 5  \r\n9\r\n", 5},
      {"the game's line", " 7 \r\n", 7},
      {"nine", "9", 9},
      {"more than nine", "12\r\n", 12},
      {"zero", "0\r\n", 0},
      {"negative", "-4\r\n", -4},
      {"garbage", "abc\r\n", 0},
      {"a fraction", "2.5\r\n", 0},
      {"empty", "", 0},
      {"beyond 16 bits", "40000\r\n", 0},
      {"second line only", "\r\n3\r\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ShellRig rig;
    for (int k = 2; k <= 9; ++k)
      rig.dir.write("level" + std::to_string(k) + ".trk",
                    test::Track().character(k, 14, '1').bytes());
    if (c.content) rig.dir.write("packverify", c.content);
    Menu& m = rig.menu();
    m.MenuStep = Menu::kLevelScreen;
    rig.windows().showMenu(false);
    EXPECT_EQ(m.LevelStatus, c.status);
    if (!c.content) {
      EXPECT_EQ(rig.dir.read("packverify"), "1\r\n");
    }
    rig.run(10);
    std::vector<int> want;
    for (int k = 1; k <= std::min(9, c.status); ++k) want.push_back(k);
    EXPECT_EQ(yellowRows(rig.shown()), want);
    for (int digit = 1; digit <= 9; ++digit) {
      rig.key(static_cast<std::int16_t>(48 + digit));
      const bool starts = digit <= c.status;
      EXPECT_EQ(rig.windows().hasGame() && rig.program.windows.game().isOpen(), starts)
          << "digit " << digit;
      EXPECT_EQ(m.isOpen(), !starts);
      EXPECT_EQ(m.MenuStep, Menu::kLevelScreen);
      if (starts) {
        EXPECT_EQ(rig.program.windows.game().game().lvl_num, digit);
        rig.key(kEscape);  // back to the level screen
        ASSERT_TRUE(m.isOpen());
      }
    }
  }
}

TEST(Menu, KeypadDigitsStartNothing) {
  test::ShellRig rig;
  rig.dir.write("packverify", "9\r\n");
  rig.menuAtItems();
  rig.key(kEnter);
  for (std::int16_t k = 96; k <= 105; ++k) rig.key(k);
  rig.key(48);  // the main row's 0
  EXPECT_TRUE(rig.menu().isOpen());
  EXPECT_FALSE(rig.windows().hasGame());
}

TEST(Menu, StartingALevelSetsLvlClosesTheMenuStopsTheMusicAndOpensTheGame) {
  test::ShellRig rig;
  rig.dir.write("level2.trk", test::Track().character(3, 14, '1').bytes());
  rig.dir.write("packverify", "2\r\n");
  rig.menuAtItems();
  rig.key(kEnter);
  rig.sound.calls.clear();
  rig.key(50);
  EXPECT_FALSE(rig.menu().isOpen());
  EXPECT_EQ(rig.menu().tmr(), nullptr);
  EXPECT_EQ(rig.menu().MenuStep, Menu::kLevelScreen);
  GameWindow& g = rig.program.windows.game();
  EXPECT_TRUE(g.isOpen());
  EXPECT_EQ(g.game().lvl_num, 2);
  EXPECT_EQ(g.game().player.x, 3);
  // StopSnd1 before the game's own music starts.
  ASSERT_GE(rig.sound.calls.size(), 3u);
  EXPECT_EQ(rig.sound.calls[0], "stop");
  EXPECT_EQ(rig.sound.calls[1], "load music.mid");
  EXPECT_EQ(rig.program.loop.keyTarget(), &g);
}

TEST(Menu, EscFromALevelBringsBackTheLevelScreenAtOnceRecolouredFromTheFile) {
  test::ShellRig rig;
  rig.menuAtItems();
  rig.key(kEnter);
  rig.key(49);
  rig.run(1000);
  ASSERT_TRUE(rig.program.windows.game().isOpen());
  rig.dir.write("packverify", "3\r\n");  // as if further levels had been reached
  rig.sound.calls.clear();
  const int presents = rig.screen.presentCount();
  rig.key(kEscape);
  Menu& m = rig.menu();
  EXPECT_TRUE(m.isOpen());
  EXPECT_FALSE(rig.program.windows.game().isOpen());
  EXPECT_EQ(rig.sound.calls, (std::vector<std::string>{"stop", "load menu.mid", "play"}));
  rig.run(10);
  // The very next frame is the level screen: no fade, no slide.
  EXPECT_EQ(rig.screen.presentCount(), presents + 1);
  EXPECT_EQ(m.MenuStep, Menu::kLevelScreen);
  EXPECT_EQ(m.menuFade(), 250);
  EXPECT_EQ(m.menuSlide(), 240);
  EXPECT_EQ(yellowRows(rig.shown()), (std::vector<int>{1, 2, 3}));
  EXPECT_GT(countColour(rig.shown(), {0, 0, 640, 80}, kYellow), 0);  // the heading
}

TEST(Menu, AfterTheLastLevelTheVictoryPageThenEnterShowsTheItemsOnNewGame) {
  test::ShellRig rig;
  rig.dir.write("level1.trk", test::Track().character(1, 14, '1').object(2, 14, '5').bytes());
  rig.menuAtItems();
  rig.key(kEnter);
  rig.key(49);
  rig.key(39);  // Right onto the exit, nothing to collect: the last track is done
  rig.run(850);
  Menu& m = rig.menu();
  ASSERT_TRUE(m.isOpen());
  EXPECT_FALSE(rig.program.windows.game().isOpen());
  EXPECT_EQ(m.MenuStep, Menu::kVictoryPage);
  rig.run(10);
  const auto victory = test::picture("pct_txt5");
  int wrong = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const std::uint32_t p = victory->pixel(x, y) & 0xFFFFFF;
      if (p != 0xFF0000) wrong += (rig.shown().pixel(x, y) & 0xFFFFFF) != p;
    }
  EXPECT_EQ(wrong, 0);
  rig.key(kEscape);
  EXPECT_EQ(m.MenuStep, Menu::kVictoryPage);
  rig.key(kEnter);
  EXPECT_EQ(m.MenuStep, Menu::kItems);
  EXPECT_EQ(m.MenuSelected, Menu::kNewGameItem);
  rig.run(10);
  expectItems(rig, 0);
}

// A folder of eighteen tracks, two mines: on level k the player stands at column k % 13 + 1
// of the bottom row with the exit to its right, so Right completes it.
void writeTwoMines(test::ShellRig& rig) {
  for (int k = 1; k <= 18; ++k) {
    const int x = k % 13 + 1;
    rig.dir.write("level" + std::to_string(k) + ".trk",
                  test::Track().character(x, 14, '1').object(x + 1, 14, '5').bytes());
  }
}

std::vector<std::uint32_t> pixelsOf(const Surface& s) {
  std::vector<std::uint32_t> out;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) out.push_back(s.pixel(x, y) & 0xFFFFFF);
  return out;
}

// How many pixels of the presented screen differ from `picture` where it is not clear.
int offPicture(const Surface& shown, const char* picture) {
  const auto p = test::picture(picture);
  int wrong = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const std::uint32_t c = p->pixel(x, y) & 0xFFFFFF;
      if (c != 0xFF0000) wrong += (shown.pixel(x, y) & 0xFFFFFF) != c;
    }
  return wrong;
}

TEST(Menu, TheLevelScreensPageKeysSwitchBetweenItsPagesAndKeepTheFirstPageAsItWas) {
  test::ShellRig rig;
  writeTwoMines(rig);
  rig.dir.write("packverify", "12\r\n");
  rig.menuAtItems();
  rig.key(kEnter);
  rig.run(10);
  Menu& m = rig.menu();
  const std::vector<std::uint32_t> first = pixelsOf(rig.shown());
  EXPECT_EQ(yellowRows(rig.shown()), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  struct Case {
    std::int16_t key;
    std::int16_t page;  // the page shown afterwards
  };
  // Right and Page Down go on to the own levels, Left and Page Up back (Page Up there moves
  // through its tens first: with none before, it goes back too).
  const Case cases[] = {{39, Menu::kSecondMine}, {39, Menu::kOwnLevels}, {39, Menu::kOwnLevels},
                        {37, Menu::kSecondMine}, {37, Menu::kFirstMine}, {37, Menu::kFirstMine},
                        {34, Menu::kSecondMine}, {34, Menu::kOwnLevels}, {33, Menu::kSecondMine},
                        {33, Menu::kFirstMine},  {34, Menu::kSecondMine}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    rig.key(c.key);
    rig.run(10);
    EXPECT_EQ(m.MenuStep, Menu::kLevelScreen);
    EXPECT_EQ(m.levelPage(), c.page);
    if (c.page == Menu::kFirstMine) {
      // Pixel for pixel the page it always was.
      EXPECT_TRUE(pixelsOf(rig.shown()) == first);
    } else if (c.page == Menu::kOwnLevels) {
      EXPECT_GT(offPicture(rig.shown(), "pct_txt7"), 0);
    } else {
      EXPECT_EQ(offPicture(rig.shown(), "pct_txt7"), 0);                // the second page's frame
      EXPECT_EQ(yellowRows(rig.shown()), (std::vector<int>{1, 2, 3}));  // levels 10..12
    }
  }
}

TEST(Menu, TheSecondPagesDigitsStartLevels10To18AsFarAsPackverifyAllows) {
  test::ShellRig rig;
  writeTwoMines(rig);
  rig.dir.write("packverify", "12\r\n");
  rig.menuAtItems();
  rig.key(kEnter);
  rig.key(39);  // the second mine
  Menu& m = rig.menu();
  for (std::int16_t digit = 4; digit <= 9; ++digit) {  // levels 13..18, not yet reached
    rig.key(static_cast<std::int16_t>(48 + digit));
    EXPECT_TRUE(m.isOpen()) << "digit " << digit;
  }
  rig.key(49);  // 1: level 10
  ASSERT_FALSE(m.isOpen());
  GameWindow& g = rig.program.windows.game();
  ASSERT_TRUE(g.isOpen());
  EXPECT_EQ(g.game().lvl_num, 10);
  EXPECT_EQ(g.game().player.x, 10 % 13 + 1);
  // Esc comes back to the page the level was started from.
  rig.key(kEscape);
  ASSERT_TRUE(m.isOpen());
  EXPECT_EQ(m.MenuStep, Menu::kLevelScreen);
  EXPECT_EQ(m.levelPage(), Menu::kSecondMine);
  rig.key(51);  // 3: level 12
  ASSERT_TRUE(g.isOpen());
  EXPECT_EQ(g.game().lvl_num, 12);
}

TEST(Menu, APadsConfirmStartsTheFurthestLevelReachedOnThePageShown) {
  struct Case {
    const char* progress;
    std::int16_t first_page, second_page;  // the key A gives; Enter: none reached there
  };
  const Case cases[] = {{"12\r\n", '9', '3'}, {"18\r\n", '9', '9'}, {"5\r\n", '5', kEnter}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress);
    test::ShellRig rig;
    writeTwoMines(rig);
    rig.dir.write("packverify", c.progress);
    rig.menuAtItems();
    rig.key(kEnter);
    EXPECT_EQ(rig.windows().padContext().confirm, c.first_page);
    rig.key(34);  // Page Down
    EXPECT_EQ(rig.windows().padContext().confirm, c.second_page);
    rig.key(33);  // Page Up
    EXPECT_EQ(rig.windows().padContext().confirm, c.first_page);
  }
}

TEST(Menu, AfterLevel9TheGameGoesOnToLevel10AndAfterTheEighteenthToTheVictoryPage) {
  test::ShellRig rig;
  writeTwoMines(rig);
  rig.dir.write("packverify", "9\r\n");
  rig.menuAtItems();
  rig.key(kEnter);
  rig.key(57);  // level 9
  GameWindow& g = rig.program.windows.game();
  ASSERT_TRUE(g.isOpen());
  for (int level = 9; level <= 18; ++level) {
    SCOPED_TRACE(level);
    ASSERT_TRUE(g.isOpen());
    EXPECT_EQ(g.game().lvl_num, level);
    EXPECT_EQ(g.game().player.x, level % 13 + 1);  // the track named by its number
    // packverify holds the highest level loaded, a number above 9 as one decimal line.
    EXPECT_EQ(rig.dir.read("packverify"),
              level == 9 ? "9\r\n" : " " + std::to_string(level) + " \r\n");
    rig.key(39);  // Right onto the exit
    rig.run(850);
  }
  Menu& m = rig.menu();
  EXPECT_FALSE(g.isOpen());
  ASSERT_TRUE(m.isOpen());
  EXPECT_EQ(m.MenuStep, Menu::kVictoryPage);
  EXPECT_EQ(m.LevelStatus, 18);
}

TEST(Menu, ExitRestoresTheDisplayEndsAtOnceAndWritesNothing) {
  test::ShellRig rig;
  rig.program.start.main();
  rig.splash().SkipScene = -1;
  rig.run(2000 + 400 * 15);
  ASSERT_TRUE(rig.menu().isOpen());
  rig.run(2000);
  ASSERT_EQ(rig.menu().MenuStep, Menu::kItems);
  const auto files = folderNames(rig.dir);
  const std::string progress = rig.dir.read("packverify");
  for (int i = 0; i < 3; ++i) rig.key(kDown);
  rig.key(kEnter);
  EXPECT_EQ(rig.ends, 1);
  EXPECT_EQ(rig.display.calls(), (std::vector<std::string>{"desktop", "modes", "set 640x480",
                                                           "modes", "set 1920x1080"}));
  const int presents = rig.screen.presentCount();
  rig.run(100);
  EXPECT_EQ(rig.screen.presentCount(), presents);
  EXPECT_EQ(folderNames(rig.dir), files);
  EXPECT_EQ(rig.dir.read("packverify"), progress);
}

TEST(Menu, WithoutMenuMidItRunsSilentlyAndShowsNoDialog) {
  test::ShellRig rig;
  std::filesystem::remove(rig.dir.file("menu.mid"));
  rig.menuAtItems();
  EXPECT_EQ(rig.sound.calls, (std::vector<std::string>{"load menu.mid", "play"}));
  EXPECT_EQ(rig.menu().MenuStep, Menu::kItems);
  EXPECT_EQ(rig.menu().LevelStatus, 1);  // the statements after the failed one ran
  EXPECT_EQ(rig.dialogs, 0);
  EXPECT_FALSE(rig.dir.exists("errors.log"));
}

TEST(Menu, APackverifyThatCannotBeReadLeavesLevelStatusAndIsNotReplaced) {
  test::ShellRig rig;
  std::filesystem::create_directory(rig.dir.file("packverify"));
  rig.menuAtItems();
  EXPECT_EQ(rig.menu().LevelStatus, 0);
  EXPECT_TRUE(std::filesystem::is_directory(rig.dir.file("packverify")));
  EXPECT_EQ(rig.menu().MenuStep, Menu::kItems);
  EXPECT_EQ(rig.dialogs, 0);
}

// Opening the menu reads packverify as the game's progress check does: existence by opening,
// then the first line through the streamed reader. A file that never ends shows any whole read.
TEST(Menu, OpeningTakesOnlyTheFirstLineOfPackverify) {
  struct NoWayOn : HandOver {
    void showMenu(bool) override {}
    void setGameLvl(const std::string&) override {}
    void openGame() override {}
    void ProgramExit() override {}
  };
  struct Case {
    const char* what;
    const char* head;  // nullptr: no packverify until the menu writes one
    int status;
    const char* written;  // what the menu wrote, nullptr for nothing
  };
  const Case cases[] = {
      {"a number, then endless lines", " 7 \r\nmore lines", 7, nullptr},
      {"an endless first line", "  12", 0, nullptr},  // then "junk junk ...": not a number
      {"missing", nullptr, 1, "1\r\n"},
  };
  SdlSession sdl;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VirtualClock clock;
    QueueEventSource events;
    EventLoop loop{clock, events};
    SurfacePresenter screen{640, 480};
    testing::EndlessFolder folder;
    folder.progress_head = c.head ? c.head : "";
    folder.progress_missing = c.head == nullptr;
    SilentSound sound;
    NoWayOn way_on;
    Menu menu{loop, {screen, folder, sound, way_on}};
    menu.open();
    EXPECT_EQ(menu.LevelStatus, c.status);
    EXPECT_EQ(folder.writes, c.written ? 1 : 0);
    if (c.written) {
      EXPECT_EQ(folder.get("packverify"), c.written);
    }
    EXPECT_LT(folder.handed_out, 1u << 20);
  }
}

}  // namespace
}  // namespace dv
