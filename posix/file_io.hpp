#pragma once
// Reading and writing whole files on descriptors: every call retries after an interrupted
// system call, so a signal never cuts a read or a write short.
//
// Failures are told as an int: 0 for none, a system error number (errno) for what the
// system reports, or one of the negative codes below for what it does not.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "posix/file_descriptor.hpp"

namespace dv {

inline constexpr int kNotRegularFile = -1;  // a folder, FIFO, device or socket
inline constexpr int kFileTooLarge = -2;    // more bytes than the reader allows
inline constexpr int kFileEndsEarly = -3;   // fewer bytes than the reader needs

// The failure in a few English words ("not a regular file", or the system's text).
std::string fileErrorText(int error);

// Whether links are followed when a file is opened.
enum class Links { kFollow, kRefuse };

struct OpenedFile {
  FileDescriptor fd;       // valid when error is 0
  int error = 0;           // errno, or kNotRegularFile
  std::uint64_t size = 0;  // the file's size when it was opened
};

// Opens the regular file `path` (relative to the folder `dir`, or AT_FDCWD) with `flags`
// (O_RDONLY, or O_WRONLY | O_APPEND | O_CREAT and the like) and close-on-exec. The open
// never blocks: a FIFO without a writer or a device cannot hold it up, and anything that is
// not a regular file is refused. With Links::kRefuse a link in the last place of `path` fails
// with ELOOP. The descriptor returned blocks as usual.
OpenedFile openRegularFile(int dir, const std::string& path, int flags, Links links,
                           mode_t mode = 0);

// One read of at most `n` bytes: how many came (0 at the end of the file), or -1 with errno.
ssize_t readSome(int fd, void* data, std::size_t n);
// Exactly `n` bytes, or kFileEndsEarly when the file ends first.
int readExactly(int fd, void* data, std::size_t n);
// The rest of the file appended to `out`, at most `max_bytes` of it: a file that holds more
// gives kFileTooLarge after reading no more than `max_bytes` + 1 bytes.
int readAll(int fd, std::size_t max_bytes, std::string& out);

// All `n` bytes written; a write that takes nothing without an error counts as ENOSPC.
int writeAll(int fd, const void* data, std::size_t n);
inline int writeAll(int fd, const std::string& bytes) {
  return writeAll(fd, bytes.data(), bytes.size());
}
// The rest of the file on `from` written to `to`.
int copyAll(int from, int to);

}  // namespace dv
