#include "scratch_folders.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>

namespace dv {

namespace {

// The folder at `path` opened (never through a link) and locked exclusively without
// waiting; none when it cannot be, or someone holds it.
FileDescriptor lockFolder(const QString& path) {
  FileDescriptor fd(
      ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.valid() || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return {};
  return fd;
}

// True while `fd` is still the folder found at `path`.
bool stillAt(int fd, const QString& path) {
  struct stat opened {};
  struct stat named {};
  return ::fstat(fd, &opened) == 0 && ::lstat(QFile::encodeName(path).constData(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

}  // namespace

ScratchHold::ScratchHold(const QString& path) : fd_(lockFolder(path)) {
  if (fd_.valid() && !stillAt(fd_.get(), path)) fd_.close();
}

int removeStaleScratchFolders(const QString& temp_folder) {
  const QDir temp(temp_folder);
  const QStringList names =
      temp.entryList({QString::fromLatin1(kScratchPrefix) + u'*'},
                     QDir::Dirs | QDir::NoSymLinks | QDir::Hidden | QDir::System);
  int removed = 0;
  for (const QString& name : names) {
    const QString path = temp.filePath(name);
    if (QFileInfo(path).ownerId() != ::geteuid()) continue;
    const FileDescriptor fd = lockFolder(path);
    if (!fd.valid()) continue;  // its editor still runs
    // Held while it goes, so that no editor can take it meanwhile.
    if (stillAt(fd.get(), path) && QDir(path).removeRecursively()) ++removed;
  }
  return removed;
}

}  // namespace dv
