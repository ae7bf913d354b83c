#include "shell/splash.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

#include "format/picture_size.hpp"
#include "platform/pixel_ops.hpp"
#include "play/key_codes.hpp"
#include "view/api_blit.hpp"

namespace dv {
namespace {

constexpr std::uint32_t kFirstTickMs = 2000;
constexpr std::uint32_t kTickMs = 15;
constexpr std::int16_t kTrue = -1;
constexpr std::uint32_t kBlack = 0xFF000000u;

bool isEmpty(Rect r) {
  return r.w < 1 || r.h < 1;
}

// The smallest rectangle holding both.
Rect unite(Rect a, Rect b) {
  if (isEmpty(a)) return b;
  if (isEmpty(b)) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool contains(Rect outer, Rect inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// Whether `a` and `b` hold the same pixels within `r`.
bool sameWithin(const Surface& a, const Surface& b, Rect r) {
  for (int y = r.y; y < r.y + r.h; ++y) {
    if (std::memcmp(a.row(y) + r.x, b.row(y) + r.x, std::size_t(r.w) * 4) != 0) return false;
  }
  return true;
}

// Clipped to the 640×480 surface.
Rect onSurface(Rect r) {
  const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  const int x1 = std::min(r.x + r.w, kPictureWidth), y1 = std::min(r.y + r.h, kPictureHeight);
  if (x0 >= x1 || y0 >= y1) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

Splash::Splash(EventLoop& loop, Wiring wiring)
    : Window(loop, "splash"), wiring_(std::move(wiring)) {}

Splash::~Splash() {
  close();
}

void Splash::createPart() {
  wiring_.screen.show();
  surface_ = std::make_unique<Surface>(kPictureWidth, kPictureHeight);  // opaque black
  drawn_ = to_clear_ = {};
  changed_.addAll();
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
  before_.reset();
  settling_ = {};
  pict_site_.reset();
  pict_text_.reset();
  pict_text2_.reset();
  pict_pr_.reset();
}

void Splash::clear() {
  // Only what was drawn since the last clear is not black. Writing the black waits: the next
  // blend may cover it all.
  to_clear_ = unite(to_clear_, drawn_);
  drawn_ = {};
}

void Splash::finishClear() {
  if (isEmpty(to_clear_)) return;
  surface_->fillRect(to_clear_, kBlack);
  ++drawings_;
  changed_.add(to_clear_);
  to_clear_ = {};
}

void Splash::blend(Rect at, const std::unique_ptr<Surface>& picture, std::int16_t alpha) {
  if (alpha <= 0 || !picture) return;  // AlphaBlit draws nothing
  const Rect reach = onSurface(at);
  if (isEmpty(reach)) return;
  const bool whole_source = at.w <= picture->width() && at.h <= picture->height();
  // The same blend again, over what it left itself?
  const bool again = isEmpty(to_clear_) && settling_.picture == picture.get() &&
                     settling_.at == at && settling_.alpha == alpha &&
                     settling_.drawing == drawings_;
  if (again && settling_.settled) return;
  if (!isEmpty(to_clear_) && isEmpty(drawn_) && alpha <= 255 && whole_source &&
      contains(reach, to_clear_)) {
    // Everything under `reach` is black or cleared: blending over black is the whole answer.
    blendPixelsOverBlack(*surface_, at, *picture, {0, 0, at.w, at.h}, alpha);
    to_clear_ = {};
  } else {
    finishClear();
    if (again) {
      if (!before_) before_ = std::make_unique<Surface>(kPictureWidth, kPictureHeight);
      copyPixels(*before_, reach, *surface_, reach);
    }
    AlphaBlit(surface_->dc(), at.x, at.y, at.w, at.h, picture->dc(), 0, 0, at.w, at.h, alpha);
  }
  settling_ = {picture.get(), at, alpha, ++drawings_,
               again && sameWithin(*before_, *surface_, reach)};
  drawn_ = unite(drawn_, reach);
  changed_.add(reach);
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
  blend({152, 136, 345, 134}, pict_site_, SiteAlpha);
  blend({152, 272, 345, 50}, pict_text_, TextAlpha);
  blend({152, 192, 345, 50}, pict_text2_, Text2Alpha);
  blend({0, 0, kPictureWidth, kPictureHeight}, pict_pr_, PrAlpha);
  finishClear();
  const std::vector<Rect> changed = changed_.rects();
  changed_.clear();
  wiring_.screen.presentChanged(*surface_, changed);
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
