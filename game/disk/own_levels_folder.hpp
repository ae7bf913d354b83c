#pragma once
// The player's own levels folder as the rules see it. Its file names are outside input: a track
// is listed only when it is a regular file of the folder itself (never a link, never a name
// with a slash), and it is read through the folder with no link followed, within a size bound.
// The game never writes here.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "play/folder.hpp"

namespace dv {

class OwnLevelsFolder : public Folder {
 public:
  // A track larger than this is refused (a track of the format takes a few kilobytes).
  static constexpr std::size_t kMaxTrackBytes = 1u << 20;

  // `path`: the folder, absolute, without a trailing '/'.
  explicit OwnLevelsFolder(std::string path);

  // The names of the regular files matching "*.trk" case-insensitively, links left out, in
  // natural order. GameError 75 when the folder cannot be read.
  std::vector<std::string> findTracks() const override;
  std::string join(const std::string& name) const override;
  // Only join(name) of a plain name: GameError 53 when it is missing (or names anything else),
  // 75 when it is a link, not a regular file, unreadable or larger than kMaxTrackBytes.
  std::string readFile(const std::string& path) const override;
  // Writes nothing: GameError 75.
  void writeFileAtomic(const std::string& path, const std::string& bytes) const override;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace dv
