#pragma once
// The intro window `splash`: the studio's logo with "ПРЕДСТАВЛЯЕТ", a credit line and the
// title card fade in and out on the timer `scene` (2000 ms to the first tick, then 15 ms),
// then the menu takes over. Space, Esc and Enter shorten it to the title card.
//
// The picture is kept between ticks: clearing blackens only what was drawn since the last
// clear (a full-screen fade over a cleared picture is blended over black directly, in one
// pass), and a tick presents only the parts it drew or cleared. Each tick leaves exactly the
// picture of clearing and blending the whole surface.

#include <cstdint>
#include <memory>

#include "format/picture_size.hpp"
#include "platform/changed_area.hpp"
#include "platform/presenter.hpp"
#include "platform/surface.hpp"
#include "platform/timer.hpp"
#include "platform/window.hpp"
#include "shell/picture_source.hpp"
#include "view/hand_over.hpp"

namespace dv {

class Splash : public Window {
 public:
  // What the window object works with, given once at its creation.
  struct Wiring {
    Presenter& screen;
    HandOver& hand_over;               // the menu is opened through it
    PictureSource pictures = nullptr;  // default: the embedded pictures
  };

  Splash(EventLoop& loop, Wiring wiring);
  ~Splash() override;

  // Set (−1) by Space, Esc or Enter; never cleared.
  std::int16_t SkipScene = 0;

  // The scene object's counters: only scene_Timer writes them; they outlive the window.
  // Blend levels go down to −3 at the ends of the fades; 0 or below draws nothing.
  int SceneStep = 0;  // 0..9
  std::int16_t SiteAlpha = 0, TextAlpha = 0, Text2Alpha = 0, PrAlpha = 0;
  std::int16_t HoldTicks = 0;  // ticks spent holding the title card (scene 6)

  // One tick of `scene`: the scene's update, then all four pictures and the present
  // (scene 8 hands over to the menu instead and draws nothing).
  void scene_Timer();
  void Form_KeyDown(std::int16_t keyCode, std::int16_t shift);
  void keyDown(std::int16_t keyCode, std::int16_t shift) override { Form_KeyDown(keyCode, shift); }
  void exposed() override;

  // Closes the intro and opens the menu on its victory page.
  void Won();

  // The on-screen part, for tests; null while closed.
  const Timer* scene() const { return scene_.get(); }
  const Surface* surface() const { return surface_.get(); }

 protected:
  void createPart() override;
  void destroyPart() override;

 private:
  void clear();
  void update();
  // AlphaBlit of `picture`'s top-left `at.w` × `at.h` pixels onto `at`, at `alpha`.
  void blend(Rect at, const std::unique_ptr<Surface>& picture, std::int16_t alpha);
  // Writes the black that clear() left to do.
  void finishClear();

  // A blend drawn again over exactly what it left changes nothing once one such drawing
  // changed nothing (the title card held at one opacity settles within a few ticks): it is
  // then not drawn, and nothing is presented for it.
  struct Settling {
    const Surface* picture = nullptr;
    Rect at;
    std::int16_t alpha = 0;
    std::uint64_t drawing = 0;  // drawings_ right after it drew
    bool settled = false;
  };

  Wiring wiring_;
  std::unique_ptr<Surface> surface_;
  Rect drawn_;     // every pixel of surface_ that is not opaque black lies in it or in to_clear_
  Rect to_clear_;  // cleared, but not yet written black
  ChangedArea changed_{kPictureWidth, kPictureHeight};  // since the last present
  std::uint64_t drawings_ = 0;                          // how many times surface_ was drawn on
  Settling settling_;                                   // the last blend drawn
  std::unique_ptr<Surface> before_;  // what a repeated blend drew over, to see if it settled
  std::unique_ptr<Surface> pict_site_, pict_text_, pict_text2_, pict_pr_;
  std::unique_ptr<Timer> scene_;
};

}  // namespace dv
