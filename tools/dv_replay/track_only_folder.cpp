/*
 * Passes every file operation on to the wrapped folder except two. findTracks returns only the
 * stored name, without checking that it exists. writeFileAtomic ignores its arguments, so nothing
 * is written.
 */
#include "track_only_folder.hpp"

#include <utility>

namespace dv {

TrackOnlyFolder::TrackOnlyFolder(const Folder& inner, std::string track_name)
    : inner_(inner), track_name_(std::move(track_name)) {}

std::vector<std::string> TrackOnlyFolder::findTracks() const {
  return {track_name_};
}

std::string TrackOnlyFolder::join(const std::string& name) const {
  return inner_.join(name);
}

std::string TrackOnlyFolder::readFile(const std::string& path) const {
  return inner_.readFile(path);
}

std::unique_ptr<ByteSource> TrackOnlyFolder::openFile(const std::string& path) const {
  return inner_.openFile(path);
}

void TrackOnlyFolder::writeFileAtomic(const std::string&, const std::string&) const {}

}  // namespace dv
