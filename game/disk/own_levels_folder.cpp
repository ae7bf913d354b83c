#include "disk/own_levels_folder.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>

#include "format/name_order.hpp"
#include "lang/text.hpp"
#include "play/game_error.hpp"

namespace dv {
namespace fs = std::filesystem;

namespace {

bool isTrackName(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; });
  return ext == ".trk";
}

GameError notFound(const std::string& path) {
  return GameError(kErrFileNotFound, trf("Файл «%1» не найден", {path}));
}

GameError accessError(const std::string& path, const std::string& why) {
  return GameError(kErrFileAccess, trf("Ошибка доступа к файлу «%1»: %2", {path, why}));
}

// A descriptor closed with its owner.
struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

OwnLevelsFolder::OwnLevelsFolder(std::string path) : path_(std::move(path)) {}

std::vector<std::string> OwnLevelsFolder::findTracks() const {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(path_, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code type_ec;
    if (it->symlink_status(type_ec).type() != fs::file_type::regular) continue;
    std::string name = it->path().filename().string();
    if (isTrackName(name)) names.push_back(std::move(name));
  }
  if (ec) throw GameError(kErrFileAccess, trf("Не удалось прочитать папку «%1»", {path_}));
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return naturalLess(a, b); });
  return names;
}

std::string OwnLevelsFolder::join(const std::string& name) const {
  return path_ + "/" + name;
}

std::string OwnLevelsFolder::readFile(const std::string& path) const {
  const std::string prefix = path_ + "/";
  if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0)
    throw notFound(path);
  const std::string name = path.substr(prefix.size());
  if (name == "." || name == ".." || name.find('/') != std::string::npos) throw notFound(path);
  const Fd folder{::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)};
  if (folder.fd < 0)
    throw GameError(kErrFileAccess, trf("Не удалось прочитать папку «%1»", {path_}));
  // Non-blocking, so a pipe put in the track's place cannot stall the open.
  const Fd file{::openat(folder.fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
  if (file.fd < 0) {
    if (errno == ENOENT) throw notFound(path);
    if (errno == ELOOP) throw accessError(path, tr("это ссылка, не файл"));
    throw accessError(path, tr("файл не открывается"));
  }
  struct stat st {};
  if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode))
    throw accessError(path, tr("это не обычный файл"));
  if (static_cast<std::uint64_t>(st.st_size) > kMaxTrackBytes)
    throw accessError(path, tr("файл слишком велик для трассы"));
  ::fcntl(file.fd, F_SETFL, ::fcntl(file.fd, F_GETFL) & ~O_NONBLOCK);
  std::string bytes;
  char buf[1 << 14];
  for (;;) {
    const ssize_t got = ::read(file.fd, buf, sizeof buf);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw accessError(path, tr("ошибка чтения"));
    if (got == 0) break;
    bytes.append(buf, static_cast<std::size_t>(got));
    // A file that grows while it is read.
    if (bytes.size() > kMaxTrackBytes) throw accessError(path, tr("файл слишком велик для трассы"));
  }
  return bytes;
}

void OwnLevelsFolder::writeFileAtomic(const std::string& path, const std::string&) const {
  throw GameError(kErrFileAccess, trf("Ошибка доступа к файлу «%1»", {path}));
}

}  // namespace dv
