// The error path: pause, report, modal dialog, and the dialog's answer — by script and by
// the real nested loop.

#include "report/error_path.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/clock.hpp"
#include "platform/event_loop.hpp"
#include "platform/sdl_session.hpp"
#include "play/null_game_host.hpp"
#include "report/mistake.hpp"
#include "support/fixed_time.hpp"
#include "support/queue_event_source.hpp"
#include "support/temp_folder.hpp"
#include "support/virtual_clock.hpp"

namespace dv {
namespace {

// A window that only counts its pauses.
class PauseCounter : public NullGameHost {
 public:
  // Counts every PrePause call, whatever its argument. The mistake's first callback calls it too,
  // so one error path that is answered with Continue counts two pauses: one before the dialog is
  // shown and one when Continue answers it.
  int pauses = 0;
  void PrePause(bool) override { ++pauses; }
};

// Members are built in declaration order. The loop needs clock and events, and mistake needs loop,
// dir, window and exits, so each must stay above the member that uses it. Otherwise the dialog
// would be built from members not yet constructed.
struct ErrorPathRig {
  SdlSession sdl;
  VirtualClock clock;
  QueueEventSource events;
  EventLoop loop{clock, events};
  test::TempFolder dir;
  PauseCounter window;
  int exits = 0;
  // The first callback pauses the window again, as Continue does. The second only counts exits, so
  // a test can tell the two answers apart. fixedTime fixes the date and time at the start of each
  // report line.
  Mistake mistake{
      loop, dir.path(), {[this] { window.PrePause(false); }, [this] { ++exits; }}, test::fixedTime};
};

// Inherits the rig so that TEST_F bodies use its members directly. The loop test below builds one
// plain rig per round instead.
struct ErrorPathFixture : ::testing::Test, ErrorPathRig {};

TEST_F(ErrorPathFixture, PausesReportsAndWaitsForTheAnswer) {
  int pauses_while_shown = -1;
  // The script runs when the dialog is shown modally. It checks that the dialog is the mistake and
  // already open, records how many pauses came before it, and answers Continue.
  loop.setModalScript([&](Window& w) {
    EXPECT_EQ(&w, &mistake);
    EXPECT_TRUE(mistake.isOpen());
    pauses_while_shown = window.pauses;
    mistake.continue_Click();
  });
  takeErrorPath(window, "game", mistake, loop, GameError(62, "Ввод за концом файла"));
  // One pause came before the dialog; the second came from Continue.
  EXPECT_EQ(pauses_while_shown, 1);
  EXPECT_EQ(window.pauses, 2);
  // The report holds the source in brackets, then "; number - text".
  EXPECT_NE(mistake.rep().find("Error In [game]; 62 - Ввод за концом файла"), std::string::npos);
  // The log gets exactly this one report, ending in CRLF.
  EXPECT_EQ(dir.read("errors.log"), mistake.rep() + "\r\n");
}

// A log that cannot be written (a folder, a FIFO that someone reads) gets nothing, and the
// dialog still shows the report.
TEST(ErrorPath, AnUnwritableLogStillShowsTheDialog) {
  // Each round gets its own rig, and so its own folder, so the folder case and the FIFO case never
  // meet.
  for (const bool fifo : {false, true}) {
    SCOPED_TRACE(fifo ? "a FIFO" : "a folder");
    ErrorPathRig rig;
    const std::string log = rig.dir.file("errors.log");
    int reader = -1;
    if (fifo) {
      ASSERT_EQ(mkfifo(log.c_str(), 0600), 0);
      // The reader is opened non-blocking so this open does not wait for a writer. With a reader
      // present, a write would not block either, so the check below sees whether anything actually
      // arrived.
      reader = open(log.c_str(), O_RDONLY | O_NONBLOCK);
    } else {
      std::filesystem::create_directory(log);
    }
    bool shown = false;
    std::string rep;
    rig.loop.setModalScript([&](Window&) {
      shown = rig.mistake.isOpen();
      rep = rig.mistake.rep();
      rig.mistake.continue_Click();
    });
    takeErrorPath(rig.window, "game", rig.mistake, rig.loop, GameError(75, "Ошибка доступа"));
    EXPECT_TRUE(shown);
    EXPECT_NE(rep.find("; 75 - Ошибка доступа"), std::string::npos);
    if (fifo) {
      char byte;
      // A read of 0 (end of file) or -1 (no data yet) both pass. Only a positive count means bytes
      // reached the FIFO.
      EXPECT_LE(read(reader, &byte, 1), 0) << "the report went into the FIFO";
      close(reader);
    } else {
      EXPECT_TRUE(std::filesystem::is_directory(log));
    }
  }
}

TEST_F(ErrorPathFixture, TwoFailuresEachContinuedAppendTwoLines) {
  loop.setModalScript([&](Window&) { mistake.continue_Click(); });
  takeErrorPath(window, "game", mistake, loop, GameError(9, "первая"));
  const std::string first = mistake.rep();
  takeErrorPath(window, "game", mistake, loop, GameError(-3, "вторая"));
  EXPECT_EQ(dir.read("errors.log"), first + "\r\n" + mistake.rep() + "\r\n");
  // Two paths, each pausing before the dialog and again on Continue, give four.
  EXPECT_EQ(window.pauses, 4);
}

// No modal script is set, so the dialog is answered from the three queued key events.
TEST_F(ErrorPathFixture, TheNestedLoopTakesTheAnswerFromTheKeyboard) {
  InputEvent tab, enter;
  tab.kind = enter.kind = InputEvent::Kind::KeyDown;
  tab.key_code = 9;
  enter.key_code = 13;
  events.push(tab);
  events.push(tab);
  // Tab, Tab brings the focus back to Continue, and Enter clicks it. That gives a second pause and
  // no exit.
  events.push(enter);
  takeErrorPath(window, "game", mistake, loop, GameError(13, "Несоответствие типов"));
  EXPECT_FALSE(mistake.isOpen());
  EXPECT_EQ(window.pauses, 2);
  EXPECT_EQ(exits, 0);
}

}  // namespace
}  // namespace dv
