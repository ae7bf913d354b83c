#include "posix/file_descriptor.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <utility>

namespace dv {
namespace {

bool isOpen(int fd) {
  return ::fcntl(fd, F_GETFD) != -1;
}

// A fresh descriptor (the read end of a pipe; the write end is closed at once).
int freshDescriptor() {
  int ends[2];
  if (::pipe(ends) != 0) return -1;
  ::close(ends[1]);
  return ends[0];
}

TEST(FileDescriptor, ClosesWithItsOwner) {
  const int raw = freshDescriptor();
  ASSERT_GE(raw, 0);
  { const FileDescriptor owner(raw); }
  EXPECT_FALSE(isOpen(raw));
}

TEST(FileDescriptor, MovingHandsTheOneDescriptorOn) {
  const int first = freshDescriptor();
  const int second = freshDescriptor();
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  FileDescriptor a(first);
  FileDescriptor b(std::move(a));
  EXPECT_FALSE(a.valid());  // NOLINT(bugprone-use-after-move): the moved-from state is the point
  EXPECT_EQ(b.get(), first);
  FileDescriptor c(second);
  c = std::move(b);  // the descriptor c held goes, the moved one stays open
  EXPECT_FALSE(isOpen(second));
  EXPECT_TRUE(isOpen(first));
  EXPECT_EQ(c.get(), first);
}

TEST(FileDescriptor, ReleaseLeavesTheDescriptorOpenAndCloseIsOnce) {
  const int raw = freshDescriptor();
  ASSERT_GE(raw, 0);
  {
    FileDescriptor owner(raw);
    EXPECT_EQ(owner.release(), raw);
    EXPECT_FALSE(owner.valid());
  }
  EXPECT_TRUE(isOpen(raw));
  FileDescriptor owner(raw);
  EXPECT_EQ(owner.close(), 0);
  EXPECT_FALSE(isOpen(raw));
  EXPECT_EQ(owner.close(), 0);  // nothing left to close
  EXPECT_NE(FileDescriptor(999999).close(), 0) << "a close the system refuses is reported";
}

}  // namespace
}  // namespace dv
