#include "posix/atomic_write.hpp"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "posix/file_descriptor.hpp"
#include "posix/file_io.hpp"

namespace dv {
namespace {

// Creates the temporary exclusively (an existing name, a link among them, is never opened);
// sets `temp` to its name. Returns 0 or errno.
int createTemporary(int dir, const std::string& name, const AtomicWrite& how, std::string& temp,
                    FileDescriptor& fd) {
  constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  if (!how.temp_name.empty()) {
    temp = how.temp_name;
    fd = FileDescriptor(::openat(dir, temp.c_str(), kFlags, how.mode));
    return fd.valid() ? 0 : errno;
  }
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned char noise[6];
    if (::getentropy(noise, sizeof noise) != 0) return EAGAIN;
    temp = name + ".tmp";
    for (unsigned char b : noise) temp += kLetters[b % (sizeof kLetters - 1)];
    fd = FileDescriptor(::openat(dir, temp.c_str(), kFlags, how.mode));
    if (fd.valid()) return 0;
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

// Brings the new name to the disk with its folder. A failure here loses nothing: the file is
// whole under its name either way.
void syncFolder(int dir, const std::string& name) {
  if (dir != AT_FDCWD) {
    ::fsync(dir);
    return;
  }
  const std::size_t slash = name.rfind('/');
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : name.substr(0, slash);
  const FileDescriptor opened(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (opened.valid()) ::fsync(opened.get());
}

}  // namespace

WriteOutcome writeAtomically(int dir, const std::string& name,
                             const std::function<int(int fd)>& fill, const AtomicWrite& how) {
  std::string temp;
  FileDescriptor fd;
  if (const int error = createTemporary(dir, name, how, temp, fd))
    return {error, WriteStep::kCreate};
  const auto fail = [&](int error, WriteStep step) {
    fd.close();
    ::unlinkat(dir, temp.c_str(), 0);
    return WriteOutcome{error, step};
  };
  if (how.exact_mode && ::fchmod(fd.get(), how.mode) != 0) return fail(errno, WriteStep::kCreate);
  int error = fill(fd.get());
  if (error == 0 && ::fsync(fd.get()) != 0) error = errno;
  // The close reports a write the system could not finish late; that too is a failure.
  if (const int closed = fd.close(); error == 0) error = closed;
  if (error != 0) return fail(error, WriteStep::kFill);
  if (how.keep_existing) {
    const int linked = ::linkat(dir, temp.c_str(), dir, name.c_str(), 0) == 0 ? 0 : errno;
    ::unlinkat(dir, temp.c_str(), 0);
    if (linked != 0) return {linked, WriteStep::kPlace};
  } else if (::renameat(dir, temp.c_str(), dir, name.c_str()) != 0) {
    return fail(errno, WriteStep::kPlace);
  }
  syncFolder(dir, name);
  return {};
}

WriteOutcome writeAtomically(int dir, const std::string& name, const std::string& bytes,
                             const AtomicWrite& how) {
  return writeAtomically(
      dir, name, [&bytes](int fd) { return writeAll(fd, bytes); }, how);
}

}  // namespace dv
