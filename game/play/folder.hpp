#pragma once
// The program folder as the rules see it: the only way dv_play touches files.

#include <string>
#include <vector>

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

  // Replaces the file with `bytes` all at once: a temporary file in the same folder,
  // then a rename. Throws GameError 75 on failure; the old file then stays as it was.
  virtual void writeFileAtomic(const std::string& path, const std::string& bytes) const = 0;
};

}  // namespace dv
