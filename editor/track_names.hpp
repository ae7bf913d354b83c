// Track names and the program folder: which names are allowed, which tracks the folder holds
// and in which order, and which file a name stands for. A track name is a file name of the
// program folder without its ".trk" extension.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace dv {

// False for the empty name, ".", "..", any name holding '/', '\' or a NUL (it would leave
// the program folder or name no file), any name holding one of * ? < > : " | (they cannot
// stand in a file name on every system tracks travel to), any name holding U+FFFD (the
// stand-in for bytes of a file name that are not UTF-8, so it names no file as shown), and
// any name that begins or ends with a blank (a name of blanks looks like no name at all, and
// such a file would still be a level of the game). Nothing is read or written for an invalid
// name.
bool isValidTrackName(const QString& name);
// Why `name` is not valid, in one Russian sentence for the user; empty for a valid name.
QString trackNameProblem(const QString& name);

// The game's order of track file names, on their bytes: runs of ASCII digits compare by
// their value ("level2" before "level10"), ASCII letters without regard to case, other bytes
// by value; names that still tie compare byte for byte.
bool naturalLess(const QByteArray& a, const QByteArray& b);
// The same order on the UTF-8 bytes of `a` and `b`.
bool naturalLess(const QString& a, const QString& b);

struct TrackList {
  bool searched = false;  // false when the folder could not be searched
  QStringList names;      // in the game's order
};

// The tracks of `folder`, in the game's order of whole file names: every file whose name
// ends in ".trk" in any ASCII case and that is a regular file, or a link that leads to a
// regular file inside the folder. Listed without the last four characters, as UTF-8 with
// U+FFFD for bytes that are not. Links that lead out of the folder, or nowhere, are left out.
TrackList listTracks(const QString& folder);

// True when the valid name `name` stands for a listed track: name + ".trk", equal to a
// listed file name but for case.
bool trackExists(const QString& folder, const QString& name);

// The file to read or write for `name`: the track named exactly name + ".trk" when there is
// such a file, else a listed track whose name equals it but for case (the first in natural
// order), else the not yet existing file name + ".trk" directly inside `folder`. A link that
// leads to a regular file inside the folder gives that file's resolved path. Empty for an
// invalid name, and for a name that stands for a link leading out of the folder or nowhere.
QString trackPath(const QString& folder, const QString& name);

}  // namespace dv
