/*
 * Lists the pictures the generator writes, each as a file name, an image and a storage kind, and
 * turns an entry into the pixels that are saved. allAssets gives the whole set and ends with
 * wordAssets, the pictures that carry text, which is also called on its own when only those are
 * rebuilt for another language. storedImage is applied to each entry just before it is written.
 */
#include "screens.hpp"
#include "sheets.hpp"

namespace dv::art {

std::vector<Asset> allAssets() {
  std::vector<Asset> out;
  out.push_back({"textures.png", makeTextures(), Storage::kOpaque});
  out.push_back({"obj.png", makeObjects(), Storage::kKeyed});
  out.push_back({"hero0.png", makeHeroSheet(Figure::kPlayer), Storage::kKeyed});
  out.push_back({"hero1.png", makeHeroSheet(Figure::kGuard), Storage::kKeyed});
  out.push_back({"hero2.png", makeHeroSheet(Figure::kHunter), Storage::kKeyed});
  out.push_back({"chr.png", makeChrSheet(), Storage::kKeyed});
  // One icon per size, named after it: for example, size 48 gives icon48.png from
  // makePickIcon(48).
  for (int size : {16, 32, 48, 64, 128, 256})
    out.push_back({"icon" + std::to_string(size) + ".png", makePickIcon(size), Storage::kAlpha});
  out.push_back({"btn_open.png", makeButton(Button::kOpen), Storage::kAlpha});
  out.push_back({"btn_save.png", makeButton(Button::kSave), Storage::kAlpha});
  out.push_back({"btn_new.png", makeButton(Button::kNew), Storage::kAlpha});
  out.push_back({"pct_pal.png", makeGlow(), Storage::kOpaque});
  // The word pictures come last. wordAssets returns a temporary vector, so its entries are moved
  // out rather than copied.
  for (Asset& a : wordAssets()) out.push_back(std::move(a));
  return out;
}

std::vector<Asset> wordAssets() {
  std::vector<Asset> out;
  // The glow is built once and handed to every page below that takes it.
  const Image glow = makeGlow();
  out.push_back({"pict_site.png", makeStudioLogo(), Storage::kOpaque});
  out.push_back({"pict_text.png", makePresents(), Storage::kOpaque});
  out.push_back({"pict_text2.png", makeCreditLine(), Storage::kOpaque});
  out.push_back({"pict_pr.png", makeTitleCard(glow), Storage::kOpaque});
  out.push_back({"pct_txt0.png", makeItemStrip(glow), Storage::kKeyed});
  out.push_back({"pct_txt1.png", makeLevelList(glow), Storage::kKeyed});
  out.push_back({"pct_txt2.png", makeLevelFrame(glow), Storage::kKeyed});
  out.push_back({"pct_txt3.png", makeAboutPage(glow), Storage::kKeyed});
  out.push_back({"pct_txt4.png", makeHelpPage(glow), Storage::kKeyed});
  out.push_back({"pct_txt5.png", makeVictoryPage(glow), Storage::kKeyed});
  out.push_back({"pct_txt6.png", makeSecondLevelList(glow), Storage::kKeyed});
  out.push_back({"pct_txt7.png", makeSecondLevelFrame(glow), Storage::kKeyed});
  return out;
}

// A kOpaque image is flattened against black and a kKeyed one against kKeyRed; only kAlpha returns
// the image as it is.
Image storedImage(const Asset& asset) {
  switch (asset.storage) {
    case Storage::kOpaque:
      return flattened(asset.image, rgb(0, 0, 0));
    case Storage::kKeyed:
      return flattened(asset.image, kKeyRed);
    case Storage::kAlpha:
      break;
  }
  return asset.image;
}

}  // namespace dv::art
