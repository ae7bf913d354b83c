#include "scratch_track.hpp"

#include <QDir>
#include <QFile>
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

QString ScratchTrack::withoutPaths(QString said) const {
  if (!ok()) return said;
  said.remove(QStringLiteral("Файл «%1», ").arg(track_path_));
  return said.remove(dir_.path() + u'/');
}

QString ScratchTrack::firstGameReport() const {
  constexpr qint64 kMaxLine = 4096;
  QFile log(dir_.filePath(QStringLiteral("errors.log")));
  if (!dir_.isValid() || !log.open(QIODevice::ReadOnly)) return {};
  QString line = QString::fromUtf8(log.readLine(kMaxLine)).trimmed();
  // "DATE TIME. Error In [FORM]; NUMBER - DESCRIPTION": the number and the description.
  static const QString kAfter = QStringLiteral("]; ");
  const qsizetype from = line.indexOf(kAfter);
  if (from >= 0) line.remove(0, from + kAfter.size());
  return withoutPaths(line);
}

}  // namespace dv
