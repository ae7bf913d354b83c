#include "shell/splash.hpp"

#include "platform/pixel_ops.hpp"
#include "play/key_codes.hpp"
#include "view/api_blit.hpp"

namespace dv {
namespace {

constexpr std::uint32_t kFirstTickMs = 2000;
constexpr std::uint32_t kTickMs = 15;
constexpr std::int16_t kTrue = -1;

}  // namespace

Splash::Splash(EventLoop& loop, Wiring wiring)
    : Window(loop, "splash"), wiring_(std::move(wiring)) {}

Splash::~Splash() {
  close();
}

void Splash::createPart() {
  wiring_.screen.show();
  surface_ = std::make_unique<Surface>(640, 480);
  black_ = std::make_unique<Surface>(640, 480);
  pict_site_ = loadOpaquePicture(wiring_.pictures, "pict_site");
  pict_text_ = loadOpaquePicture(wiring_.pictures, "pict_text");
  pict_text2_ = loadOpaquePicture(wiring_.pictures, "pict_text2");
  pict_pr_ = loadOpaquePicture(wiring_.pictures, "pict_pr");
  scene_ = std::make_unique<Timer>(loop(), kFirstTickMs, true, [this] { scene_Timer(); });
  if (const std::uint32_t id = wiring_.screen.nativeId()) bindNative(id);
}

void Splash::destroyPart() {
  scene_.reset();
  surface_.reset();
  black_.reset();
  pict_site_.reset();
  pict_text_.reset();
  pict_text2_.reset();
  pict_pr_.reset();
}

void Splash::clear() {
  copyPixels(*surface_, {0, 0, 640, 480}, *black_, {0, 0, 640, 480});
}

void Splash::update() {
  switch (SceneStep) {
    case 0:  // logo fades in
      if (SiteAlpha >= 100) ++SceneStep;
      ++SiteAlpha;
      if (SkipScene) SceneStep = 2;
      break;
    case 1:  // "ПРЕДСТАВЛЯЕТ" fades in
      if (TextAlpha >= 100) {
        TextAlpha = 250;
        SiteAlpha = 250;
        ++SceneStep;
      }
      ++TextAlpha;
      if (SkipScene) SceneStep = 2;
      break;
    case 2:  // logo and word fade out
      if (TextAlpha <= 0 && SiteAlpha <= 0) SceneStep = SkipScene ? 5 : SceneStep + 1;
      if (TextAlpha != 0) --TextAlpha;
      --SiteAlpha;
      clear();
      break;
    case 3:  // credit line fades in
      if (SkipScene) SceneStep = 4;
      if (Text2Alpha >= 100) {
        Text2Alpha = 250;
        ++SceneStep;
      }
      ++Text2Alpha;
      break;
    case 4:  // credit line fades out
      if (Text2Alpha <= 0) ++SceneStep;
      --Text2Alpha;
      clear();
      break;
    case 5:  // title card fades in
      if (PrAlpha == 100) {
        PrAlpha = 250;
        ++SceneStep;
      }
      ++PrAlpha;
      break;
    case 6:  // title card holds
      ++HoldTicks;
      if (HoldTicks == 150) ++SceneStep;
      break;
    case 7:  // title card fades out
      if (PrAlpha <= 0) ++SceneStep;
      PrAlpha = static_cast<std::int16_t>(PrAlpha - 2);
      clear();
      break;
    default:
      break;
  }
}

void Splash::scene_Timer() {
  scene_->setInterval(kTickMs);
  if (SceneStep == 8) {
    // The menu opens before this window closes, so its music and first frame follow at once.
    wiring_.hand_over.showMenu(false);
    if (scene_) scene_->setEnabled(false);
    close();
    ++SceneStep;
    return;
  }
  update();
  const std::int32_t dc = surface_->dc();
  AlphaBlit(dc, 152, 136, 345, 134, dcOf(pict_site_), 0, 0, 345, 134, SiteAlpha);
  AlphaBlit(dc, 152, 272, 345, 50, dcOf(pict_text_), 0, 0, 345, 50, TextAlpha);
  AlphaBlit(dc, 152, 192, 345, 50, dcOf(pict_text2_), 0, 0, 345, 50, Text2Alpha);
  AlphaBlit(dc, 0, 0, 640, 480, dcOf(pict_pr_), 0, 0, 640, 480, PrAlpha);
  wiring_.screen.present(*surface_);
}

void Splash::Form_KeyDown(std::int16_t keyCode, std::int16_t shift) {
  (void)shift;
  if (keyCode == kKeySpace || keyCode == kKeyEscape || keyCode == kKeyEnter) SkipScene = kTrue;
}

void Splash::exposed() {
  wiring_.screen.repaint();
}

void Splash::Won() {
  close();
  wiring_.hand_over.showMenu(true);
}

}  // namespace dv
