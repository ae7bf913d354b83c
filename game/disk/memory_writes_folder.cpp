/*
 * Serves reads from an in-memory map of written files first and from the wrapped folder otherwise.
 * Writes to kept paths go to that map instead of the disk. Kept names are turned into full paths
 * once, at construction, with the wrapped folder's own join, so every later lookup compares whole
 * paths.
 */
#include "disk/memory_writes_folder.hpp"

#include <algorithm>
#include <utility>

namespace dv {

MemoryWritesFolder::MemoryWritesFolder(const Folder& disk, std::vector<std::string> kept_names)
    : disk_(disk) {
  // Only a path spelled exactly as disk_.join spells it counts as kept; the same file written
  // under another spelling goes to the disk.
  for (const std::string& name : kept_names) kept_paths_.push_back(disk_.join(name));
}

std::vector<std::string> MemoryWritesFolder::findTracks() const {
  return disk_.findTracks();
}

std::string MemoryWritesFolder::join(const std::string& name) const {
  return disk_.join(name);
}

bool MemoryWritesFolder::isKept(const std::string& path) const {
  return std::find(kept_paths_.begin(), kept_paths_.end(), path) != kept_paths_.end();
}

const std::string* MemoryWritesFolder::held(const std::string& path) const {
  const auto it = files_.find(path);
  return it == files_.end() ? nullptr : &it->second;
}

std::string MemoryWritesFolder::readFile(const std::string& path) const {
  if (const std::string* bytes = held(path)) return *bytes;
  return disk_.readFile(path);
}

std::unique_ptr<ByteSource> MemoryWritesFolder::openFile(const std::string& path) const {
  if (const std::string* bytes = held(path)) return std::make_unique<StringSource>(*bytes);
  return disk_.openFile(path);
}

void MemoryWritesFolder::writeFileAtomic(const std::string& path, const std::string& bytes) const {
  if (!isKept(path)) {
    disk_.writeFileAtomic(path, bytes);
    return;
  }
  // The whole content is replaced.
  files_[path] = bytes;
}

bool MemoryWritesFolder::append(const std::string& path, const std::string& bytes) const {
  if (!isKept(path)) return false;
  // For a kept file not yet in the map, operator[] first makes an empty entry, so the append
  // starts from nothing rather than from the disk's copy.
  files_[path] += bytes;
  return true;
}

}  // namespace dv
