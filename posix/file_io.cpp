/*
 * Opens only regular files and reads or writes descriptors in loops that retry after EINTR,
 * reporting failures as errno or the negative codes.
 */
#include "posix/file_io.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace dv {

std::string fileErrorText(int error) {
  switch (error) {
    case 0:
      return "no error";
    case kNotRegularFile:
      return "not a regular file";
    case kFileTooLarge:
      return "too large";
    case kFileEndsEarly:
      return "it ends too early";
    default:
      return std::strerror(error);
  }
}

OpenedFile openRegularFile(int dir, const std::string& path, int flags, Links links, mode_t mode) {
  OpenedFile opened;
  // O_NONBLOCK lets the open return at once on a FIFO or device; fstat then refuses them, and for
  // a regular file the flag is cleared again.
  flags |= O_NONBLOCK | O_CLOEXEC | (links == Links::kRefuse ? O_NOFOLLOW : 0);
  opened.fd = FileDescriptor(::openat(dir, path.c_str(), flags, mode));
  if (!opened.fd.valid()) {
    opened.error = errno;
    return opened;
  }
  struct stat st {};
  if (::fstat(opened.fd.get(), &st) != 0) {
    opened.error = errno;
  } else if (!S_ISREG(st.st_mode)) {
    opened.error = kNotRegularFile;
  } else {
    opened.size = static_cast<std::uint64_t>(st.st_size);
    const int now = ::fcntl(opened.fd.get(), F_GETFL);
    if (now >= 0) ::fcntl(opened.fd.get(), F_SETFL, now & ~O_NONBLOCK);
    return opened;
  }
  // Every refusal closes the descriptor, so fd is valid only with error 0.
  opened.fd.close();
  return opened;
}

ssize_t readSome(int fd, void* data, std::size_t n) {
  for (;;) {
    const ssize_t got = ::read(fd, data, n);
    if (got >= 0 || errno != EINTR) return got;
  }
}

int readExactly(int fd, void* data, std::size_t n) {
  auto* p = static_cast<char*>(data);
  while (n > 0) {
    const ssize_t got = readSome(fd, p, n);
    if (got < 0) return errno;
    if (got == 0) return kFileEndsEarly;
    p += got;
    n -= static_cast<std::size_t>(got);
  }
  return 0;
}

int readAll(int fd, std::size_t max_bytes, std::string& out) {
  char buf[1 << 16];
  std::size_t taken = 0;
  for (;;) {
    // One byte past the bound is enough to know the file is larger.
    const std::size_t left = max_bytes - taken;
    // With max_bytes 10 the first read asks for 11 bytes; if all 11 come, taken exceeds the bound
    // and kFileTooLarge returns before those bytes are appended.
    const ssize_t got = readSome(fd, buf, left < sizeof buf ? left + 1 : sizeof buf);
    if (got < 0) return errno;
    if (got == 0) return 0;
    taken += static_cast<std::size_t>(got);
    if (taken > max_bytes) return kFileTooLarge;
    out.append(buf, static_cast<std::size_t>(got));
  }
}

int writeAll(int fd, const void* data, std::size_t n) {
  const auto* p = static_cast<const char*>(data);
  while (n > 0) {
    const ssize_t put = ::write(fd, p, n);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return errno;
    // Treating a zero-byte write as ENOSPC keeps the loop from spinning forever.
    if (put == 0) return ENOSPC;
    p += put;
    n -= static_cast<std::size_t>(put);
  }
  return 0;
}

int copyAll(int from, int to) {
  std::vector<char> buf(1 << 16);
  for (;;) {
    const ssize_t got = readSome(from, buf.data(), buf.size());
    if (got < 0) return errno;
    if (got == 0) return 0;
    // Each chunk read is written whole before the next read.
    if (const int error = writeAll(to, buf.data(), static_cast<std::size_t>(got))) return error;
  }
}

}  // namespace dv
