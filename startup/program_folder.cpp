#include "startup/program_folder.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <system_error>
#include <utility>
#include <vector>

#include "lang/text.hpp"
#include "posix/atomic_write.hpp"
#include "posix/file_descriptor.hpp"
#include "posix/file_io.hpp"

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

// The regular file `from`, open for reading.
FileDescriptor openShipped(const fs::path& from) {
  OpenedFile in = openRegularFile(AT_FDCWD, from, O_RDONLY, Links::kFollow);
  if (in.error != 0) throw SeedError{from.string() + ": " + fileErrorText(in.error)};
  return std::move(in.fd);
}

// Copies one regular file into a folder this process has just created; the new file is
// created exclusively, never through a link, and synced before it counts as written.
void copyFile(const fs::path& from, const fs::path& to) {
  FileDescriptor out(open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (!out.valid()) fail(to.string(), errno);
  const FileDescriptor in = openShipped(from);
  int err = copyAll(in.get(), out.get());
  if (!err && fsync(out.get()) != 0) err = errno;
  if (const int closed = out.close(); !err) err = closed;
  if (err) throw SeedError{to.string() + ": " + fileErrorText(err)};
}

// Copies the shipped file `from` into the existing folder `folder` when the folder holds
// nothing of that name (no file, folder or link). The copy is written to a temporary file
// and linked into place, so the name appears complete or not at all, and an entry made in
// the meantime is kept. Returns whether the file was copied.
bool restoreFile(const fs::path& from, const fs::path& folder) {
  const fs::path to = folder / from.filename();
  struct stat st {};
  if (lstat(to.c_str(), &st) == 0) return false;
  if (errno != ENOENT) fail(to.string(), errno);
  const FileDescriptor in = openShipped(from);
  AtomicWrite how;
  how.mode = 0644;
  how.exact_mode = true;
  how.keep_existing = true;
  const WriteOutcome written = writeAtomically(
      AT_FDCWD, to, [&in](int out) { return copyAll(in.get(), out); }, how);
  if (written.step == WriteStep::kPlace && written.error == EEXIST) return false;
  if (written.step == WriteStep::kCreate && written.error > 0) fail(folder.string(), written.error);
  if (!written.ok()) throw SeedError{to.string() + ": " + fileErrorText(written.error)};
  return true;
}

// Copies each shipped file of `source` that `user_folder` lacks into it; `result` collects
// what was copied and what could not be.
void restoreMissing(const fs::path& source, const fs::path& user_folder, ProgramFolder& result) {
  std::error_code ec;
  fs::directory_iterator it(source, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code type_ec;
    if (!isShippedFile(name) || !it->is_regular_file(type_ec)) continue;
    try {
      if (restoreFile(it->path(), user_folder)) result.restored.push_back(name);
    } catch (const SeedError& e) {
      result.not_restored.push_back(e.reason);
    }
  }
  std::sort(result.restored.begin(), result.restored.end());
}

constexpr int kTempLetters = 6;                 // what mkstemp and our writers put after a marker
constexpr std::time_t kStaleAfterSeconds = 60;  // a live write finishes long before this

// `name` is `stem` followed by exactly six letters or digits.
bool isStemAndLetters(std::string_view name, std::string_view stem) {
  if (name.size() != stem.size() + kTempLetters || name.substr(0, stem.size()) != stem)
    return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(stem.size()), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// A temporary file of a whole-file write to the program folder: packverify's or a restored
// shipped file's, "<name>.tmpXXXXXX".
bool isOurTemporaryFile(std::string_view name) {
  constexpr std::string_view kMarker = ".tmp";
  if (name.size() <= kMarker.size() + kTempLetters) return false;
  const std::string_view stem = name.substr(0, name.size() - kMarker.size() - kTempLetters);
  if (!isStemAndLetters(name, std::string(stem) + std::string(kMarker))) return false;
  return stem == "packverify" || isShippedFile(stem);
}

// The staging folder of a seeding of the per-user folder `user_folder`:
// "<its name>.new-XXXXXX" ("deep-vein.new-XXXXXX").
std::function<bool(std::string_view)> stagingFolderOf(const fs::path& user_folder) {
  return [stem = user_folder.filename().string() + ".new-"](std::string_view name) {
    return isStemAndLetters(name, stem);
  };
}

// Removes the entries of `folder` that `ours` names, are of the kind asked for (a regular
// file, or a folder, never a link), belong to this user and have not changed for over a
// minute. Anything that cannot be removed stays.
void removeStale(const fs::path& folder, const std::function<bool(std::string_view)>& ours,
                 bool folders) {
  const std::time_t now = std::time(nullptr);
  std::vector<fs::path> stale;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    if (!ours(it->path().filename().string())) continue;
    struct stat st {};
    if (lstat(it->path().c_str(), &st) != 0) continue;
    const bool kind = folders ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode);
    if (kind && st.st_uid == geteuid() && now - st.st_mtime > kStaleAfterSeconds)
      stale.push_back(it->path());
  }
  for (const fs::path& path : stale) {
    std::error_code remove_ec;
    if (folders) {
      fs::remove_all(path, remove_ec);
    } else {
      fs::remove(path, remove_ec);
    }
  }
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
  const std::string folder = user_folder.empty() ? std::string() : " " + user_folder;
  return trf(
      "Не удалось подготовить папку игры%1 (%2). Игра работает из папки %3 только для "
      "чтения: прогресс и отчёты об ошибках хранятся лишь до выхода из игры, новые трассы "
      "не сохраняются.",
      {folder, reason, fallback});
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
    if (isWritableFolder(exe)) {
      removeStale(exe, isOurTemporaryFile, false);
      return {exe, {}, true};
    }
    source = exe;
  }
  const std::string& user = places.user_folder;
  if (user.empty()) return {source, describeProblem(user, tr("не задана домашняя папка"), source)};
  removeStale(fs::path(user).parent_path(), stagingFolderOf(user), true);
  std::error_code ec;
  if (fs::is_directory(user, ec)) {
    removeStale(user, isOurTemporaryFile, false);
    ProgramFolder result{user, {}, false};
    restoreMissing(source, user, result);
    return result;
  }
  if (fs::exists(fs::symlink_status(user, ec)))
    return {source, describeProblem(user, tr("это не папка"), source)};
  try {
    seedUserFolder(source, user);
  } catch (const SeedError& e) {
    return {source, describeProblem(user, e.reason, source)};
  } catch (const std::exception& e) {
    return {source, describeProblem(user, e.what(), source)};
  }
  return {user, {}};
}

std::string describeRepair(const ProgramFolder& folder) {
  if (folder.restored.empty() && folder.not_restored.empty()) return {};
  std::string text;
  auto list = [](const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : ", ") + item;
    return out;
  };
  if (!folder.restored.empty())
    text = trf("В папку %1 возвращены недостающие файлы игры: %2.",
               {folder.path, list(folder.restored)});
  if (!folder.not_restored.empty())
    text += std::string(text.empty() ? "" : " ") +
            trf("Не удалось вернуть в папку %1: %2.", {folder.path, list(folder.not_restored)});
  return text;
}

ProgramFolder findProgramFolder(const std::string& executable_folder) {
  return chooseProgramFolder(
      {executable_folder, userFolderFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))});
}

}  // namespace dv
