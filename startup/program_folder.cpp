#include "startup/program_folder.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace dv {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolderName = "deep-vein";

std::string withoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

bool isWritableFolder(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec) && access(path.c_str(), W_OK | X_OK) == 0;
}

// Thrown inside seeding only; carries the system's reason.
struct SeedError {
  std::string reason;
};

[[noreturn]] void fail(const std::string& what, int err) {
  throw SeedError{what + ": " + std::strerror(err)};
}

// Copies one regular file into a folder this process has just created; the new file is
// created exclusively, never through a link, and synced before it counts as written.
void copyFile(const fs::path& from, const fs::path& to) {
  const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) fail(from.string(), errno);
  const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (out < 0) {
    const int err = errno;
    close(in);
    fail(to.string(), err);
  }
  std::vector<char> buffer(1 << 16);
  int err = 0;
  for (;;) {
    const ssize_t got = read(in, buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      err = errno;
      break;
    }
    if (got == 0) break;
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = write(out, buffer.data() + done, static_cast<size_t>(got - done));
      if (put < 0) {
        if (errno == EINTR) continue;
        err = errno;
        break;
      }
      done += put;
    }
    if (err) break;
  }
  if (!err && fsync(out) != 0) err = errno;
  if (close(out) != 0 && !err) err = errno;
  close(in);
  if (err) fail(to.string(), err);
}

// Creates user_folder filled with the shipped files of source. The files are gathered in a
// fresh folder beside it that is renamed into place at the end, so the per-user folder
// either appears complete or not at all (a later start tries again).
void seedUserFolder(const fs::path& source, const fs::path& user_folder) {
  std::error_code ec;
  fs::create_directories(user_folder.parent_path(), ec);
  if (ec) throw SeedError{user_folder.parent_path().string() + ": " + ec.message()};

  std::string staging = user_folder.string() + ".new-XXXXXX";
  if (!mkdtemp(staging.data())) fail(user_folder.parent_path().string(), errno);
  try {
    for (const auto& entry : fs::directory_iterator(source)) {
      const std::string name = entry.path().filename().string();
      if (!isShippedFile(name) || !entry.is_regular_file()) continue;
      copyFile(entry.path(), fs::path(staging) / name);
    }
    if (rename(staging.c_str(), user_folder.c_str()) != 0) {
      const int err = errno;
      // Another start may have finished the same work a moment earlier.
      if (!fs::is_directory(user_folder, ec)) fail(user_folder.string(), err);
      fs::remove_all(staging, ec);
    }
  } catch (...) {
    fs::remove_all(staging, ec);
    throw;
  }
}

std::string describeProblem(const std::string& user_folder, const std::string& reason,
                            const std::string& fallback) {
  std::string text = "Не удалось подготовить папку игры";
  if (!user_folder.empty()) text += " " + user_folder;
  text += " (" + reason + "). Игра работает из папки " + fallback +
          " только для чтения: прогресс, отчёты об ошибках и новые трассы не сохраняются.";
  return text;
}

}  // namespace

std::string userFolderFrom(const char* xdg_data_home, const char* home) {
  if (xdg_data_home && xdg_data_home[0] == '/')
    return withoutTrailingSlash(xdg_data_home) + "/" + kFolderName;
  if (home && home[0] == '/') {
    std::string base = withoutTrailingSlash(home);
    if (base == "/") base.clear();
    return base + "/.local/share/" + kFolderName;
  }
  return {};
}

std::string installedDataFolder(const std::string& executable_folder) {
  const fs::path exe = withoutTrailingSlash(executable_folder);
  if (exe.filename() != "games" && exe.filename() != "bin") return {};
  const fs::path data = exe.parent_path() / "share" / kFolderName;
  std::error_code ec;
  return fs::is_directory(data, ec) ? data.string() : std::string();
}

bool isShippedFile(std::string_view name) {
  if (name == "music.mid" || name == "menu.mid") return true;
  if (name.size() <= 4) return false;
  std::string ext(name.substr(name.size() - 4));
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".trk";
}

ProgramFolder chooseProgramFolder(const FolderPlaces& places) {
  const std::string exe = withoutTrailingSlash(places.executable_folder);
  std::string source = installedDataFolder(exe);
  if (source.empty()) {
    if (isWritableFolder(exe)) return {exe, {}};
    source = exe;
  }
  const std::string& user = places.user_folder;
  if (user.empty()) return {source, describeProblem(user, "не задана домашняя папка", source)};
  std::error_code ec;
  if (fs::is_directory(user, ec)) return {user, {}};
  if (fs::exists(fs::symlink_status(user, ec)))
    return {source, describeProblem(user, "это не папка", source)};
  try {
    seedUserFolder(source, user);
  } catch (const SeedError& e) {
    return {source, describeProblem(user, e.reason, source)};
  } catch (const std::exception& e) {
    return {source, describeProblem(user, e.what(), source)};
  }
  return {user, {}};
}

ProgramFolder findProgramFolder(const std::string& executable_folder) {
  return chooseProgramFolder(
      {executable_folder, userFolderFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))});
}

}  // namespace dv
