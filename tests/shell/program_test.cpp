// The whole program headless: start-up, the display switched once each way, and every way
// out through ProgramExit.

#include "shell/program.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_rig.hpp"
#include "platform/display_service.hpp"
#include "play/key_codes.hpp"

namespace dv {
namespace {

struct ProgramRig {
  SdlSession sdl;
  VirtualClock clock;
  QueueEventSource events;
  SurfacePresenter screen{640, 480};
  RecordingDisplayService display;
  SilentSound sound;
  test::TempFolder dir;
  int ends = 0;
  // Ending the process stops the loop: no handler runs after it.
  Program program{{clock, events, screen, display, sound, dir.path(),
                   [this] {
                     ++ends;
                     program.loop.quit();
                   },
                   test::fixedTime}};

  explicit ProgramRig(Size desktop = {1920, 1080})
      : display(desktop, {{640, 480}, {800, 600}, desktop}) {}

  void key(std::int16_t code) {
    InputEvent e;
    e.kind = InputEvent::Kind::KeyDown;
    e.key_code = code;
    program.loop.deliver(e);
  }
  std::vector<std::string> startCalls() const { return {"desktop", "modes", "set 640x480"}; }
};

TEST(Program, StartRecordsTheDesktopSwitchesTo640x480AndOpensLevelOne) {
  ProgramRig rig;
  rig.dir.write("level1.trk", test::Track().character(1, 14, '1').bytes());
  rig.dir.write("level2.trk", test::Track().character(2, 14, '1').bytes());
  rig.program.start.main();
  EXPECT_EQ(rig.display.calls(), rig.startCalls());
  EXPECT_EQ(rig.program.api.savedScreenWidth, 1920.0f);
  EXPECT_EQ(rig.program.api.savedScreenHeight, 1080.0f);
  EXPECT_TRUE(rig.program.game.isOpen());
  EXPECT_EQ(rig.program.game.game().lvl, "1");
  EXPECT_EQ(rig.program.game.game().lvl_num, 1);
  EXPECT_EQ(rig.program.game.game().player.x, 1);
}

TEST(Program, OnlyProgramExitRestoresTheRecordedSize) {
  ProgramRig rig;
  rig.dir.write("level1.trk", test::Track().character(1, 14, '1').character(9, 14, '2').bytes());
  rig.dir.write("level2.trk", test::Track().character(2, 14, '1').bytes());
  rig.program.loop.setModalScript([&](Window&) { rig.program.mistake.continue_Click(); });
  rig.program.start.main();
  for (std::int16_t k : {kKeyRight, kKeyP, kKeyP, kKeyR, kKeyPeriod, kKeyComma, kKeyK, kKeySlash}) {
    rig.key(k);
    rig.program.loop.runFor(450);
  }
  rig.dir.write("level1.trk", "broken");
  rig.key(kKeyR);  // a failed load and its dialog
  rig.program.loop.runFor(1000);
  EXPECT_EQ(rig.display.calls(), rig.startCalls());
  EXPECT_EQ(rig.ends, 0);
  rig.program.start.ProgramExit();
  std::vector<std::string> want = rig.startCalls();
  want.insert(want.end(), {"modes", "set 1920x1080"});
  EXPECT_EQ(rig.display.calls(), want);
  EXPECT_EQ(rig.ends, 1);
}

TEST(Program, ADesktopOf640x480IsSetAgainAtExit) {
  ProgramRig rig({640, 480});
  rig.dir.write("level1.trk", test::Track().character(1, 14, '1').bytes());
  rig.program.start.main();
  rig.program.start.ProgramExit();
  EXPECT_EQ(rig.display.calls(),
            (std::vector<std::string>{"desktop", "modes", "set 640x480", "modes", "set 640x480"}));
}

// Until the menu exists, every way back to it is the way out.
TEST(Program, WaysOutGoThroughProgramExit) {
  struct Case {
    const char* what;
    std::string track;
    std::function<void(ProgramRig&)> act;
  };
  const std::vector<Case> cases = {
      {"Esc", test::Track().character(1, 14, '1').bytes(),
       [](ProgramRig& r) { r.key(kKeyEscape); }},
      {"Esc while paused", test::Track().character(1, 14, '1').bytes(),
       [](ProgramRig& r) {
         r.key(kKeyP);
         r.key(kKeyEscape);
       }},
      {"completing the last track", test::Track().character(1, 14, '1').object(2, 14, '5').bytes(),
       [](ProgramRig& r) {
         r.key(kKeyRight);
         r.program.loop.runFor(800);
       }},
      {"a quit request from outside", test::Track().character(1, 14, '1').bytes(),
       [](ProgramRig& r) {
         InputEvent e;
         e.kind = InputEvent::Kind::QuitRequest;
         r.program.loop.deliver(e);
       }},
      {"the dialog's Exit", "not a track",
       [](ProgramRig&) {}},  // the start-up's load fails; the script below answers Exit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRig rig;
    rig.dir.write("level1.trk", c.track);
    rig.program.loop.setModalScript([&](Window&) { rig.program.mistake.endik_Click(); });
    rig.program.start.main();
    c.act(rig);
    EXPECT_EQ(rig.ends, 1);
    ASSERT_GE(rig.display.calls().size(), 2u);
    EXPECT_EQ(rig.display.calls().back(), "set 1920x1080");
    EXPECT_EQ(rig.display.calls().size(), 5u);
  }
}

}  // namespace
}  // namespace dv
