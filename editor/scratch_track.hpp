// The grid as a track file for the game and the solver to read: written into a fresh private
// folder of the system's temporary folder (never the program folder), created exclusively so
// that nothing in it can be a link, held against other editors' clean-up while this lives
// (scratch_folders.hpp), and removed with everything in it when this goes.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "scratch_folders.hpp"
#include "track_file.hpp"

namespace dv {

class ScratchTrack {
 public:
  explicit ScratchTrack(const TrackGrid& grid);

  // False when the folder or the track could not be written.
  bool ok() const { return !track_path_.isEmpty(); }
  QString trackPath() const { return track_path_; }
  QString folder() const { return dir_->path(); }

  // Writes `bytes` as `name` beside the track; its path, or empty on failure.
  QString write(const QString& name, const QByteArray& bytes);

  // What the game or the solver said about the track, without the temporary paths: the
  // lead-in "Файл «TRACK», " goes, any other path in the folder keeps only its file name.
  QString withoutPaths(QString said) const;
  // The first report line the game appended to errors.log in the folder (a test-play's
  // log folder), without its date and time and without the temporary paths; empty when
  // there is none.
  QString firstGameReport() const;

 private:
  std::unique_ptr<ScratchHold> hold_;  // let go after the folder is removed
  std::unique_ptr<QTemporaryDir> dir_;
  QString track_path_;
};

}  // namespace dv
