#pragma once
// An open file descriptor and its one owner: closed when the owner goes, handed on by moving.

namespace dv {

class FileDescriptor {
 public:
  FileDescriptor() = default;
  // Takes `fd` over; -1 for none.
  explicit FileDescriptor(int fd) noexcept : fd_(fd) {}
  ~FileDescriptor();
  FileDescriptor(FileDescriptor&& other) noexcept;
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Gives the descriptor up to the caller, who closes it.
  int release() noexcept;
  // Closes now: 0, or the errno of a failed close (a write error the system reports late).
  // A closed owner answers 0.
  int close() noexcept;

 private:
  int fd_ = -1;
};

}  // namespace dv
