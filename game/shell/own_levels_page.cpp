/*
 * Draws and steers the level screen's third page, which lists the track names that
 * Folder::findTracks returns for the player's own levels folder. refresh reloads that list and
 * keeps the highlight where it can; key moves it and reports whether the page used the key; chosen
 * yields the highlighted name. draw loads its fonts on first use and paints the heading, the
 * folder path, either a problem note, an empty-folder note or one block of rows with scroll
 * arrows, and finally the hints. listing_ counts refreshes, so a caller can tell that the list was
 * reloaded.
 */
#include "shell/own_levels_page.hpp"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <utility>

#include "format/picture_size.hpp"
#include "lang/text.hpp"
#include "platform/resources.hpp"
#include "play/game_error.hpp"
#include "play/key_codes.hpp"
#include "shell/shown_text.hpp"
#include "startup/own_levels.hpp"

namespace dv {

namespace {

// Same key codes as the menu's, so Page Up and Page Down here are the keys the menu forwards.
constexpr std::int16_t kPageUp = 33, kPageDown = 34;

// The level screen's art: grey text, yellow highlights with a black shadow two pixels down and
// right, the heading at the top, the hints from y = 370.
constexpr std::uint32_t kGrey = 0xFFE2E2E2u, kYellow = 0xFFFFFF00u, kShadow = 0xFF000000u;
constexpr int kShadowOffset = 2;
constexpr int kHeadingTop = 28, kPathTop = 74, kListTop = 102, kRowHeight = 26, kHintTop = 370;
constexpr int kListLeft = 150, kListWidth = 340, kArrowX = 505;
constexpr int kMargin = 20;  // the path's and the notes' distance from the picture's edges

void drawLine(Surface& dst, const Font& font, int x, int y, const std::string& text,
              std::uint32_t colour, bool highlighted) {
  // The box runs from x to the picture's right edge and is two pixels taller than a line, leaving
  // room for the shadow.
  const Rect box{x, y, kPictureWidth - x, font.lineHeight() + kShadowOffset};
  // The shadow is drawn first, so the coloured text lands on top of it.
  if (highlighted)
    font.drawText(dst, {box.x + kShadowOffset, box.y + kShadowOffset, box.w, box.h}, text, kShadow,
                  false);
  font.drawText(dst, box, text, colour, false);
}

void drawCentred(Surface& dst, const Font& font, int y, const std::string& text,
                 std::uint32_t colour, bool highlighted) {
  // Text wider than the picture starts at x = 0 instead of going negative; for example, 700 pixels
  // of text gives max(0, -30) = 0.
  drawLine(dst, font, std::max(0, (kPictureWidth - font.textWidth(text)) / 2), y, text, colour,
           highlighted);
}

// A small filled triangle pointing up or down, `size` pixels wide, its top-left at x, y.
void drawArrow(Surface& dst, int x, int y, int size, bool up) {
  // With size 14 there are 7 rows. Pointing up, row r is 2r+1 pixels wide, from 1 pixel at the top
  // to 13 at the bottom, all centred on x + 7.
  const int rows = size / 2;
  for (int r = 0; r < rows; ++r) {
    const int half = up ? r : rows - 1 - r;
    dst.fillRect({x + size / 2 - half, y + r, 2 * half + 1, 1}, kYellow);
  }
}

}  // namespace

OwnLevelsPage::OwnLevelsPage(std::string folder_path, const Folder* folder)
    : folder_path_(std::move(folder_path)), folder_(folder) {}

OwnLevelsPage::~OwnLevelsPage() = default;

void OwnLevelsPage::refresh() {
  // Incremented on every refresh, even when the reloaded list is identical, so the menu's
  // Shown::own_listing differs and the page is redrawn.
  ++listing_;
  // The name and index are saved before the list is cleared, so the highlight can follow the same
  // track afterwards.
  const std::optional<std::string> was = chosen();
  const int was_at = selected_;
  names_.clear();
  problem_.clear();
  // Any problem leaves names_ empty and problem_ set. draw then shows problem_ in place of the
  // list.
  if (!folder_ || folder_path_.empty()) {
    problem_ = tr("не задана домашняя папка");
  } else if (std::string why = makeOwnLevelsFolder(folder_path_); !why.empty()) {
    problem_ = std::move(why);
  } else {
    try {
      names_ = folder_->findTracks();
    } catch (const GameError& e) {
      problem_ = e.description();
    }
  }
  if (names_.empty()) {
    selected_ = -1;
    return;
  }
  if (was) {
    const auto it = std::find(names_.begin(), names_.end(), *was);
    if (it != names_.end()) {
      selected_ = static_cast<int>(it - names_.begin());
      return;
    }
  }
  // When the old name is gone, the old index is clamped into the new list. For example, index 5
  // with 3 names left becomes 2; -1 from a previously empty list becomes 0.
  selected_ = std::clamp(was_at, 0, static_cast<int>(names_.size()) - 1);
}

bool OwnLevelsPage::key(std::int16_t keyCode) {
  // With an empty list, last is -1 and selected_ is -1, so Up and Down change nothing yet still
  // count as used.
  const int last = static_cast<int>(names_.size()) - 1;
  switch (keyCode) {
    case kKeyUp:
      if (selected_ > 0) --selected_;
      return true;
    case kKeyDown:
      if (selected_ < last) ++selected_;
      return true;
    case kPageUp:
      // On the first block, Page Up returns false, so the menu treats it as leaving for the second
      // mine's page, just as it does with Left, which also returns false here.
      if (firstShown() == 0) return false;
      selected_ = firstShown() - kRowsPerPage;
      return true;
    case kPageDown:
      // Page Down moves only when the next block has at least one row. At the last block it
      // changes nothing, but still reports the key as used, so the page stays.
      if (firstShown() + kRowsPerPage <= last) selected_ = firstShown() + kRowsPerPage;
      return true;
    default:
      return false;
  }
}

std::optional<std::string> OwnLevelsPage::chosen() const {
  if (selected_ < 0 || selected_ >= static_cast<int>(names_.size())) return std::nullopt;
  return names_[static_cast<std::size_t>(selected_)];
}

void OwnLevelsPage::loadFonts() {
  // Loading is attempted once per page object. After a failure, later draws keep showing no text.
  if (fonts_tried_) return;
  fonts_tried_ = true;
  // The page still works without them; it just shows no text.
  try {
    heading_ = std::make_unique<Font>(findResource("FONT", "bold"), 30);
    row_ = std::make_unique<Font>(findResource("FONT", "bold"), 21);
    text_ = std::make_unique<Font>(findResource("FONT", "regular"), 20);
    path_ = std::make_unique<Font>(findResource("FONT", "regular"), 16);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "menu: %s\n", e.what());
    // heading_ is created first, so any failure among the four leaves it empty, and draw checks
    // heading_ alone before using all four fonts.
    heading_.reset();
  }
}

