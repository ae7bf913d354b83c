/*
 * Lists and reads the tracks of one folder without following links. A listing takes only entries
 * whose own type is regular and whose name has the track extension, sorted by naturalLess. A read
 * accepts only a path built by join from a plain name, opens the folder itself refusing a link,
 * opens the name relative to it refusing a link again, and reads at most kMaxTrackBytes. Failures
 * become GameError with kErrFileNotFound or kErrFileAccess; writes always throw.
 */
#include "disk/own_levels_folder.hpp"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>

#include "disk/disk_folder.hpp"
#include "format/name_order.hpp"
#include "lang/text.hpp"
#include "play/game_error.hpp"
#include "posix/file_descriptor.hpp"
#include "posix/file_io.hpp"

namespace dv {
namespace fs = std::filesystem;

namespace {

GameError notFound(const std::string& path) {
  return GameError(kErrFileNotFound, trf("Файл «%1» не найден", {path}));
}

GameError accessError(const std::string& path, const std::string& why) {
  return GameError(kErrFileAccess, trf("Ошибка доступа к файлу «%1»: %2", {path, why}));
}

}  // namespace

OwnLevelsFolder::OwnLevelsFolder(std::string path) : path_(std::move(path)) {}

std::vector<std::string> OwnLevelsFolder::findTracks() const {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(path_, ec);
  // An iteration error ends the loop; the check after it then throws, and the partial list is
  // dropped.
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code type_ec;
    // symlink_status looks at the entry itself, so a link to a regular file is skipped; an entry
    // whose type cannot be read reports no type and is skipped too.
    if (it->symlink_status(type_ec).type() != fs::file_type::regular) continue;
    std::string name = it->path().filename().string();
    if (hasTrackExtension(name)) names.push_back(std::move(name));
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
  // For path_ "/a/lv", the path "/a/lv/x.trk" yields the name "x.trk", while "/a/lv/" (nothing
  // after the slash) and "/a/lvx" are refused as not found.
  if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0)
    throw notFound(path);
  const std::string name = path.substr(prefix.size());
  // Only a direct child of the folder passes: no slash, and neither self nor parent.
  if (name == "." || name == ".." || name.find('/') != std::string::npos) throw notFound(path);
  const FileDescriptor folder(
      ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!folder.valid())
    throw GameError(kErrFileAccess, trf("Не удалось прочитать папку «%1»", {path_}));
  // The open never blocks: a pipe put in the track's place cannot stall it.
  OpenedFile file = openRegularFile(folder.get(), name, O_RDONLY, Links::kRefuse);
  switch (file.error) {
    case 0:
      break;
    case ENOENT:
      throw notFound(path);
    case ELOOP:
      throw accessError(path, tr("это ссылка, не файл"));
    case kNotRegularFile:
      throw accessError(path, tr("это не обычный файл"));
    default:
      throw accessError(path, tr("файл не открывается"));
  }
  // Checked against the size seen at open before any bytes are read.
  if (file.size > kMaxTrackBytes) throw accessError(path, tr("файл слишком велик для трассы"));
  std::string bytes;
  // The bound holds for a file that grows while it is read, too.
  switch (readAll(file.fd.get(), kMaxTrackBytes, bytes)) {
    case 0:
      return bytes;
    case kFileTooLarge:
      throw accessError(path, tr("файл слишком велик для трассы"));
    default:
      throw accessError(path, tr("ошибка чтения"));
  }
}

void OwnLevelsFolder::writeFileAtomic(const std::string& path, const std::string&) const {
  throw GameError(kErrFileAccess, trf("Ошибка доступа к файлу «%1»", {path}));
}

}  // namespace dv
