#pragma once
// A file written whole or not at all: the bytes go to a new temporary file beside it, are
// synced, and the temporary takes the name (renamed over an old file, or linked where an
// existing one must stay); then the folder is synced, so the new name survives a crash too.
// A reader sees the old file or the new one, never a part; a failure removes the temporary.

#include <sys/types.h>

#include <functional>
#include <string>

namespace dv {

struct AtomicWrite {
  mode_t mode = 0666;          // of the new file, less the umask...
  bool exact_mode = false;     // ...unless this is set
  bool keep_existing = false;  // linked into place: an entry of the name already there stays
  // The temporary's name in the same folder; "" for the file's name, ".tmp" and six random
  // letters or digits. Either way it is created anew, never through a link.
  std::string temp_name;
};

// Where a write failed.
enum class WriteStep { kNone, kCreate, kFill, kPlace };

struct WriteOutcome {
  int error = 0;  // as file_io.hpp tells failures; EEXIST at kPlace when keep_existing held
  WriteStep step = WriteStep::kNone;
  bool ok() const { return error == 0; }
};

// Writes the file `name` in the folder `dir` (a descriptor of the folder, or AT_FDCWD with
// `name` a path). `fill` writes the contents to the temporary open on the descriptor it is
// given and returns 0 or a failure.
WriteOutcome writeAtomically(int dir, const std::string& name,
                             const std::function<int(int fd)>& fill, const AtomicWrite& how = {});

// The same for the bytes `bytes`.
WriteOutcome writeAtomically(int dir, const std::string& name, const std::string& bytes,
                             const AtomicWrite& how = {});

}  // namespace dv
