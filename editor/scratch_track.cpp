/*
 * Writes the grid as level.trk in a fresh temporary folder held by a ScratchHold, then writes and
 * reads other files beside it. Everything else depends on the constructor having made and held the
 * folder, and ok() tells whether it did.
 */
#include "scratch_track.hpp"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "track_io.hpp"

namespace dv {

// A folder removed by a starting editor before it was held is given up for a fresh one.
ScratchTrack::ScratchTrack(const TrackGrid& grid) {
  const QString pattern =
      QDir(QDir::tempPath())
          .filePath(QString::fromLatin1(kScratchPrefix) + QStringLiteral("XXXXXX"));
  // Each new QTemporaryDir replaces, and so removes, the folder of the attempt before.
  for (int attempt = 0; attempt < 3; ++attempt) {
    dir_ = std::make_unique<QTemporaryDir>(pattern);
    if (!dir_->isValid()) return;
    hold_ = std::make_unique<ScratchHold>(dir_->path());
    if (hold_->held()) break;
  }
  if (!hold_->held()) return;
  const QString path = dir_->filePath(QStringLiteral("level.trk"));
  if (writeTrackFile(path, grid)) track_path_ = path;
}

QString ScratchTrack::write(const QString& name, const QByteArray& bytes) {
  if (!dir_->isValid()) return {};
  const QString path = dir_->filePath(name);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    return {};
  return path;
}

QString ScratchTrack::withoutPaths(QString said) const {
  if (!ok()) return said;
  // The lead-in goes first, while the text still holds the full track path.
  said.remove(QStringLiteral("Файл «%1», ").arg(track_path_));
  return said.remove(dir_->path() + u'/');
}

QString ScratchTrack::firstGameReport() const {
  constexpr qint64 kMaxLine = 4096;
  QFile log(dir_->filePath(QStringLiteral("errors.log")));
  if (!dir_->isValid() || !log.open(QIODevice::ReadOnly)) return {};
  QString line = QString::fromUtf8(log.readLine(kMaxLine)).trimmed();
  // "DATE TIME. Error In [FORM]; NUMBER - DESCRIPTION": the number and the description.
  static const QString kAfter = QStringLiteral("]; ");
  const qsizetype from = line.indexOf(kAfter);
  // Example: a line "X [F]; 5 - Bad" keeps "5 - Bad"; without "]; " the whole line stays.
  if (from >= 0) line.remove(0, from + kAfter.size());
  return withoutPaths(line);
}

}  // namespace dv
