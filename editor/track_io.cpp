#include "track_io.hpp"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtGlobal>

namespace dv {

namespace {

constexpr qint64 kChunkBytes = 64 * 1024;

}  // namespace

std::optional<TrackGrid> readTrackFile(const QString& path) {
  // Folders, pipes and devices are not tracks; a pipe would block the window forever.
  if (!QFileInfo(path).isFile()) return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  TrackReader reader;
  QByteArray chunk;
  while (!reader.done()) {
    chunk = file.read(kChunkBytes);
    if (chunk.isEmpty()) break;
    reader.feed(std::string_view(chunk.constData(), static_cast<std::size_t>(chunk.size())));
  }
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  TrackReadResult result = reader.finish();
  if (!result.ok()) return std::nullopt;
  return result.grid;
}

bool writeTrackFile(const QString& path, const TrackGrid& grid) {
  if (QFileInfo(path).isDir()) return false;
  const std::string bytes = writeTrack(grid);
  QSaveFile file(path);
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly)) return false;
  const auto size = static_cast<qint64>(bytes.size());
  // write() only fills the buffer, and commit() renames even when its own last write fails
  // (a full disk would leave an empty track): the bytes must be on disk before the commit.
  if (file.write(bytes.data(), size) != size || !file.flush()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace dv
