// Reading and writing track files on disk for the editor. Each call opens, uses and closes
// its file; nothing stays open between calls.
#pragma once

#include <QString>
#include <optional>

#include "track_file.hpp"

namespace dv {

// Reads the whole track at `path` (see TrackReader). Empty when the path is no regular file,
// cannot be read, or does not hold a track the editor accepts.
std::optional<TrackGrid> readTrackFile(const QString& path);

// Writes `grid` to `path` atomically: the file is either the new 885 bytes or, on any
// failure, exactly what it was before (or still absent). True on success.
bool writeTrackFile(const QString& path, const TrackGrid& grid);

}  // namespace dv
