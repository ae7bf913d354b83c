#include "scratch_track.hpp"

#include <QDir>
#include <QSaveFile>

#include "track_io.hpp"

namespace dv {

ScratchTrack::ScratchTrack(const TrackGrid& grid)
    : dir_(QDir(QDir::tempPath()).filePath(QStringLiteral("deep-vein-editor-XXXXXX"))) {
  if (!dir_.isValid()) return;
  const QString path = dir_.filePath(QStringLiteral("level.trk"));
  if (writeTrackFile(path, grid)) track_path_ = path;
}

QString ScratchTrack::write(const QString& name, const QByteArray& bytes) {
  if (!dir_.isValid()) return {};
  const QString path = dir_.filePath(name);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    return {};
  return path;
}

}  // namespace dv
