// The notice dialog: the whole message wrapped inside its margins above the OK button,
// whatever its length, and the ways to close it.

#include "report/notice.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/event_loop.hpp"
#include "platform/resources.hpp"
#include "platform/sdl_session.hpp"
#include "report/mistake_layout.hpp"
#include "support/queue_event_source.hpp"
#include "support/virtual_clock.hpp"

namespace dv {
namespace {

bool isInk(std::uint32_t p) {
  return (p & 0xFF) < 0x80;  // the text is black on the light grey body
}

// The rows [top, bottom) holding ink between the margins, and whether any ink lies outside
// them (left, right or under the text box).
struct Ink {
  int top = -1, bottom = -1;
  bool outside = false;
};

Ink inkOf(const Surface& s) {
  Ink ink;
  const Rect button = noticeButton(s.height());
  for (int y = 0; y < button.y; ++y) {
    for (int x = 0; x < s.width(); ++x) {
      if (!isInk(s.pixel(x, y))) continue;
      if (x < kNoticeMargin || x >= kNoticeWidth - kNoticeMargin) ink.outside = true;
      if (ink.top < 0) ink.top = y;
      ink.bottom = y + 1;
    }
  }
  return ink;
}

TEST(Notice, TheWholeMessageIsWrappedInsideTheMarginsAboveTheButton) {
  SdlSession sdl;
  const Font font(findResource("FONT", "regular"), kNoticeFontPixels);
  const std::string warning =
      "Не удалось подготовить папку игры /home/user/.local/share/deep-vein (Permission "
      "denied). Игра работает из папки /usr/share/deep-vein только для чтения: прогресс и "
      "отчёты об ошибках хранятся лишь до выхода из игры, новые трассы не сохраняются.";
  struct Case {
    const char* what;
    std::string text;
    int min_lines;
  };
  const std::vector<Case> cases = {
      {"one word", "Внимание", 1},
      {"the start-up warning", warning, 4},
      {"the warning twice over", warning + " " + warning, 8},
      {"a path with no break", "/" + std::string(120, 'x') + "/deep-vein", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int height = noticeHeight(c.text, &font);
    Surface s(kNoticeWidth, height);
    paintNotice(s, c.text, &font, false);
    const Ink ink = inkOf(s);
    ASSERT_GE(ink.top, kNoticeMargin);
    EXPECT_FALSE(ink.outside);
    EXPECT_GE(ink.bottom - ink.top, (c.min_lines - 1) * font.lineHeight()) << "lines missing";
    // Nothing of the text is cut off: the box leaves a margin under its last line.
    EXPECT_LE(ink.bottom, noticeButton(height).y - kNoticeMargin / 2);
    // The button says OK.
    const Rect b = noticeButton(height);
    int button_ink = 0;
    for (int y = b.y + 4; y < b.y + b.h - 4; ++y)
      for (int x = b.x + 5; x < b.x + b.w - 5; ++x) button_ink += isInk(s.pixel(x, y));
    EXPECT_GT(button_ink, 10);
  }
}

TEST(Notice, EnterSpaceEscTheCloseBoxOrAClickOnOkCloseItAndNothingElse) {
  SdlSession sdl;
  VirtualClock clock;
  QueueEventSource events;
  EventLoop loop{clock, events};
  Notice notice{loop};
  notice.setText("Внимание");
  auto key = [&](std::int16_t code) {
    InputEvent e;
    e.kind = InputEvent::Kind::KeyDown;
    e.key_code = code;
    loop.deliver(e);
  };
  auto click = [&](int x, int y) {
    notice.mouseDown(x, y, 1);
    notice.mouseUp(x, y, 1);
  };
  struct Case {
    const char* what;
    std::function<void()> act;
    bool closes;
  };
  const std::vector<Case> cases = {
      {"Enter", [&] { key(13); }, true},
      {"Space", [&] { key(32); }, true},
      {"Esc", [&] { key(27); }, true},
      {"the close box", [&] { notice.closeRequested(); }, true},
      {"a click on OK",
       [&] {
         const Rect b = noticeButton(notice.picture()->height());
         click(b.x + b.w / 2, b.y + b.h / 2);
       },
       true},
      {"a click beside OK", [&] { click(5, 5); }, false},
      {"pressed on OK, released beside it",
       [&] {
         const Rect b = noticeButton(notice.picture()->height());
         notice.mouseDown(b.x + 2, b.y + 2, 1);
         notice.mouseUp(2, 2, 1);
       },
       false},
      {"a letter", [&] { key('A'); }, false},
      {"an arrow", [&] { key(40); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    notice.open();
    ASSERT_NE(notice.picture(), nullptr);
    c.act();
    EXPECT_EQ(notice.isOpen(), !c.closes);
    notice.close();
  }
}

}  // namespace
}  // namespace dv
