#pragma once
// The error dialog `mistake`: composes and logs the report line (MakeReport) and, shown
// modally, offers to continue play or to leave the program.

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "platform/dialog_frame.hpp"
#include "platform/font.hpp"
#include "platform/surface.hpp"
#include "platform/window.hpp"
#include "report/mistake_layout.hpp"

namespace dv {

class Mistake : public Window {
 public:
  struct Hooks {
    std::function<void()> pause_game;    // the game window's PrePause(false)
    std::function<void()> program_exit;  // ProgramExit: does not return in the game
    // Appends one report line to errors.log; unset: the file in the program folder.
    std::function<void(const std::string& line)> write_log = nullptr;
  };
  // `program_folder` holds errors.log; `now` gives the report's date and time.
  Mistake(EventLoop& loop, std::string program_folder, Hooks hooks,
          std::function<std::tm()> now = nullptr);
  ~Mistake() override;

  // Composes the report line, makes it the text of `rep` (worded for the player by the
  // catalogue, if any) and appends it with CR LF to errors.log (always in the log's format). Never
  // fails: a log that cannot be written is left as it is, and the dialog then says that the record
  // was not added, and why, instead of that it was.
  void MakeReport(const std::string& FormName, std::int32_t ErrNum, const std::string& ErrDesc);
  const std::string& rep() const { return state_.rep; }
  // How many reports MakeReport has made in this run, so that a caller can tell whether
  // something it ran took the error path.
  std::uint32_t reports() const { return reports_; }
  // Why the last report was not added to the log; "" when it was.
  const std::string& logProblem() const { return state_.log_problem; }
  // The dialog's line about the log, as shown.
  std::string logLine() const { return mistakeLogLine(state_); }

  // `continue`: resumes the game (PrePause) and closes the dialog.
  void continue_Click();
  // `endik`: ProgramExit.
  void endik_Click();
  // The close box (and the window manager's close keys) answer as `continue` does.
  void closeRequested() override { continue_Click(); }
  // The dialog's own native window (0 while closed or when it has none).
  std::uint32_t nativeId() const;

  // The dialog's client area as last painted; null while closed.
  const Surface* picture() const { return picture_.get(); }
  // 0 when `continue` has the focus, 1 for `endik`.
  int focusedButton() const { return state_.focused; }

  // Tab and Shift+Tab move the focus; Enter clicks the focused button, Space clicks it when
  // released; the mouse clicks a button released over the button it went down on.
  void keyDown(std::int16_t keyCode, std::int16_t shift) override;
  void keyUp(std::int16_t keyCode, std::int16_t shift) override;
  void mouseDown(int x, int y, int button) override;
  void mouseUp(int x, int y, int button) override;
  void exposed() override;

 protected:
  void createPart() override;
  void destroyPart() override;

 private:
  void repaint();
  void click(int button);
  void loadArt();

  std::string log_path_;
  std::string log_line_;  // the last report line, in the log's own format
  Hooks hooks_;
  std::function<std::tm()> now_;
  MistakeState state_;
  std::uint32_t reports_ = 0;
  std::unique_ptr<Font> regular_, bold_;
  std::unique_ptr<Surface> icon_;
  bool art_loaded_ = false;
  std::unique_ptr<Surface> picture_;
  std::unique_ptr<DialogFrame> frame_;
};

}  // namespace dv
