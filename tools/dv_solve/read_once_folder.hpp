#pragma once
// The track's folder with every small file read once: a restart reloads the track (and reads
// the progress file) on every catch, and the search meets millions of them. A failed open
// fails the same way every time.
//
// Only files of at most kMaxKeptBytes are kept. A larger one (a link to a huge or sparse file,
// say) is streamed from the folder on every open, so the solver holds no more of it than the
// rules' readers do, however large it is.

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "play/folder.hpp"
#include "play/game_error.hpp"

namespace dv {

class ReadOnceFolder : public Folder {
 public:
  // Far more than a track or a progress file holds.
  static constexpr std::size_t kMaxKeptBytes = 1u << 20;

  // `inner` must outlive this.
  explicit ReadOnceFolder(const Folder& inner) : inner_(inner) {}

  std::vector<std::string> findTracks() const override { return inner_.findTracks(); }
  std::string join(const std::string& name) const override { return inner_.join(name); }
  // Whole reads are the inner folder's, never kept: the rules read through openFile.
  std::string readFile(const std::string& path) const override { return inner_.readFile(path); }
  std::unique_ptr<ByteSource> openFile(const std::string& path) const override;
  void writeFileAtomic(const std::string& path, const std::string& bytes) const override {
    inner_.writeFileAtomic(path, bytes);
  }

 private:
  struct TooLarge {};
  const Folder& inner_;
  mutable std::map<std::string, std::variant<std::string, GameError, TooLarge>> files_;
};

}  // namespace dv
