// The pictures of the intro and the main menu. Sizes are fixed: the intro and the menu
// draw them at fixed places (see each one). Their words are in the language in use (tr());
// a text too long for its place is drawn smaller or wrapped, never cut.
#pragma once

#include <string>
#include <vector>

#include "image.hpp"

namespace dv::art {

// 640 by 480, opaque: an olive-yellow glow, (89, 89, 0) at the centre, black at the edges.
// The menu's background; the menu overlays are anti-aliased against it.
Image makeGlow();

// Intro, opaque. 345 by 134: the studio's logo (a mark and its name) on black.
Image makeStudioLogo();
// 345 by 50: "ПРЕДСТАВЛЯЕТ", white capitals centred on black.
Image makePresents();
// 345 by 50: a one-line credit, white capitals centred on black.
Image makeCreditLine();
// 640 by 480: the title card on the glow.
Image makeTitleCard(const Image& glow);

// Menu overlays, clear where the background shows (stored on pure red).
// 340 by 116: four items of 29 rows each, grey at x 0..169, highlighted at x 170..339;
// drawn at (235, 240 + 29 r).
Image makeItemStrip(const Image& glow);
// 752 by 270: the nine level names, row k at y = 29 (k − 1); grey at x 0..369, highlighted
// from x 370; a 370-wide strip is drawn 376 wide at (132, 80 + 29 (k − 1)).
Image makeLevelList(const Image& glow);
// The same for levels 10 to 18, the level screen's second page.
Image makeSecondLevelList(const Image& glow);
// 640 by 480 each, drawn at (0, 0): the level screen's frame (clear where the list goes),
// the about page, the help page and the victory page.
Image makeLevelFrame(const Image& glow);
Image makeAboutPage(const Image& glow);
Image makeHelpPage(const Image& glow);
Image makeVictoryPage(const Image& glow);
// 640 by 480, drawn at (0, 0): the frame of the level screen's second page (levels 10 to
// 18), clear where the list goes; beneath it, which keys start them and switch pages.
Image makeSecondLevelFrame(const Image& glow);

// The names of the nine levels, as the level list shows them ("1 - Первый заход." …), in the
// language in use.
std::vector<std::string> levelNames();
// The names of levels 10 to 18 ("10 - Галереи." …), in the language in use.
std::vector<std::string> secondLevelNames();

}  // namespace dv::art
