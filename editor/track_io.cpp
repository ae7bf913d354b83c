/*
 * Connects the byte-level reader and writer to files on disk. readTrackFile accepts only a regular
 * file and feeds the reader in 64 KiB pieces until it is done or the file runs out. Reader errors
 * become Russian sentences. writeTrackFile goes through QSaveFile, so the target changes only at
 * commit. removeSaveLeftovers deletes old temporary files of such saves. Every failure is reported
 * through say, which does nothing for a null problem pointer.
 */
#include "track_io.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QtGlobal>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "editor_text.hpp"
#include "track_names.hpp"

namespace dv {

namespace {

constexpr qint64 kChunkBytes = 64 * 1024;
constexpr std::time_t kLeftoverAgeSeconds = 60;  // a live save renames long before this

void say(QString* problem, const QString& text) {
  if (problem != nullptr) *problem = text;
}

QString readerProblem(const TrackReadResult& result) {
  switch (result.error) {
    case TrackReadError::kEndOfFile:
      return qtr("Файл кончается раньше времени: в треке 50 строк, а здесь %1.")
          .arg(result.line - 1);
    case TrackReadError::kShortLine:
      return qtr("Строка %1 короче 16 знаков.").arg(result.line);
    case TrackReadError::kNotADigit:
      return qtr("В строке %1 не цифра.").arg(result.line);
    case TrackReadError::kNone:
      break;
  }
  return {};
}

}  // namespace

std::optional<TrackGrid> readTrackFile(const QString& path, QString* problem) {
  // Folders, pipes and devices are not tracks; a pipe would block the window forever.
  const QFileInfo info(path);
  if (!info.isFile()) {
    say(problem, !info.exists() ? qtr("Такого файла больше нет.")
                 : info.isDir() ? qtr("Это папка, а не файл.")
                                : qtr("Это не обычный файл."));
    return std::nullopt;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    say(problem, file.errorString());
    return std::nullopt;
  }
  TrackReader reader;
  QByteArray chunk;
  while (!reader.done()) {
    chunk = file.read(kChunkBytes);
    if (chunk.isEmpty()) break;
    reader.feed(std::string_view(chunk.constData(), static_cast<std::size_t>(chunk.size())));
  }
  // This is checked before finish, so a read error is reported as such and not as a file that ends
  // too early.
  if (file.error() != QFileDevice::NoError) {
    say(problem, file.errorString());
    return std::nullopt;
  }
  TrackReadResult result = reader.finish();
  if (!result.ok()) {
    say(problem, readerProblem(result));
    return std::nullopt;
  }
  return result.grid;
}

bool writeTrackFile(const QString& path, const TrackGrid& grid, QString* problem) {
  if (QFileInfo(path).isDir()) {
    say(problem, QString::fromLocal8Bit(std::strerror(EISDIR)));
    return false;
  }
  const std::string bytes = writeTrack(grid);
  QSaveFile file(path);
  // Without the fallback, a target that cannot be replaced by a rename makes the save fail instead
  // of being written over in place.
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly)) {
    say(problem, file.errorString());
    return false;
  }
  const auto size = static_cast<qint64>(bytes.size());
  // write() only fills the buffer, and commit() renames even when its own last write fails
  // (a full disk would leave an empty track): the bytes must be on disk before the commit.
  if (file.write(bytes.data(), size) != size || !file.flush()) {
    say(problem, file.errorString());
    // The temporary file is dropped and the target stays as it was.
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) {
    say(problem, file.errorString());
    return false;
  }
  return true;
}

void removeSaveLeftovers(const QString& folder) {
  static const QRegularExpression kLeftover(
      QStringLiteral("^(.+)\\.[Tt][Rr][Kk]\\.[A-Za-z0-9]{6}$"));
  const std::time_t now = std::time(nullptr);
  const QDir dir(folder);
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    const QRegularExpressionMatch match = kLeftover.match(name);
    // The part before ".trk" must be a valid track name, so only names that a save of a track
    // could produce are touched.
    if (!match.hasMatch() || !isValidTrackName(match.captured(1))) continue;
    const QByteArray path = QFile::encodeName(dir.filePath(name));
    struct stat info {};
    // lstat does not follow links, so a link with a matching name is not a regular file here and
    // is left alone.
    if (lstat(path.constData(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    // Files of other users stay. So does anything changed within the last minute, since a save may
    // still be writing it.
    if (info.st_uid != geteuid() || now - info.st_mtime <= kLeftoverAgeSeconds) continue;
    unlink(path.constData());
  }
}

}  // namespace dv