void OwnLevelsPage::draw(Surface& dst) {
  loadFonts();
  if (!heading_) return;
  drawCentred(dst, *heading_, kHeadingTop, tr("Свои уровни"), kYellow, true);
  const int wide = kPictureWidth - 2 * kMargin;
  const auto measure_path = [this](std::string_view s) { return path_->textWidth(s); };
  drawCentred(dst, *path_, kPathTop,
              fitText(printableText(folder_path_), wide, measure_path, Cut::kStart), kGrey, false);

  const int rows_height = kRowsPerPage * kRowHeight;
  // A problem note takes precedence over the empty-folder note, because a failed listing also
  // leaves names_ empty.
  if (!problem_.empty()) {
    text_->drawText(dst, {kMargin * 3, kListTop, kPictureWidth - 6 * kMargin, rows_height},
                    trf("Папка своих уровней недоступна: %1", {printableText(problem_)}), kGrey);
  } else if (names_.empty()) {
    text_->drawText(dst, {kMargin * 3, kListTop, kPictureWidth - 6 * kMargin, rows_height},
                    tr("Здесь пока нет уровней. Положите в эту папку файлы *.trk - или "
                       "сохраните уровень в редакторе: он сохраняет их сюда же."),
                    kGrey);
  } else {
    const auto measure_row = [this](std::string_view s) { return row_->textWidth(s); };
    const int first = firstShown();
    // The last block can be short: with 23 names and 10 rows per page, the block from 20 draws
    // rows 20 to 22.
    const int end = std::min(first + kRowsPerPage, static_cast<int>(names_.size()));
    for (int i = first; i < end; ++i) {
      const std::string title = fitText(trackTitle(names_[static_cast<std::size_t>(i)]), kListWidth,
                                        measure_row, Cut::kEnd);
      const bool highlighted = i == selected_;
      drawLine(dst, *row_, kListLeft, kListTop + kRowHeight * (i - first), title,
               highlighted ? kYellow : kGrey, highlighted);
    }
    constexpr int kArrowSize = 14;
    // The up arrow shows that names lie above the first drawn row; the down arrow shows that names
    // lie past end.
    if (first > 0) drawArrow(dst, kArrowX, kListTop + 6, kArrowSize, true);
    if (end < static_cast<int>(names_.size()))
      drawArrow(dst, kArrowX, kListTop + rows_height - kRowHeight + 8, kArrowSize, false);
  }
  // TRANSLATORS: under the list of the player's own levels (the level screen's third page);
  // each line break starts a line of the screen.
  const std::string hints =
      tr("Вверх, вниз - выбор, Ввод - играть.\nPgUp, PgDn - другие десять. Влево - уровни 10 - "
         "18.\nESC - назад.");
  int y = kHintTop;
  std::size_t start = 0;
  for (;;) {
    // For the last line find returns npos, and substr with npos - start takes the rest. The three
    // lines are therefore drawn at y = 370, 370 + h and 370 + 2h, where h is the text font's line
    // height.
    const std::size_t end = hints.find('\n', start);
    drawCentred(dst, *text_, y, hints.substr(start, end - start), kGrey, false);
    if (end == std::string::npos) break;
    start = end + 1;
    y += text_->lineHeight();
  }
}

}  // namespace dv
