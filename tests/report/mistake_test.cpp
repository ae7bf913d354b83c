// The mistake dialog: MakeReport, its two buttons by mouse and keyboard, and its look.

#include "report/mistake.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/clock.hpp"
#include "platform/event_loop.hpp"
#include "platform/sdl_session.hpp"
#include "report/mistake_layout.hpp"
#include "support/fixed_time.hpp"
#include "support/queue_event_source.hpp"
#include "support/temp_folder.hpp"
#include "support/virtual_clock.hpp"

namespace dv {
namespace {

// pauses counts the first callback, which Continue calls. exits counts the second, which Exit
// calls. As in the rig, the members are declared before mistake, which uses them.
struct MistakeFixture : ::testing::Test {
  SdlSession sdl;
  VirtualClock clock;
  QueueEventSource events;
  EventLoop loop{clock, events};
  test::TempFolder dir;
  int pauses = 0, exits = 0;
  Mistake mistake{loop, dir.path(), {[this] { ++pauses; }, [this] { ++exits; }}, test::fixedTime};

  // Sends the event through loop.deliver, so key handling is reached the way the running program
  // reaches it, not by calling the dialog directly.
  void key(InputEvent::Kind kind, std::int16_t code, std::int16_t shift = 0) {
    InputEvent e;
    e.kind = kind;
    e.key_code = code;
    e.shift = shift;
    loop.deliver(e);
  }
  // Sends both the press and the release, because Space clicks only on the release.
  void press(std::int16_t code, std::int16_t shift = 0) {
    key(InputEvent::Kind::KeyDown, code, shift);
    key(InputEvent::Kind::KeyUp, code, shift);
  }
};

// Each MakeReport replaces rep and appends one CRLF-ended line. The first line keeps its place,
// and the dialog is not opened.
TEST_F(MistakeFixture, MakeReportSetsRepAndAppendsOneLineEach) {
  mistake.MakeReport("game", 53, "Файл не найден");
  const std::string first = mistake.rep();
  EXPECT_NE(first.find(". Error In [game]; 53 - Файл не найден"), std::string::npos);
  mistake.MakeReport("game", -7, "сбой");
  EXPECT_NE(mistake.rep().find("; -7 - сбой"), std::string::npos);
  EXPECT_EQ(dir.read("errors.log"), first + "\r\n" + mistake.rep() + "\r\n");
  EXPECT_FALSE(mistake.isOpen());  // reporting does not show it
}

// Continue calls the pause callback once and closes the dialog.
TEST_F(MistakeFixture, ContinuePausesTheGameAgainAndCloses) {
  mistake.open();
  mistake.continue_Click();
  EXPECT_EQ(pauses, 1);
  EXPECT_EQ(exits, 0);
  EXPECT_FALSE(mistake.isOpen());
}

// The close request carries the dialog's nativeId, which must be nonzero while it is shown.
// closed_by_box is read inside the script, before showModal returns.
TEST_F(MistakeFixture, TheCloseBoxAnswersAsContinueDoes) {
  bool closed_by_box = false;
  loop.setModalScript([&](Window& w) {
    ASSERT_NE(mistake.nativeId(), 0u);
    InputEvent e;
    e.kind = InputEvent::Kind::CloseRequest;
    e.native_window = mistake.nativeId();
    loop.deliver(e);
    closed_by_box = !w.isOpen();
  });
  loop.showModal(mistake);
  EXPECT_TRUE(closed_by_box);
  EXPECT_EQ(pauses, 1);
  EXPECT_EQ(exits, 0);
  EXPECT_FALSE(mistake.isOpen());
}

// Exit calls only the exit callback; the pause callback is never called.
TEST_F(MistakeFixture, ExitCallsProgramExitOnly) {
  mistake.open();
  mistake.endik_Click();
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(pauses, 0);
}

TEST_F(MistakeFixture, KeyboardAnswers) {
  struct Case {
    const char* what;
    std::vector<std::int16_t> keys;  // pressed and released in turn; negative: Shift+
    int pauses, exits;
  } cases[] = {
      {"Enter clicks Continue, which has the focus", {13}, 1, 0},
      {"Space clicks Continue", {32}, 1, 0},
      {"Tab, Enter clicks Exit", {9, 13}, 0, 1},
      {"Shift+Tab, Space clicks Exit", {-9, 32}, 0, 1},
      {"Tab, Tab, Enter is back on Continue", {9, 9, 13}, 1, 0},
      {"Escape and letters do nothing", {27, 65}, 0, 0},
  };
  // The table relies on each open() putting the focus back on Continue. Otherwise the Shift+Tab
  // case would start on Exit, move to Continue and pause.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixture's one dialog is reused, so the counts start from zero in each case.
    pauses = exits = 0;
    mistake.open();
    // A negative entry means Shift is held. For example, -9 becomes press(9, 1), which is
    // Shift+Tab.
    for (std::int16_t k : c.keys) press(k < 0 ? -k : k, k < 0 ? 1 : 0);
    EXPECT_EQ(pauses, c.pauses);
    EXPECT_EQ(exits, c.exits);
    mistake.close();
  }
}

// Space does nothing on the press, and the dialog stays open until the release clicks Continue.
TEST_F(MistakeFixture, SpaceClicksOnReleaseNotOnPress) {
  mistake.open();
  key(InputEvent::Kind::KeyDown, 32);
  EXPECT_EQ(pauses, 0);
  EXPECT_TRUE(mistake.isOpen());
  key(InputEvent::Kind::KeyUp, 32);
  EXPECT_EQ(pauses, 1);
}

TEST_F(MistakeFixture, MouseClicksAButtonReleasedOverIt) {
  mistake.open();
  mistake.mouseDown(300, 205, 1);  // Exit? no: Continue lies at 248..352
  mistake.mouseUp(10, 10, 1);      // released elsewhere: nothing
  EXPECT_EQ(pauses, 0);
  // Button 3 neither presses nor clicks.
  mistake.mouseDown(400, 210, 3);  // right button: nothing
  mistake.mouseUp(400, 210, 3);
  EXPECT_EQ(exits, 0);
  // Pressing on Exit moves the focus to it (focusedButton 1). The release one pixel away is still
  // over Exit, so Exit is clicked.
  mistake.mouseDown(400, 210, 1);
  EXPECT_EQ(mistake.focusedButton(), 1);
  mistake.mouseUp(401, 211, 1);
  EXPECT_EQ(exits, 1);
  // The press and release points differ but both lie over Continue, so the click counts.
  mistake.mouseDown(250, 198, 1);
  mistake.mouseUp(352, 220, 1);
  EXPECT_EQ(pauses, 1);
  EXPECT_FALSE(mistake.isOpen());
}

// Bounding box of the pixels in `r` that are darker than mid grey.
Rect darkInk(const Surface& s, Rect r) {
  // Starts from an empty box. x1 stays -1 until the first dark pixel is found.
  int x0 = INT32_MAX, y0 = INT32_MAX, x1 = -1, y1 = -1;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x)
      if ((s.pixel(x, y) & 0xFF) < 0x60) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  // With no dark pixel, the result is an empty Rect. So the w == 0 checks below mean "no ink
  // here".
  return x1 < 0 ? Rect{} : Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The picture is 472x233. The white band runs to row 55, the etched separator lies on rows 56 and
// 57, and the grey body starts at row 58.
TEST_F(MistakeFixture, LaidOutAsItsTableSays) {
  mistake.MakeReport("game", 9, "Индекс вне диапазона");
  mistake.open();
  ASSERT_NE(mistake.picture(), nullptr);
  const Surface& p = *mistake.picture();
  ASSERT_EQ(p.width(), 472);
  ASSERT_EQ(p.height(), 233);
  EXPECT_EQ(p.pixel(2, 2), kDialogWhite);  // the band
  EXPECT_EQ(p.pixel(2, 55), kDialogWhite);
  EXPECT_EQ(p.pixel(100, 56), kShadow3d);  // etched separator
  EXPECT_EQ(p.pixel(100, 57), kHighlight3d);
  EXPECT_EQ(p.pixel(2, 58), kButtonFace);  // the grey body
  EXPECT_EQ(p.pixel(471, 232), kButtonFace);
  // Text in each label, and nowhere between the labels.
  const Rect labels[] = {
      {22, 15, 385, 41}, {30, 70, 425, 17}, {30, 109, 385, 17}, {30, 125, 417, 33}, kRepLabel};
  for (const Rect& r : labels) {
    const Rect ink = darkInk(p, r);
    EXPECT_GT(ink.w, 50) << r.x << "," << r.y;
    EXPECT_GT(ink.h, 4) << r.x << "," << r.y;
  }
  // Rows 58 to 69 lie between the band and the label at row 70. Rows 88 to 108 lie between the
  // labels ending at row 87 and starting at row 109. The bottom-left area left of x 240 lies
  // beside the buttons. All three must be empty.
  EXPECT_EQ(darkInk(p, {0, 58, 472, 12}).w, 0);
  EXPECT_EQ(darkInk(p, {0, 88, 472, 21}).w, 0);
  EXPECT_EQ(darkInk(p, {0, 193, 240, 40}).w, 0);
  // The pick icon at the top right of the band.
  int icon_pixels = 0;
  // Counts the non-white pixels in the 32x32 square at x 432, y 11; more than 60 means an icon was
  // drawn.
  for (int y = 11; y < 43; ++y)
    for (int x = 432; x < 464; ++x) icon_pixels += p.pixel(x, y) != kDialogWhite;
  EXPECT_GT(icon_pixels, 60);
  // Buttons: raised edges, captions inside; Continue has the focus frame.
  EXPECT_EQ(p.pixel(kContinueButton.x, kContinueButton.y + 5), 0xFF000000u);
  EXPECT_EQ(p.pixel(kEndikButton.x, kEndikButton.y + 5), kHighlight3d);
  EXPECT_EQ(p.pixel(kEndikButton.x + kEndikButton.w - 1, kEndikButton.y + 5), kDarkShadow3d);
  for (const Rect& b : {kContinueButton, kEndikButton}) {
    // The box is inset by 6 pixels on each side, so the button edges don't count as caption ink.
    const Rect ink = darkInk(p, {b.x + 6, b.y + 6, b.w - 12, b.h - 12});
    EXPECT_GT(ink.w, 20);
  }
}

TEST_F(MistakeFixture, RepIsClippedToItsLabel) {
  // One 300-character word cannot wrap, so it must be cut off at the label's edges.
  mistake.MakeReport("game", 53, std::string(40, 'W') + " " + std::string(300, 'W'));
  mistake.open();
  const Surface& p = *mistake.picture();
  // No ink may lie in the 5 rows under the rep label, in the left 240 columns, nor in the
  // rightmost 8 columns, rows 140 to 189.
  EXPECT_EQ(darkInk(p, {0, kRepLabel.y + kRepLabel.h, 240, 197 - 192}).w, 0);
  EXPECT_EQ(darkInk(p, {464, 140, 8, 50}).w, 0);
}

// The dialog says the record was added only when it was; otherwise it says that it was not,
// and why. The report line itself is shown either way.
TEST(MistakeLog, TheDialogSaysWhetherTheRecordWasAddedAndWhyNot) {
  // One SDL session and loop serve every case; each case gets a fresh folder and dialog.
  SdlSession sdl;
  VirtualClock clock;
  QueueEventSource events;
  EventLoop loop{clock, events};
  const std::string added =
      "Запись добавлена в файл ERRORS.LOG. Вы можете отправить автору письмо с этим файлом.";
  const struct {
    const char* what;
    std::function<void(const test::TempFolder&)> make;
    const char* why;   // nullptr: written
    bool root_writes;  // root writes there all the same
  } cases[] = {
      {"a new log", [](const test::TempFolder&) {}, nullptr, false},
      {"a FIFO", [](const test::TempFolder& d) { mkfifo(d.file("errors.log").c_str(), 0600); },
       "это не обычный файл", false},
      {"a link",
       [](const test::TempFolder& d) {
         std::filesystem::create_symlink(d.file("elsewhere"), d.file("errors.log"));
       },
       "это символическая ссылка", false},
      {"a folder",
       [](const test::TempFolder& d) { std::filesystem::create_directory(d.file("errors.log")); },
       "это папка", false},
      {"a read-only folder", [](const test::TempFolder& d) { chmod(d.path().c_str(), 0500); },
       "нет прав на запись", true},
  };
  for (const auto& c : cases) {
    // When running as root, the read-only case is skipped, because root writes to the folder all
    // the same.
    if (c.root_writes && geteuid() == 0) continue;
    test::TempFolder dir;
    c.make(dir);
    // Both callbacks are null; the dialog is never answered in this test.
    Mistake mistake{loop, dir.path(), {nullptr, nullptr}, test::fixedTime};
    mistake.MakeReport("game", 53, "Файл не найден");
    // Gives the folder back its write bit once the report is made, so the temporary folder can be
    // cleaned up.
    chmod(dir.path().c_str(), 0700);
    EXPECT_NE(mistake.rep().find("53 - Файл не найден"), std::string::npos) << c.what;
    // A log that was written leaves logProblem empty and shows the fixed "added" line. The log
    // then holds exactly the one report.
    if (!c.why) {
      EXPECT_EQ(mistake.logProblem(), "") << c.what;
      EXPECT_EQ(mistake.logLine(), added) << c.what;
      EXPECT_EQ(dir.read("errors.log"), mistake.rep() + "\r\n") << c.what;
      continue;
    }
    EXPECT_EQ(mistake.logProblem(), c.why) << c.what;
    // When the record was not added, the line is built from the reason, e.g. "…не добавлена: это
    // папка.".
    EXPECT_EQ(mistake.logLine(),
              std::string("Запись в файл ERRORS.LOG не добавлена: ") + c.why + ".")
        << c.what;
    mistake.open();
    ASSERT_NE(mistake.picture(), nullptr);
    // The log-status label still has ink when the record was not added.
    EXPECT_GT(darkInk(*mistake.picture(), {30, 125, 417, 33}).w, 50) << c.what;
    mistake.close();
  }
}

}  // namespace
}  // namespace dv
