#pragma once
// The main menu window `menu`: the background fades in, the items slide up, then the item
// screen, the help, about and victory pages and the level screen, on the timer `tmr`
// (10 ms). It starts a level through the game window and leaves through ProgramExit; while
// open it plays menu.mid on music channel 1.
//
// Past the fade-in each screen is a picture of what it shows (the step, the highlighted item,
// the opened levels, the items' rise): a tick whose screen shows the same as the last draws and
// presents nothing, and a moving item strip or a new highlight redraws only its own block. Each
// tick leaves exactly the picture of drawing the whole screen. Past the entrance, once a
// screen is drawn the timer sleeps until the next key (its rhythm kept), so a still menu costs
// no wake-ups.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "format/picture_size.hpp"
#include "platform/changed_area.hpp"
#include "platform/game_sound.hpp"
#include "platform/presenter.hpp"
#include "platform/surface.hpp"
#include "platform/timer.hpp"
#include "platform/window.hpp"
#include "play/folder.hpp"
#include "shell/own_levels_page.hpp"
#include "shell/picture_source.hpp"
#include "view/hand_over.hpp"

namespace dv {

class Menu : public Window {
 public:
  // What the window object works with, given once at its creation.
  struct Wiring {
    Presenter& screen;
    const Folder& folder;  // the program folder: packverify, menu.mid
    MusicChannel& music;   // menu.mid
    HandOver& hand_over;   // the game window and ProgramExit
    PictureSource pictures = nullptr;
    // The player's own levels folder (empty: none is known), its listing, and what plays one
    // of its tracks by file name (it closes the menu when the track loads). Unset: the third
    // page lists nothing and starts nothing.
    std::string own_levels_path = {};
    const Folder* own_levels = nullptr;
    std::function<void(const std::string& name)> play_own = nullptr;
  };

  Menu(EventLoop& loop, Wiring wiring);
  ~Menu() override;

  // The values of MenuStep, the screen shown.
  enum Step : std::int16_t {
    kFadeIn = 0,       // the background fades in
    kSlideUp = 1,      // the items slide up
    kItems = 2,        // the four items
    kAboutPage = 3,    // "Об игре"
    kHelpPage = 4,     // "Справка"
    kLevelScreen = 5,  // levels 1..9, 10..18 or the player's own (its page)
    kVictoryPage = 6,  // other windows set it before opening the menu
  };
  // The values of MenuSelected, the highlighted item, top to bottom.
  enum Item : std::int16_t {
    kNewGameItem = 0,  // "Новая игра"
    kHelpItem = 1,     // "Справка"
    kAboutItem = 2,    // "Об игре"
    kExitItem = 3,     // "Выход"
  };

  std::int16_t MenuStep = kFadeIn;
  std::int16_t MenuSelected = kNewGameItem;
  // The highest opened level as last read from packverify; levels 1..LevelStatus start.
  std::int16_t LevelStatus = 0;

  // Runs on every opening: creates packverify ("1") when missing, reads LevelStatus from it,
  // starts menu.mid. A failing statement is skipped.
  void Form_Load();
  // One frame: drawn by MenuStep, then presented. A failing statement is skipped.
  void tmr_Timer();
  void Form_KeyDown(std::int16_t keyCode, std::int16_t shift);
  void keyDown(std::int16_t keyCode, std::int16_t shift) override { Form_KeyDown(keyCode, shift); }
  void exposed() override;

  // The level screen's pages: levels 1..9 (the first mine), 10..18 (the second) and the player's
  // own levels (OwnLevelsPage). Right and Page Down show the next page, Left and Page Up the one
  // before (on the own levels page Page Up and Page Down first move through its tens); on the
  // mines' pages a digit d starts level 9 × page + d, on the own levels page Enter starts the
  // highlighted track. The page outlives the window, so the way back from a level shows its
  // page; the own levels page lists its folder again each time it is shown.
  static constexpr std::int16_t kFirstMine = 0, kSecondMine = 1, kOwnLevels = 2, kLevelsPerPage = 9;
  std::int16_t levelPage() const { return level_page_; }
  const OwnLevelsPage& ownLevels() const { return own_levels_; }

  // The entrance counters; they outlive the window, so the entrance plays once a run.
  std::int16_t menuFade() const { return MenuFade; }
  std::int16_t menuSlide() const { return MenuSlide; }

  // The on-screen part, for tests; null while closed.
  const Timer* tmr() const { return tmr_.get(); }
  const Surface* surface() const { return surface_.get(); }

 protected:
  void createPart() override;
  void destroyPart() override;
  void load() override { Form_Load(); }

 private:
  void draw();
  // The background over `region` of the surface.
  void copyBackground(Rect region);
  // Where this tick's screen (past the fade-in) differs from the last one drawn; empty when
  // it shows the same.
  Rect toRedraw() const;
  void startLevel(std::int16_t d);
  void startOwnLevel();
  void showLevelPage(std::int16_t page);

  Wiring wiring_;
  std::int16_t MenuFade = 0;   // blend level of the background during step 0
  std::int16_t MenuSlide = 0;  // pixels the item block has risen during step 1
  std::unique_ptr<Surface> surface_;
  static constexpr int kMenuPictures = 8;  // pct_txt0..pct_txt7
  std::unique_ptr<Surface> pct_pal_, pct_txt_[kMenuPictures];
  std::int16_t level_page_ = kFirstMine;
  OwnLevelsPage own_levels_;
  // What the surface shows, as last drawn by a tick past the fade-in.
  struct Shown {
    bool valid = false;
    std::int16_t step = 0, selected = 0, levels = 0, slide = 0, page = 0;
    int own_selected = -1;
    std::uint32_t own_listing = 0;
    bool operator==(const Shown&) const = default;
  };
  Shown shown_;
  ChangedArea changed_{kPictureWidth, kPictureHeight};  // since the last present
  std::unique_ptr<Timer> tmr_;
};

}  // namespace dv
