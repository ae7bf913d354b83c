#include "disk/input_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <streambuf>

namespace dv {
namespace {

// The bytes of an open regular file, front to back, at most `max_bytes` of them; owns the
// descriptor.
class FileBuf : public std::streambuf {
 public:
  FileBuf(int fd, std::uint64_t max_bytes) : fd_(fd), max_(max_bytes) {}
  ~FileBuf() override { ::close(fd_); }
  FileBuf(const FileBuf&) = delete;
  FileBuf& operator=(const FileBuf&) = delete;

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    for (;;) {
      const ssize_t n = ::read(fd_, buf_, sizeof buf_);
      if (n < 0 && errno == EINTR) continue;
      // Thrown out of the stream's read: the stream sets its badbit.
      if (n < 0) throw InputFileError(std::strerror(errno));
      if (n == 0) return traits_type::eof();
      taken_ += static_cast<std::uint64_t>(n);
      if (taken_ > max_) throw InputFileError("it grew too large while it was read");
      setg(buf_, buf_, buf_ + n);
      return traits_type::to_int_type(*gptr());
    }
  }

  pos_type seekpos(pos_type pos, std::ios_base::openmode) override {
    const off_t at = static_cast<off_t>(pos);
    if (at < 0 || ::lseek(fd_, at, SEEK_SET) != at) return pos_type(off_type(-1));
    taken_ = static_cast<std::uint64_t>(at);
    setg(buf_, buf_, buf_);
    return pos;
  }

  pos_type seekoff(off_type off, std::ios_base::seekdir dir,
                   std::ios_base::openmode which) override {
    if (dir == std::ios_base::beg) return seekpos(pos_type(off), which);
    if (dir == std::ios_base::cur && off == 0)
      return pos_type(off_type(taken_) - off_type(egptr() - gptr()));
    return pos_type(off_type(-1));
  }

 private:
  int fd_;
  std::uint64_t max_;
  std::uint64_t taken_ = 0;  // bytes read from the file so far
  char buf_[1 << 14];
};

class FileStream : public std::istream {
 public:
  FileStream(int fd, std::uint64_t max_bytes) : std::istream(nullptr), buf_(fd, max_bytes) {
    rdbuf(&buf_);
  }

 private:
  FileBuf buf_;
};

std::string sizeText(std::uint64_t bytes) {
  if (bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace

std::unique_ptr<std::istream> openInputFile(const std::string& path, std::uint64_t max_bytes) {
  // Non-blocking: a FIFO with no writer, or a device, cannot hold the open up.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw InputFileError(std::strerror(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    throw InputFileError(std::strerror(err));
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    throw InputFileError("not a regular file");
  }
  if (static_cast<std::uint64_t>(st.st_size) > max_bytes) {
    ::close(fd);
    throw InputFileError("larger than " + sizeText(max_bytes));
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return std::make_unique<FileStream>(fd, max_bytes);
}

}  // namespace dv
