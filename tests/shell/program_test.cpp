// The whole program headless: start-up opens the intro, the windows hand over to each other
// through their one owner, the display is switched once each way, and every way out goes
// through ProgramExit.

#include "shell/program.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "play/key_codes.hpp"
#include "shell_rig.hpp"
#include "support/recording_screen_modes.hpp"

namespace dv {
namespace {

constexpr std::int16_t kEnter = 13, kSpace = 32;

const std::vector<std::string> kStartCalls = {"desktop", "modes", "set 640x480"};

std::vector<std::string> startThenExit() {
  std::vector<std::string> v = kStartCalls;
  v.insert(v.end(), {"modes", "set 1920x1080"});
  return v;
}

// From start-up through a shortened intro and the menu's entrance to the item screen.
void toItems(test::ShellRig& rig) {
  rig.program.start.main();
  rig.run(100);
  rig.key(kSpace);
  rig.run(2000 + 381 * 15);
  ASSERT_TRUE(rig.menu().isOpen());
  rig.run(185 * 10);
  ASSERT_EQ(rig.menu().MenuStep, Menu::kItems);
}

TEST(Program, StartRecordsTheDesktopSwitchesTo640x480AndOpensTheIntroOnly) {
  test::ShellRig rig;
  rig.program.start.main();
  EXPECT_EQ(rig.display.calls(), kStartCalls);
  EXPECT_EQ(rig.program.api.savedScreenWidth, 1920.0f);
  EXPECT_EQ(rig.program.api.savedScreenHeight, 1080.0f);
  EXPECT_TRUE(rig.splash().isOpen());
  EXPECT_EQ(rig.program.loop.keyTarget(), &rig.splash());
  EXPECT_FALSE(rig.windows().hasMenu());
  EXPECT_FALSE(rig.windows().hasGame());
  EXPECT_TRUE(rig.sound.calls.empty());  // the intro is silent
  // ... and its silence is for the menu's piece and then the levels' to get ready.
  EXPECT_EQ(rig.sound.ahead,
            (std::vector<std::string>{rig.dir.file("menu.mid"), rig.dir.file("music.mid")}));
}

// Start → intro → menu → level 1 → Esc → level screen → level 1 again → the last level done
// → victory → items → "Выход": one switch each way, and every window where it should be.
TEST(Program, AWholeRunFromTheIntroToExit) {
  test::ShellRig rig;
  rig.dir.write("level1.trk", test::Track().character(1, 14, '1').object(2, 14, '5').bytes());
  toItems(rig);
  Menu& menu = rig.menu();
  rig.key(kEnter);  // "Новая игра"
  rig.run(20);
  rig.key('1');
  GameWindow& game = rig.program.windows.game();
  ASSERT_TRUE(game.isOpen());
  rig.run(250);
  rig.key(kKeyEscape);
  EXPECT_TRUE(menu.isOpen());
  EXPECT_EQ(menu.MenuStep, Menu::kLevelScreen);
  rig.run(30);
  rig.key('1');
  ASSERT_TRUE(game.isOpen());
  EXPECT_EQ(game.game().lvl_num, 1);
  rig.key(kKeyRight);
  rig.run(850);  // onto the exit: the last (only) track is done
  EXPECT_FALSE(game.isOpen());
  ASSERT_TRUE(menu.isOpen());
  EXPECT_EQ(menu.MenuStep, Menu::kVictoryPage);
  rig.run(30);
  rig.key(kEnter);
  EXPECT_EQ(menu.MenuStep, Menu::kItems);
  EXPECT_EQ(rig.display.calls(), kStartCalls);
  EXPECT_EQ(rig.ends, 0);
  for (int i = 0; i < 3; ++i) rig.key(kKeyDown);
  rig.key(kEnter);
  EXPECT_EQ(rig.ends, 1);
  EXPECT_EQ(rig.display.calls(), startThenExit());
  EXPECT_EQ(rig.dialogs, 0);
}

// The menu's progress follows the game: a level reached in play is opened on the level screen.
TEST(Program, LevelsReachedInPlayOpenOnTheLevelScreen) {
  test::ShellRig rig;
  rig.dir.write("level2.trk", test::Track().character(2, 14, '1').bytes());
  rig.dir.write("level3.trk", test::Track().character(3, 14, '1').bytes());
  toItems(rig);
  rig.key(kEnter);
  rig.key('1');
  rig.key(kKeyPeriod);  // the hidden next-level key, twice
  rig.key(kKeyPeriod);
  EXPECT_EQ(rig.program.windows.game().game().lvl_num, 3);
  rig.key(kKeyEscape);
  EXPECT_EQ(rig.menu().LevelStatus, 3);
  rig.key('3');
  EXPECT_TRUE(rig.program.windows.game().isOpen());
  EXPECT_EQ(rig.program.windows.game().game().lvl_num, 3);
}

TEST(Program, WaysOutGoThroughProgramExit) {
  struct Case {
    const char* what;
    std::function<void(test::ShellRig&)> act;
  };
  const std::vector<Case> cases = {
      {"a quit request during the intro",
       [](test::ShellRig& r) {
         r.program.start.main();
         r.run(3000);
         InputEvent e;
         e.kind = InputEvent::Kind::QuitRequest;
         r.program.loop.deliver(e);
       }},
      {"the menu's Выход",
       [](test::ShellRig& r) {
         toItems(r);
         for (int i = 0; i < 3; ++i) r.key(kKeyDown);
         r.key(kEnter);
       }},
      {"the error dialog's Exit when a level fails to load",
       [](test::ShellRig& r) {
         r.dir.write("level1.trk", "not a track");
         r.program.loop.setModalScript(
             [&r](Window&) { r.program.windows.mistake().endik_Click(); });
         toItems(r);
         r.key(kEnter);
         r.key('1');
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ShellRig rig;
    c.act(rig);
    EXPECT_EQ(rig.ends, 1);
    EXPECT_EQ(rig.display.calls(), startThenExit());
  }
}

TEST(Program, ADesktopOf640x480IsSetAgainAtExit) {
  test::ShellRig rig;
  RecordingScreenModes small({640, 480}, {{640, 480}});
  ModeSwitch small_switch(small, false);
  int ends = 0;
  EventLoop loop{rig.clock, rig.events};
  Program p{{.loop = loop,
             .screen = rig.screen,
             .display = small_switch,
             .music = rig.sound,
             .effects = rig.sound,
             .folder = rig.dir.path(),
             .end_process = [&] { ++ends; },
             .now = test::fixedTime}};
  p.start.main();
  p.start.ProgramExit();
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(small.calls(),
            (std::vector<std::string>{"desktop", "modes", "set 640x480", "modes", "set 640x480"}));
}

// A copy that cannot write anywhere keeps packverify and errors.log in memory: level 1
// opens on the level screen, a level reached in play opens too, a failure's report is kept,
// and none of it reaches the disk.
TEST(Program, WithItsWritesInMemoryProgressAndReportsWorkForTheRunAndNothingIsWritten) {
  test::ShellRig rig;
  rig.dir.write("level1.trk", test::Track().character(1, 14, '1').object(2, 14, '5').bytes());
  rig.dir.write("level2.trk", test::Track().character(2, 14, '1').bytes());
  rig.dir.write("level3.trk", "not a track");
  EventLoop loop{rig.clock, rig.events};
  Program p{{.loop = loop,
             .screen = rig.screen,
             .display = rig.mode_switch,
             .music = rig.sound,
             .effects = rig.sound,
             .folder = rig.dir.path(),
             .writes_in_memory = true,
             .end_process = [&] { loop.quit(); },
             .now = test::fixedTime}};
  int dialogs = 0;
  loop.setModalScript([&](Window& w) {
    ++dialogs;
    w.close();
  });
  p.windows.showMenu(false);
  loop.runFor(185 * 10);
  Menu& menu = p.windows.menu();
  ASSERT_EQ(menu.MenuStep, Menu::kItems);
  EXPECT_EQ(menu.LevelStatus, 1);
  menu.Form_KeyDown(13, 0);  // "Новая игра"
  menu.Form_KeyDown('1', 0);
  GameWindow& game = p.windows.game();
  ASSERT_TRUE(game.isOpen());
  game.Form_KeyDown(kKeyRight, 0);
  loop.runFor(850);  // onto the exit: level 2 is loaded, and reached
  EXPECT_EQ(game.game().lvl_num, 2);
  game.Form_KeyDown(kKeyEscape, 0);
  ASSERT_TRUE(menu.isOpen());
  EXPECT_EQ(menu.LevelStatus, 2);
  menu.Form_KeyDown('2', 0);
  ASSERT_TRUE(game.isOpen());
  game.Form_KeyDown(kKeyPeriod, 0);  // on to level 3, which fails to load
  EXPECT_EQ(dialogs, 1);

  const std::string log = p.memory_folder->readFile(rig.dir.file("errors.log"));
  EXPECT_NE(log.find("Error In [game]"), std::string::npos) << log;
  EXPECT_EQ(log.back(), '\n');
  EXPECT_EQ(p.memory_folder->readFile(rig.dir.file("packverify")), " 3 \r\n");
  EXPECT_FALSE(rig.dir.exists("packverify"));
  EXPECT_FALSE(rig.dir.exists("errors.log"));
  for (const auto& e : std::filesystem::directory_iterator(rig.dir.path()))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

// A notice for the user stands in its own dialog before the intro, with the display not yet
// switched on screen; the intro follows when it is closed, and a request to end meanwhile
// (a termination signal) leaves through ProgramExit without any intro.
TEST(Program, ANoticeIsShownBeforeTheIntroAndAQuitRequestDuringItEndsTheProgram) {
  struct Case {
    const char* what;
    bool quit;
  };
  for (const Case c : {Case{"closed with Enter", false}, Case{"a quit request", true}}) {
    SCOPED_TRACE(c.what);
    test::ShellRig rig;
    EventLoop loop{rig.clock, rig.events};
    int ends = 0;
    Program p{{.loop = loop,
               .screen = rig.screen,
               .display = rig.mode_switch,
               .music = rig.sound,
               .effects = rig.sound,
               .folder = rig.dir.path(),
               .notice = "Папка только для чтения.",
               .end_process =
                   [&] {
                     ++ends;
                     loop.quit();
                   },
               .now = test::fixedTime}};
    std::vector<std::string> seen;
    loop.setModalScript([&](Window& w) {
      seen.push_back(w.name());
      EXPECT_EQ(p.windows.notice().text(), "Папка только для чтения.");
      EXPECT_FALSE(p.windows.hasSplash());
      InputEvent e;
      e.kind = c.quit ? InputEvent::Kind::QuitRequest : InputEvent::Kind::KeyDown;
      e.key_code = kEnter;
      loop.deliver(e);
      if (c.quit) w.close();  // a quitting loop leaves the modal show as it is
    });
    p.start.main();
    EXPECT_EQ(seen, std::vector<std::string>{"notice"});
    EXPECT_FALSE(p.windows.notice().isOpen());
    EXPECT_EQ(ends, c.quit ? 1 : 0);
    EXPECT_EQ(p.windows.hasSplash() && p.windows.splash().isOpen(), !c.quit);
    if (c.quit) {
      EXPECT_EQ(rig.display.calls(), startThenExit());
    }
  }
}

// Each window object is made once, on first use, and keeps its fields across closings.
TEST(Program, WindowObjectsAreMadeOnFirstUseAndOutliveTheirWindows) {
  test::ShellRig rig;
  EXPECT_FALSE(rig.windows().hasSplash());
  Menu* first = &rig.menu();
  rig.menuAtItems();
  rig.menu().MenuSelected = Menu::kAboutItem;
  rig.menu().close();
  rig.windows().showMenu(false);
  EXPECT_EQ(&rig.menu(), first);
  EXPECT_EQ(rig.menu().MenuSelected, Menu::kAboutItem);
  EXPECT_EQ(rig.menu().menuFade(), 250);
  EXPECT_FALSE(rig.windows().hasGame());
}

}  // namespace
}  // namespace dv
