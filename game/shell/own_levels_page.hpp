#pragma once
// The level screen's third page, "Свои уровни": the tracks of the player's own levels folder
// (startup/own_levels.hpp), sorted by name, ten to a page. Up and Down move the highlight (on
// to the ten before or after), Page Up and Page Down move by ten; Enter plays the highlighted
// track. The folder's path is shown above the list, shortened at its start when it is long; an
// empty folder says where levels go, and a folder that cannot be made or read says why.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/font.hpp"
#include "platform/surface.hpp"
#include "play/folder.hpp"

namespace dv {

class OwnLevelsPage {
 public:
  static constexpr int kRowsPerPage = 10;

  // `folder_path` is the own levels folder (empty: none is known); `folder` lists and reads it
  // and must outlive the page (null: none).
  OwnLevelsPage(std::string folder_path, const Folder* folder);
  ~OwnLevelsPage();

  // Makes the folder when it is missing and lists it again. The highlight stays on the name it
  // was on while that is still there, else at its place (within the list).
  void refresh();

  // Up, Down, Page Up or Page Down; false when the key moves nothing here (Page Up on the first
  // ten: the level screen then goes back to its second page).
  bool key(std::int16_t keyCode);

  const std::vector<std::string>& names() const { return names_; }
  // The highlighted row's index into names(); -1 when the list is empty.
  int selected() const { return selected_; }
  // The index of the first row on the shown ten.
  int firstShown() const { return selected_ < 0 ? 0 : selected_ / kRowsPerPage * kRowsPerPage; }
  // The highlighted track's file name; none when the list is empty.
  std::optional<std::string> chosen() const;
  // Why the folder cannot be listed; empty when it can.
  const std::string& problem() const { return problem_; }
  // Changes on every refresh, so that a redraw can tell a new listing from the old one.
  std::uint32_t listing() const { return listing_; }

  // The page over the level screen's background: heading, path, the ten rows with the arrows
  // that say more lie above or below, and the key hints.
  void draw(Surface& dst);

 private:
  void loadFonts();

  std::string folder_path_;
  const Folder* folder_;
  std::vector<std::string> names_;
  int selected_ = -1;
  std::string problem_;
  std::uint32_t listing_ = 0;
  bool fonts_tried_ = false;
  std::unique_ptr<Font> heading_, row_, text_, path_;
};

}  // namespace dv
