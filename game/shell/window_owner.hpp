#pragma once
// The one owner of every window of the game: `splash`, `menu`, `game`, the error dialog
// `mistake` and the start-up dialog `notice`. Each window object is created on first use and lives
// until the program ends; the windows hand over to each other through this object (as a HandOver).

#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "platform/event_loop.hpp"
#include "platform/game_sound.hpp"
#include "platform/pad_keys.hpp"
#include "platform/presenter.hpp"
#include "play/folder.hpp"
#include "report/mistake.hpp"
#include "report/notice.hpp"
#include "shell/menu.hpp"
#include "shell/picture_source.hpp"
#include "shell/splash.hpp"
#include "view/game_window.hpp"
#include "view/hand_over.hpp"

namespace dv {

class Start;

class WindowOwner : public HandOver {
 public:
  // What the windows work with, given once at the program's start.
  struct Wiring {
    EventLoop& loop;
    Presenter& screen;  // the full-screen windows share it
    const Folder& folder;
    std::string folder_path;  // the program folder, for errors.log
    // Appends one report line to errors.log; unset: the file in folder_path.
    std::function<void(const std::string& line)> write_log = nullptr;
    MusicChannel& music;
    EffectSound& effects;
    Start& start;                            // ProgramExit
    std::function<std::tm()> now = nullptr;  // report time (default: local time)
    PictureSource pictures = nullptr;        // default: the embedded pictures
    // A test-play: the game window plays one level, and where it would show the menu the
    // program ends through ProgramExit instead.
    bool single_level = false;
    std::function<void(bool victory)> play_ended = nullptr;  // single level: it has ended
    std::function<void()> before_step = nullptr;             // see GameWindow::Wiring
  };

  explicit WindowOwner(Wiring wiring);
  ~WindowOwner() override;
  WindowOwner(const WindowOwner&) = delete;
  WindowOwner& operator=(const WindowOwner&) = delete;

  // The window objects, each created by its first call.
  Splash& splash();
  Menu& menu();
  GameWindow& game();
  Mistake& mistake();
  Notice& notice();

  // Asks the music player to get the menu's and the levels' pieces ready, in that order,
  // while the intro plays in silence.
  void renderMusicAhead();

  // Shows `text` in the notice dialog, modally; false when the program was ended meanwhile.
  bool showNotice(const std::string& text);

  // Whether a window object has been created yet.
  bool hasSplash() const { return splash_ != nullptr; }
  bool hasMenu() const { return menu_ != nullptr; }
  bool hasGame() const { return game_ != nullptr; }

  // What a gamepad's buttons mean now: play while the game window has the keys; on the
  // menu's level screen (where Enter does nothing) A and Start send the digit of the
  // furthest level reached, so that a pad alone can start a level.
  PadContext padContext() const;

  // HandOver
  void showMenu(bool victory) override;
  void setGameLvl(const std::string& lvl) override;
  void openGame() override;
  void ProgramExit() override;

 private:
  Wiring wiring_;
  // Declared in the order they may refer to each other; destroyed in reverse.
  std::unique_ptr<Notice> notice_;
  std::unique_ptr<Mistake> mistake_;
  std::unique_ptr<GameWindow> game_;
  std::unique_ptr<Menu> menu_;
  std::unique_ptr<Splash> splash_;
};

}  // namespace dv
