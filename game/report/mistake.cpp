/*
 * Runs the error dialog. MakeReport takes the time from the injected clock, keeps the log form of
 * the report in log_line_ and the shown form in state_, and writes it through the write_log hook
 * or to errors.log, storing any reason the write failed. createPart makes the picture and the
 * native frame on each opening. Every change of state_ goes through repaint. Keys and mouse share
 * one button numbering: 0 for continue, 1 for endik.
 */
#include "report/mistake.hpp"

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "lang/text.hpp"
#include "platform/event_loop.hpp"
#include "platform/resources.hpp"
#include "play/key_codes.hpp"
#include "report/report_line.hpp"

namespace dv {
namespace {

constexpr int kFontPixels = 11;  // the dialog face at 8.25 points on a 96 dpi screen
// The most letters of the log's folder the dialog's line about the log has room for.
constexpr std::size_t kShownFolderLetters = 48;

// Half-open on the right and bottom: kContinueButton {248, 197, 105, 24} takes x 248 to 352 and y
// 197 to 220.
bool inside(Rect r, int x, int y) {
  return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

int buttonAt(int x, int y) {
  if (inside(kContinueButton, x, y)) return 0;
  if (inside(kEndikButton, x, y)) return 1;
  return -1;
}

}  // namespace

Mistake::Mistake(EventLoop& loop, std::string program_folder, Hooks hooks,
                 std::function<std::tm()> now)
    : Window(loop, "mistake"),
      log_path_(program_folder + "/" + kErrorLogName),
      hooks_(std::move(hooks)),
      now_(now ? std::move(now) : localNow) {
  state_.log_folder = shownFolder(program_folder, std::getenv("HOME"), kShownFolderLetters);
}

Mistake::~Mistake() {
  close();
}

void Mistake::MakeReport(const std::string& FormName, std::int32_t ErrNum,
                         const std::string& ErrDesc) {
  // Counted before anything can fail, so a report whose composing throws still counts.
  ++reports_;
  try {
    const std::tm when = now_();
    log_line_ = composeReportLine(when, FormName, ErrNum, ErrDesc);
    state_.rep = shownReportLine(when, FormName, ErrNum, ErrDesc);
  } catch (const std::exception&) {
    // Dropped like every other failure here; the log still gets the last line composed.
  }
  // Cleared on every report so that a failure from an earlier report is not shown again; with the
  // write_log hook set it stays empty.
  state_.log_problem.clear();
  if (hooks_.write_log) {
    hooks_.write_log(log_line_);
  } else if (std::string why; !appendReportLine(log_path_, log_line_, &why)) {
    // An empty reason is replaced because mistakeLogLine takes an empty log_problem to mean the
    // line was added.
    state_.log_problem = why.empty() ? tr("причина неизвестна") : why;
  }
  repaint();
}

void Mistake::loadArt() {
  if (art_loaded_) return;
  // Set before loading so that a font or icon that failed is not tried again on later openings.
  art_loaded_ = true;
  // The dialog still works without any of these; it just shows less.
  try {
    regular_ = std::make_unique<Font>(findResource("FONT", "regular"), kFontPixels);
    bold_ = std::make_unique<Font>(findResource("FONT", "bold"), kFontPixels);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mistake: %s\n", e.what());
  }
  try {
    icon_ = Surface::decode(findResource("PICTURE", "icon32"));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mistake: %s\n", e.what());
  }
}

void Mistake::createPart() {
  loadArt();
  state_.focused = 0;
  state_.pressed = -1;
  picture_ = std::make_unique<Surface>(kMistakeWidth, kMistakeHeight);
  try {
    frame_ = std::make_unique<DialogFrame>(tr(kMistakeCaption), kMistakeWidth, kMistakeHeight,
                                           icon_.get(), loop().modalOwnerNative());
    bindNative(frame_->nativeId());
  } catch (const std::exception& e) {
    // No window of its own: the dialog still takes the keyboard through the modal loop.
    std::fprintf(stderr, "mistake: %s\n", e.what());
  }
  repaint();
}

std::uint32_t Mistake::nativeId() const {
  return frame_ ? frame_->nativeId() : 0;
}

void Mistake::destroyPart() {
  // Unbound while the frame still exists, since the id comes from it.
  if (frame_) unbindNative(frame_->nativeId());
  frame_.reset();
  picture_.reset();
}

void Mistake::repaint() {
  if (!picture_) return;
  paintMistake(*picture_, state_, regular_.get(), bold_.get(), icon_.get());
  if (frame_) frame_->present(*picture_);
}

void Mistake::exposed() {
  repaint();
}

void Mistake::continue_Click() {
  if (hooks_.pause_game) hooks_.pause_game();
  close();
}

void Mistake::endik_Click() {
  if (hooks_.program_exit) hooks_.program_exit();
}

void Mistake::click(int button) {
  if (button == 0) continue_Click();
  if (button == 1) endik_Click();
}

void Mistake::keyDown(std::int16_t keyCode, std::int16_t shift) {
  (void)shift;
  switch (keyCode) {
    case kKeyTab:
      // Flips between 0 and 1 whatever the shift state, and lets go of a held Space without a
      // click.
      state_.focused = 1 - state_.focused;
      state_.pressed = -1;
      repaint();
      break;
    case kKeyEnter:
      // Enter clicks at once on key down, with no pressed look.
      click(state_.focused);
      break;
    case kKeySpace:
      // Space only shows the button sunken; the click comes when the key is released.
      state_.pressed = state_.focused;
      repaint();
      break;
    default:
      break;
  }
}

void Mistake::keyUp(std::int16_t keyCode, std::int16_t shift) {
  (void)shift;
  if (keyCode != kKeySpace || state_.pressed < 0) return;
  const int b = state_.pressed;
  // Cleared and repainted before click, which may close the dialog.
  state_.pressed = -1;
  repaint();
  click(b);
}

void Mistake::mouseDown(int x, int y, int button) {
  if (button != 1) return;
  const int b = buttonAt(x, y);
  if (b < 0) return;
  state_.focused = b;
  state_.pressed = b;
  repaint();
}

void Mistake::mouseUp(int x, int y, int button) {
  if (button != 1 || state_.pressed < 0) return;
  const int b = state_.pressed;
  state_.pressed = -1;
  repaint();
  // Released elsewhere, the button just comes back up with no click.
  if (buttonAt(x, y) == b) click(b);
}

}  // namespace dv
