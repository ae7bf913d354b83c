#pragma once
// A small input file named on a command line (a key recording): opened for reading without
// ever waiting, and accepted only as a regular file within a size bound. A FIFO with no
// writer, a device (/dev/zero) or a folder is refused at once instead of blocking or growing
// without end.

#include <cstdint>
#include <istream>
#include <memory>
#include <stdexcept>
#include <string>

namespace dv {

// The largest recording accepted: more than any recording the step limit of the solver allows
// (60000 steps, wrapped).
inline constexpr std::uint64_t kMaxRecordingBytes = 4u << 20;

// Why a file was refused, in one line: the system's own words when it does not open
// (strerror: "No such file or directory", "Too many levels of symbolic links", …), "not a
// regular file", or "larger than N MiB".
struct InputFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Opens `path` (links followed as open() follows them) as a stream over its bytes that can be
// read again from the start (seekg(0)). Throws InputFileError. A read that fails, or a file
// that grows past `max_bytes` while it is read, sets the stream's badbit.
std::unique_ptr<std::istream> openInputFile(const std::string& path,
                                            std::uint64_t max_bytes = kMaxRecordingBytes);

}  // namespace dv
