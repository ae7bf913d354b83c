#pragma once
// The program folder of a copy that cannot write anywhere (a read-only install with no usable
// per-user folder): it reads as the folder underneath, but the files the game itself writes
// (packverify, errors.log) are written to memory, kept until the program ends, and read back
// from there. Level 1 therefore opens and progress works for the run; nothing reaches the disk.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "play/folder.hpp"

namespace dv {

class MemoryWritesFolder : public Folder {
 public:
  // `disk` must outlive this. `kept_names`: the file names (in the program folder) whose
  // writes go to memory.
  MemoryWritesFolder(const Folder& disk, std::vector<std::string> kept_names);

  std::vector<std::string> findTracks() const override;
  std::string join(const std::string& name) const override;
  // A kept file once written: its bytes in memory; before that, and any other file: the disk.
  std::string readFile(const std::string& path) const override;
  std::unique_ptr<ByteSource> openFile(const std::string& path) const override;
  // A kept file: replaced in memory (never fails); any other: the disk folder's write.
  void writeFileAtomic(const std::string& path, const std::string& bytes) const override;

  // Appends `bytes` to a kept file (one not written yet this run starts empty: what the disk
  // holds is not read in); false, and nothing done, for a file that is not kept.
  bool append(const std::string& path, const std::string& bytes) const;

 private:
  bool isKept(const std::string& path) const;
  const std::string* held(const std::string& path) const;

  const Folder& disk_;
  std::vector<std::string> kept_paths_;
  mutable std::map<std::string, std::string> files_;  // path → bytes, for the run
};

}  // namespace dv
