#include "posix/file_descriptor.hpp"

#include <unistd.h>

#include <cerrno>
#include <utility>

namespace dv {

FileDescriptor::~FileDescriptor() {
  close();
}

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = other.release();
  }
  return *this;
}

int FileDescriptor::release() noexcept {
  return std::exchange(fd_, -1);
}

int FileDescriptor::close() noexcept {
  const int fd = release();
  // No retry after EINTR: Linux has let the descriptor go already.
  if (fd >= 0 && ::close(fd) != 0) return errno;
  return 0;
}

}  // namespace dv
