/*
 * Keeps a folder's files in a map from full path to bytes, plus a set of full paths that stand for
 * subfolders, and implements Folder over them. The test-side put, putSubfolder, has, get and
 * remove take names and join them with the root. readFile and writeFileAtomic take full paths.
 * writeFileAtomic is const, so the file map and the write counter are mutable.
 */
#pragma once
// A program folder held in memory, for tests and the fuzz harness.

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "format/name_order.hpp"
#include "play/folder.hpp"
#include "play/game_error.hpp"

namespace dv::testing {

class MemoryFolder : public Folder {
 public:
  explicit MemoryFolder(std::string root = "/mem") : root_(std::move(root)) {}

  // Files and subfolders by name, inside the folder.
  void put(const std::string& name, std::string bytes) { files_[join(name)] = std::move(bytes); }
  void putSubfolder(const std::string& name) { folders_.insert(join(name)); }
  void remove(const std::string& name) { files_.erase(join(name)); }
  bool has(const std::string& name) const { return files_.count(join(name)) != 0; }
  std::string get(const std::string& name) const { return readFile(join(name)); }

  bool fail_writes = false;  // every writeFileAtomic throws GameError 75
  mutable int writes = 0;    // successful writes

  // Lists only direct children of the root whose last four characters are ".trk" in any ASCII
  // case, sorted with naturalLess. Names shorter than 4 or containing '/' are skipped, and
  // subfolders never appear because only the file map is scanned.
  std::vector<std::string> findTracks() const override {
    std::vector<std::string> names;
    const std::string prefix = root_ + "/";
    for (const auto& [path, bytes] : files_) {
      if (path.compare(0, prefix.size(), prefix) != 0) continue;
      std::string name = path.substr(prefix.size());
      if (name.find('/') != std::string::npos || name.size() < 4) continue;
      std::string ext = name.substr(name.size() - 4);
      std::transform(ext.begin(), ext.end(), ext.begin(),
                     [](char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; });
      if (ext == ".trk") names.push_back(name);
    }
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return naturalLess(a, b); });
    return names;
  }

  std::string join(const std::string& name) const override { return root_ + "/" + name; }

  std::string readFile(const std::string& path) const override {
    // A path registered as a subfolder gives access error 75, checked before the missing-file
    // error 53.
    if (folders_.count(path)) throw GameError(75, "Ошибка доступа к файлу «" + path + "»");
    auto it = files_.find(path);
    if (it == files_.end()) throw GameError(53, "Файл «" + path + "» не найден");
    return it->second;
  }

  void writeFileAtomic(const std::string& path, const std::string& bytes) const override {
    // When writes are set to fail, or the path is a subfolder, error 75 is thrown and neither the
    // files nor the write count change.
    if (fail_writes || folders_.count(path)) {
      throw GameError(75, "Не удалось записать файл «" + path + "»");
    }
    files_[path] = bytes;
    ++writes;
  }

 private:
  std::string root_;
  mutable std::map<std::string, std::string> files_;
  std::set<std::string> folders_;
};

}  // namespace dv::testing
