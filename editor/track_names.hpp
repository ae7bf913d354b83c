// Track names and the program folder: which names are allowed, which tracks the folder holds
// and in which order, and which file a name stands for. A track name is a file name of the
// program folder without its ".trk" extension.
#pragma once

#include <QString>
#include <QStringList>

namespace dv {

// False for the empty name, ".", "..", and any name holding '/', '\' or a NUL: such a name
// would leave the program folder or name no file, so nothing is read or written for it.
bool isValidTrackName(const QString& name);

// The game's order of track file names, on their UTF-8 bytes: runs of ASCII digits compare
// by their value ("level2" before "level10"), ASCII letters without regard to case, other
// bytes by value; names that still tie compare byte for byte.
bool naturalLess(const QString& a, const QString& b);

// Case-insensitive match of `text` against `pattern`, where '*' stands for any run of
// characters and '?' for any one character.
bool wildcardMatch(const QString& pattern, const QString& text);

struct TrackList {
  bool searched = false;  // false when the folder could not be searched
  QStringList names;      // in the game's order
};

// The tracks of `folder`: every regular file (or link to one) whose name matches "*.trk" in
// any case, ordered by whole file name, listed without its last four characters.
TrackList listTracks(const QString& folder);

// True when a regular file of `folder` matches name + ".trk" as a folder search pattern
// ('*' and '?' act as wildcards, case does not matter). False for an invalid name.
bool trackExists(const QString& folder, const QString& name);

// The file that the valid name `name` stands for: the file name + ".trk" when it exists,
// else a regular file whose name equals it but for case (the first in natural order), else
// the not yet existing file name + ".trk". Always a path directly inside `folder`. Empty for
// an invalid name.
QString trackPath(const QString& folder, const QString& name);

}  // namespace dv
