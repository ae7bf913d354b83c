/*
 * Sizes, paints and runs the notice dialog. noticeHeight fits the client height to the wrapped
 * text, noticeButton places OK from that height, and paintNotice fills the text box above the
 * button. createPart repeats this on each opening, so text set by setText is shown at its own
 * size. Keys close the dialog at once; the mouse must press and release on the button.
 */
#include "report/notice.hpp"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "lang/text.hpp"
#include "platform/event_loop.hpp"
#include "platform/resources.hpp"
#include "play/key_codes.hpp"
#include "report/mistake_layout.hpp"

namespace dv {
namespace {

constexpr int kTextWidth = kNoticeWidth - 2 * kNoticeMargin;
constexpr int kButtonWidth = 90, kButtonHeight = 24;
constexpr int kTextLinesWithoutFont = 3;

bool inside(Rect r, int x, int y) {
  return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

}  // namespace

// With no font this is 20 + 51 + 20 + 24 + 10 = 125; with a font, even a short text takes at least
// one line.
int noticeHeight(const std::string& text, const Font* font) {
  const int text_h = font ? std::max(font->wrappedHeight(text, kTextWidth), font->lineHeight())
                          : 17 * kTextLinesWithoutFont;
  return kNoticeMargin + text_h + kNoticeMargin + kButtonHeight + kNoticeMargin / 2;
}

// Bottom right: x is 330, and for a height of 125 y is 91.
Rect noticeButton(int height) {
  return {kNoticeWidth - kNoticeMargin - kButtonWidth, height - kNoticeMargin / 2 - kButtonHeight,
          kButtonWidth, kButtonHeight};
}

void paintNotice(Surface& s, const std::string& text, const Font* font, bool pressed) {
  s.fill(kButtonFace);
  const Rect button = noticeButton(s.height());
  // The text box ends one margin above the button, so for a height of 125 it is 91 − 40 = 51 high,
  // the height noticeHeight allowed.
  if (font) {
    font->drawText(s, {kNoticeMargin, kNoticeMargin, kTextWidth, button.y - kNoticeMargin * 2},
                   text, kText);
  }
  paintPushButton(s, button, tr("OK"), true, pressed, font);
}

Notice::Notice(EventLoop& loop) : Window(loop, "notice") {}

Notice::~Notice() {
  close();
}

void Notice::createPart() {
  if (!font_loaded_) {
    font_loaded_ = true;
    try {
      font_ = std::make_unique<Font>(findResource("FONT", "regular"), kNoticeFontPixels);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "notice: %s\n", e.what());
    }
  }
  pressed_ = false;
  const int height = noticeHeight(text_, font_.get());
  picture_ = std::make_unique<Surface>(kNoticeWidth, height);
  try {
    frame_ = std::make_unique<DialogFrame>(tr(kNoticeCaption), kNoticeWidth, height, nullptr,
                                           loop().modalOwnerNative());
    bindNative(frame_->nativeId());
  } catch (const std::exception& e) {
    // No window of its own: the dialog still takes the keyboard through the modal loop.
    std::fprintf(stderr, "notice: %s\n", e.what());
  }
  repaint();
}

void Notice::destroyPart() {
  if (frame_) unbindNative(frame_->nativeId());
  frame_.reset();
  picture_.reset();
}

std::uint32_t Notice::nativeId() const {
  return frame_ ? frame_->nativeId() : 0;
}

void Notice::repaint() {
  if (!picture_) return;
  paintNotice(*picture_, text_, font_.get(), pressed_);
  if (frame_) frame_->present(*picture_);
}

void Notice::exposed() {
  repaint();
}

void Notice::keyDown(std::int16_t keyCode, std::int16_t shift) {
  (void)shift;
  // Closes on key down, without the pressed look that the error dialog gives Space.
  if (keyCode == kKeyEnter || keyCode == kKeySpace || keyCode == kKeyEscape) close();
}

void Notice::mouseDown(int x, int y, int button) {
  // Only a press on the button holds it; no picture means the dialog is closed.
  if (button != 1 || !picture_ || !inside(noticeButton(picture_->height()), x, y)) return;
  pressed_ = true;
  repaint();
}

void Notice::mouseUp(int x, int y, int button) {
  if (button != 1 || !pressed_) return;
  pressed_ = false;
  repaint();
  // Released off the button, it comes back up and the dialog stays open.
  if (picture_ && inside(noticeButton(picture_->height()), x, y)) close();
}

}  // namespace dv
