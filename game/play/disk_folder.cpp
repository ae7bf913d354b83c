/*
 * Implements Folder on the real file system with std::filesystem: listing track files, joining
 * names to the folder path, reading whole files and replacing them by a temporary file and a
 * rename. Every failure becomes a GameError, 53 for a missing file and 75 for any other.
 */
#include "play/disk_folder.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "play/game_error.hpp"
#include "play/natural_order.hpp"

namespace dv {
namespace fs = std::filesystem;

namespace {

bool hasTrackExtension(const std::string& name) {
  // Only the last four characters count, lowered for ASCII letters alone, so "A.TRK" matches and
  // "trk" is too short.
  if (name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; });
  return ext == ".trk";
}

GameError accessError(const std::string& path, const std::string& why) {
  return GameError(75, "Ошибка доступа к файлу «" + path + "»: " + why);
}

}  // namespace

DiskFolder::DiskFolder(std::string path) : path_(std::move(path)) {}

std::vector<std::string> DiskFolder::findTracks() const {
  std::vector<std::string> names;
  std::error_code ec;
  // An empty path lists the working directory.
  fs::directory_iterator it(path_.empty() ? "." : path_, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code type_ec;
    // An entry whose type cannot be read counts as not regular and is skipped.
    if (!it->is_regular_file(type_ec)) continue;
    std::string name = it->path().filename().string();
    if (hasTrackExtension(name)) names.push_back(std::move(name));
  }
  // An error opening or stepping the iterator ends the loop and fails the whole listing; no
  // partial list is returned.
  if (ec) throw GameError(75, "Не удалось прочитать папку «" + path_ + "»");
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return naturalLess(a, b); });
  return names;
}

std::string DiskFolder::join(const std::string& name) const {
  // "" gives "a.trk", "dir/" gives "dir/a.trk" and "dir" gives "dir/a.trk".
  if (path_.empty()) return name;
  if (path_.back() == '/') return path_ + name;
  return path_ + "/" + name;
}

std::string DiskFolder::readFile(const std::string& path) const {
  std::error_code ec;
  fs::file_status st = fs::status(path, ec);
  // Checked before ec, as a missing file may also set ec; an empty path counts as missing.
  if (st.type() == fs::file_type::not_found || path.empty()) {
    throw GameError(53, "Файл «" + path + "» не найден");
  }
  if (ec) throw accessError(path, "нет сведений о файле");
  if (st.type() != fs::file_type::regular) throw accessError(path, "это не обычный файл");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw accessError(path, "файл не открывается");
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw accessError(path, "ошибка чтения");
  return bytes;
}

void DiskFolder::writeFileAtomic(const std::string& path, const std::string& bytes) const {
  // The temporary file lies beside the target, so the rename never crosses file systems.
  const std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (out) out.flush();
    if (!out) {
      std::error_code ignored;
      fs::remove(tmp, ignored);
      throw GameError(75, "Не удалось записать файл «" + path + "»");
    }
  }
  std::error_code ec;
  fs::rename(tmp, path, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(tmp, ignored);
    throw GameError(75, "Не удалось записать файл «" + path + "»");
  }
}

}  // namespace dv
