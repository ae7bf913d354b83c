/*
 * Lists, reads and writes the files of one game folder, turning every failure into a GameError.
 * findTracks lists regular files ending in .trk in natural order; openFile checks that a path is a
 * regular file before opening it and hands back a FileSource that reads it in pieces; readFile
 * collects such a source whole; writeFileAtomic goes through writeAtomically.
 */
#include "disk/disk_folder.hpp"

#include <fcntl.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include "format/name_order.hpp"
#include "lang/text.hpp"
#include "play/game_error.hpp"
#include "posix/atomic_write.hpp"
#include "posix/file_descriptor.hpp"
#include "posix/file_io.hpp"

namespace dv {
namespace fs = std::filesystem;

// ASCII-only lower-casing: "SONG.TRK" and "song.trk" both match; a name shorter than 4 characters
// never does.
bool hasTrackExtension(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; });
  return ext == ".trk";
}

namespace {

GameError accessError(const std::string& path, const std::string& why) {
  return GameError(kErrFileAccess, trf("Ошибка доступа к файлу «%1»: %2", {path, why}));
}

GameError writeError(const std::string& path) {
  return GameError(kErrFileAccess, trf("Не удалось записать файл «%1»", {path}));
}

// A regular file read front to back in the pieces its reader asks for.
class FileSource : public ByteSource {
 public:
  FileSource(FileDescriptor fd, std::string path) : fd_(std::move(fd)), path_(std::move(path)) {}

  std::size_t read(char* buf, std::size_t n) override {
    const ssize_t got = readSome(fd_.get(), buf, n);
    if (got < 0) throw accessError(path_, tr("ошибка чтения"));
    return static_cast<std::size_t>(got);
  }

 private:
  FileDescriptor fd_;
  std::string path_;
};

}  // namespace

DiskFolder::DiskFolder(std::string path) : path_(std::move(path)) {}

std::vector<std::string> DiskFolder::findTracks() const {
  std::vector<std::string> names;
  std::error_code ec;
  // An empty path lists the current folder. An error from opening or advancing the listing ends
  // the loop and throws below; an entry whose type cannot be read is skipped.
  fs::directory_iterator it(path_.empty() ? "." : path_, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code type_ec;
    if (!it->is_regular_file(type_ec)) continue;
    std::string name = it->path().filename().string();
    if (hasTrackExtension(name)) names.push_back(std::move(name));
  }
  if (ec) throw GameError(kErrFileAccess, trf("Не удалось прочитать папку «%1»", {path_}));
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return naturalLess(a, b); });
  return names;
}

// A path already ending in '/' gets no second slash.
std::string DiskFolder::join(const std::string& name) const {
  if (path_.empty()) return name;
  if (path_.back() == '/') return path_ + name;
  return path_ + "/" + name;
}

std::string DiskFolder::readFile(const std::string& path) const {
  std::unique_ptr<ByteSource> source = openFile(path);
  std::string bytes;
  // read returns 0 at the end of the file, which ends the loop.
  char buf[1 << 16];
  while (const std::size_t n = source->read(buf, sizeof buf)) bytes.append(buf, n);
  return bytes;
}

std::unique_ptr<ByteSource> DiskFolder::openFile(const std::string& path) const {
  std::error_code ec;
  fs::file_status st = fs::status(path, ec);
  // Checked before ec so a missing or empty path reports kErrFileNotFound rather than an access
  // error.
  if (st.type() == fs::file_type::not_found || path.empty()) {
    throw GameError(kErrFileNotFound, trf("Файл «%1» не найден", {path}));
  }
  if (ec) throw accessError(path, tr("нет сведений о файле"));
  if (st.type() != fs::file_type::regular) throw accessError(path, tr("это не обычный файл"));
  // The open cannot stall on a file swapped for a pipe after the check.
  OpenedFile opened = openRegularFile(AT_FDCWD, path, O_RDONLY, Links::kFollow);
  // The open's own check catches a file that stopped being regular after status().
  if (opened.error == kNotRegularFile) throw accessError(path, tr("это не обычный файл"));
  if (opened.error != 0) throw accessError(path, tr("файл не открывается"));
  return std::make_unique<FileSource>(std::move(opened.fd), path);
}

void DiskFolder::writeFileAtomic(const std::string& path, const std::string& bytes) const {
  if (!writeAtomically(AT_FDCWD, path, bytes).ok()) throw writeError(path);
}

}  // namespace dv
