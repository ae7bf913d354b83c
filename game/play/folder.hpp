#pragma once
// The program folder as the rules see it: the only way dv_play touches files.

#include <memory>
#include <string>
#include <vector>

#include "play/byte_source.hpp"

namespace dv {

class Folder {
 public:
  virtual ~Folder() = default;

  // Names (without folder) of the regular files matching "*.trk" case-insensitively,
  // in natural order (naturalLess). Throws GameError 75 when the folder cannot be read.
  virtual std::vector<std::string> findTracks() const = 0;

  // The program folder, "/" and `name`.
  virtual std::string join(const std::string& name) const = 0;

  // The whole file as bytes. Throws GameError 53 when it does not exist, 75 when it
  // cannot be read (e.g. it is a folder).
  virtual std::string readFile(const std::string& path) const = 0;

  // The file's bytes as a stream, for readers that need only its start; fails as readFile
  // does. Folders that can stream override this; the default hands out readFile's bytes.
  virtual std::unique_ptr<ByteSource> openFile(const std::string& path) const {
    return std::make_unique<StringSource>(readFile(path));
  }

  // Replaces the file with `bytes` all at once: a temporary file in the same folder,
  // then a rename. Throws GameError 75 on failure; the old file then stays as it was and
  // no temporary file is left.
  virtual void writeFileAtomic(const std::string& path, const std::string& bytes) const = 0;
};

}  // namespace dv
