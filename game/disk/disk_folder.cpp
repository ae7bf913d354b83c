#include "disk/disk_folder.hpp"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include "format/name_order.hpp"
#include "lang/text.hpp"
#include "play/game_error.hpp"

namespace dv {
namespace fs = std::filesystem;

namespace {

bool hasTrackExtension(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; });
  return ext == ".trk";
}

GameError accessError(const std::string& path, const std::string& why) {
  return GameError(kErrFileAccess, trf("Ошибка доступа к файлу «%1»: %2", {path, why}));
}

GameError writeError(const std::string& path) {
  return GameError(kErrFileAccess, trf("Не удалось записать файл «%1»", {path}));
}

// An open file descriptor, closed with its owner.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now; false when the close reports a failure (e.g. a delayed write error).
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// A regular file read front to back in the pieces its reader asks for.
class FileSource : public ByteSource {
 public:
  FileSource(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}

  std::size_t read(char* buf, std::size_t n) override {
    for (;;) {
      const ssize_t got = ::read(fd_.get(), buf, n);
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) throw accessError(path_, tr("ошибка чтения"));
    }
  }

 private:
  Fd fd_;
  std::string path_;
};

bool writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Creates a new file under `path` + ".tmp" + six random letters, exclusively: an existing
// name (a link, a file left by an earlier run) is never opened. Returns the descriptor
// and sets `tmp` to the name, or returns -1.
int createTemporary(const std::string& path, std::string& tmp) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned char noise[6];
    if (::getentropy(noise, sizeof noise) != 0) return -1;
    tmp = path + ".tmp";
    for (unsigned char b : noise) tmp += kLetters[b % (sizeof kLetters - 1)];
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// The folder part of `path` ("." when it has none), for syncing the rename.
std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

DiskFolder::DiskFolder(std::string path) : path_(std::move(path)) {}

std::vector<std::string> DiskFolder::findTracks() const {
  std::vector<std::string> names;
  std::error_code ec;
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

std::string DiskFolder::join(const std::string& name) const {
  if (path_.empty()) return name;
  if (path_.back() == '/') return path_ + name;
  return path_ + "/" + name;
}

std::string DiskFolder::readFile(const std::string& path) const {
  std::unique_ptr<ByteSource> source = openFile(path);
  std::string bytes;
  char buf[1 << 16];
  while (const std::size_t n = source->read(buf, sizeof buf)) bytes.append(buf, n);
  return bytes;
}

std::unique_ptr<ByteSource> DiskFolder::openFile(const std::string& path) const {
  std::error_code ec;
  fs::file_status st = fs::status(path, ec);
  if (st.type() == fs::file_type::not_found || path.empty()) {
    throw GameError(kErrFileNotFound, trf("Файл «%1» не найден", {path}));
  }
  if (ec) throw accessError(path, tr("нет сведений о файле"));
  if (st.type() != fs::file_type::regular) throw accessError(path, tr("это не обычный файл"));
  // Non-blocking, so a file swapped for a pipe after the check cannot stall the open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw accessError(path, tr("файл не открывается"));
  auto source = std::make_unique<FileSource>(fd, path);
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    throw accessError(path, tr("это не обычный файл"));
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return source;
}

void DiskFolder::writeFileAtomic(const std::string& path, const std::string& bytes) const {
  // A fresh temporary file beside the target, so the rename never crosses file systems;
  // synced before the rename, so the new name never shows a file that is not all there.
  std::string tmp;
  Fd fd(createTemporary(path, tmp));
  if (fd.get() < 0) throw writeError(path);
  const bool written = writeAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
  if (!fd.close() || !written || ::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    throw writeError(path);
  }
  // The rename itself reaches the disk with the folder; a failure here loses nothing.
  const int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace dv
