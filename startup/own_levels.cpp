/*
 * Finds and creates the per-user levels folder and picks where the editor keeps its files: the
 * program's folder for a portable copy, else the user's levels folder when it can be made.
 */
#include "startup/own_levels.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "lang/text.hpp"

namespace dv {

namespace {

constexpr const char* kOwnLevelsName = "levels";

}  // namespace

std::string ownLevelsFolderFrom(const char* xdg_data_home, const char* home) {
  const std::string user = userFolderFrom(xdg_data_home, home);
  return user.empty() ? std::string() : user + "/" + kOwnLevelsName;
}

std::string ownLevelsFolder() {
  return ownLevelsFolderFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::string makeOwnLevelsFolder(const std::string& path) {
  if (path.empty() || path[0] != '/') return tr("не задана домашняя папка");
  // Creates each prefix in turn with mode 0700, accepting EEXIST: for "/home/a/levels" it makes
  // "/home", "/home/a", then the whole path.
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
      return part + ": " + std::strerror(errno);
    if (slash == std::string::npos) break;
  }
  struct stat st {};
  // lstat, so a link in the folder's place is refused rather than followed.
  if (::lstat(path.c_str(), &st) != 0) return path + ": " + std::strerror(errno);
  if (!S_ISDIR(st.st_mode)) return path + ": " + tr("это не папка");
  return {};
}

EditorFolder chooseEditorFolder(const ProgramFolder& program_folder,
                                const std::string& own_levels) {
  if (program_folder.portable) return {program_folder.path, {}};
  std::string problem = makeOwnLevelsFolder(own_levels);
  if (problem.empty()) return {own_levels, {}};
  return {program_folder.path, std::move(problem)};
}

}  // namespace dv
