// Reading and writing track files on disk for the editor. Each call opens, uses and closes
// its file; nothing stays open between calls.
#pragma once

#include <QString>
#include <optional>

#include "track_file.hpp"

namespace dv {

// Reads the whole track at `path` (see TrackReader). Empty when the path is no regular file,
// cannot be read, or does not hold a track the editor accepts; `problem`, when given, then
// says why in one Russian sentence (the line that failed, or the system's error).
std::optional<TrackGrid> readTrackFile(const QString& path, QString* problem = nullptr);

// Writes `grid` to `path` atomically: the file is either the new 885 bytes or, on any
// failure, exactly what it was before (or still absent). True on success; on failure
// `problem`, when given, holds the system's error.
bool writeTrackFile(const QString& path, const TrackGrid& grid, QString* problem = nullptr);

// Removes what saves killed between writing and renaming left in `folder`: regular files
// named "<track>.trk." (".trk" in any case, as the file saved over may be named) and six
// ASCII letters or digits (the temporary names of the atomic
// save), owned by this user and unchanged for over a minute. Links, folders and anything
// else stay.
void removeSaveLeftovers(const QString& folder);

}  // namespace dv
