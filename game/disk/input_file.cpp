#include "disk/input_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <streambuf>
#include <utility>

#include "posix/file_descriptor.hpp"
#include "posix/file_io.hpp"

namespace dv {
namespace {

// The bytes of an open regular file, front to back, at most `max_bytes` of them; owns the
// descriptor.
class FileBuf : public std::streambuf {
 public:
  FileBuf(FileDescriptor fd, std::uint64_t max_bytes) : fd_(std::move(fd)), max_(max_bytes) {}

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    const ssize_t n = readSome(fd_.get(), buf_, sizeof buf_);
    // Thrown out of the stream's read: the stream sets its badbit.
    if (n < 0) throw InputFileError(std::strerror(errno));
    if (n == 0) return traits_type::eof();
    taken_ += static_cast<std::uint64_t>(n);
    if (taken_ > max_) throw InputFileError("it grew too large while it was read");
    setg(buf_, buf_, buf_ + n);
    return traits_type::to_int_type(*gptr());
  }

  pos_type seekpos(pos_type pos, std::ios_base::openmode) override {
    const off_t at = static_cast<off_t>(pos);
    if (at < 0 || ::lseek(fd_.get(), at, SEEK_SET) != at) return pos_type(off_type(-1));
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
  FileDescriptor fd_;
  std::uint64_t max_;
  std::uint64_t taken_ = 0;  // bytes read from the file so far
  char buf_[1 << 14];
};

class FileStream : public std::istream {
 public:
  FileStream(FileDescriptor fd, std::uint64_t max_bytes)
      : std::istream(nullptr), buf_(std::move(fd), max_bytes) {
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
  // A FIFO with no writer, or a device, cannot hold the open up.
  OpenedFile opened = openRegularFile(AT_FDCWD, path, O_RDONLY, Links::kFollow);
  if (opened.error != 0) throw InputFileError(fileErrorText(opened.error));
  if (opened.size > max_bytes) throw InputFileError("larger than " + sizeText(max_bytes));
  return std::make_unique<FileStream>(std::move(opened.fd), max_bytes);
}

}  // namespace dv
