/*
 * Tests the file_io helpers. Each returns an int that is zero on success, otherwise an errno value
 * or one of the library's own codes: kFileTooLarge, kFileEndsEarly or kNotRegularFile. The helpers
 * covered are readAll with its size bound, readExactly, writeAll, copyAll from the current offset,
 * openRegularFile with its link and file-type checks, and fileErrorText, which names each code.
 */
#include "posix/file_io.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "support/temp_folder.hpp"

namespace dv {
namespace {

using test::TempFolder;

TEST(ReadAll, StopsAtTheBound) {
  struct Case {
    const char* what;
    std::size_t size;
    std::size_t bound;
    int error;
  };
  // Six bytes with a bound of 5 fail with kFileTooLarge, while five bytes with a bound of 5
  // succeed. The 200000-byte rows cross one read's buffer, so the bound must hold across several
  // reads.
  const Case cases[] = {
      {"an empty file", 0, 0, 0},
      {"a file of exactly the bound", 5, 5, 0},
      {"a byte past the bound", 6, 5, kFileTooLarge},
      {"a file over one read's buffer", 200000, 200000, 0},
      {"over one buffer and a byte past", 200001, 200000, kFileTooLarge},
      {"anything past a bound of nothing", 1, 0, kFileTooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    std::string bytes(c.size, 'x');
    // The bytes cycle through a to z, so a chunk that is dropped or repeated would not match.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 26);
    dir.write("f", bytes);
    const FileDescriptor fd(::open(dir.file("f").c_str(), O_RDONLY | O_CLOEXEC));
    // out starts as "kept:", so a success shows that readAll appends to what is there rather than
    // replacing it.
    std::string out = "kept:";
    EXPECT_EQ(readAll(fd.get(), c.bound, out), c.error);
    if (c.error == 0) {
      EXPECT_EQ(out, "kept:" + bytes);
    }
    // Even on failure, out grows by at most the bound: a 6-byte file with a bound of 5 keeps
    // "kept:" plus no more than 5 bytes.
    EXPECT_LE(out.size(), 5 + c.bound) << "never more than the bound is kept";
  }
}

TEST(ReadAll, AnEndlessSourceEndsAtTheBound) {
  // /dev/zero never reaches an end, so only the bound stops readAll. It fails, yet keeps exactly 1
  // MiB.
  const FileDescriptor zero(::open("/dev/zero", O_RDONLY | O_CLOEXEC));
  ASSERT_TRUE(zero.valid());
  std::string out;
  EXPECT_EQ(readAll(zero.get(), 1 << 20, out), kFileTooLarge);
  EXPECT_EQ(out.size(), std::size_t{1} << 20);
}

TEST(ReadExactly, TellsAFileThatEndsEarly) {
  TempFolder dir;
  dir.write("f", "abcdef");
  const FileDescriptor fd(::open(dir.file("f").c_str(), O_RDONLY | O_CLOEXEC));
  char head[4] = {};
  ASSERT_EQ(readExactly(fd.get(), head, 4), 0);
  EXPECT_EQ(std::string(head, 4), "abcd");
  // After four of the six bytes only two remain, so a second read of four reports kFileEndsEarly.
  EXPECT_EQ(readExactly(fd.get(), head, 4), kFileEndsEarly);
  // A bad descriptor gives the system's own errno, EBADF.
  EXPECT_EQ(readExactly(-1, head, 1), EBADF);
}

TEST(WriteAll, WritesEveryByteAndTellsTheSystemsRefusal) {
  TempFolder dir;
  const std::string bytes(300000, 'q');
  {
    const FileDescriptor fd(::open(dir.file("f").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    ASSERT_EQ(writeAll(fd.get(), bytes), 0);
  }
  EXPECT_EQ(dir.read("f"), bytes);
  const FileDescriptor read_only(::open(dir.file("f").c_str(), O_RDONLY | O_CLOEXEC));
  EXPECT_EQ(writeAll(read_only.get(), bytes), EBADF);
  const FileDescriptor full(::open("/dev/full", O_WRONLY | O_CLOEXEC));
  // /dev/full may not be there, so that check runs only if it opened. Writes to it must report
  // ENOSPC.
  if (full.valid()) {
    EXPECT_EQ(writeAll(full.get(), bytes), ENOSPC);
  }
}

TEST(CopyAll, CopiesTheRestOfTheFile) {
  TempFolder dir;
  std::string bytes(150000, '\0');
  // Multiplying by 7 reaches every byte value, zero included, so a copy that stopped at a NUL
  // would show.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  dir.write("from", bytes);
  const FileDescriptor from(::open(dir.file("from").c_str(), O_RDONLY | O_CLOEXEC));
  char skipped[10];
  // The first ten bytes are consumed first, so copyAll must start from the descriptor's current
  // offset and not from the start of the file.
  ASSERT_EQ(readExactly(from.get(), skipped, sizeof skipped), 0);
  {
    const FileDescriptor to(::open(dir.file("to").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    ASSERT_EQ(copyAll(from.get(), to.get()), 0);
  }
  EXPECT_EQ(dir.read("to"), bytes.substr(sizeof skipped));
}

TEST(OpenRegularFile, TakesRegularFilesOnlyAndLinksAsAsked) {
  TempFolder dir;
  dir.write("file", "12345");
  ASSERT_EQ(::symlink(dir.file("file").c_str(), dir.file("link").c_str()), 0);
  ASSERT_EQ(::mkdir(dir.file("folder").c_str(), 0700), 0);
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);  // no writer: a blocking open would hang
  struct Case {
    const char* name;
    Links links;
    int error;
  };
  // A link opens the file behind it with kFollow and fails with ELOOP under kRefuse. A folder or a
  // FIFO gives kNotRegularFile, and a missing name gives ENOENT.
  const Case cases[] = {
      {"file", Links::kRefuse, 0},
      {"link", Links::kFollow, 0},
      {"link", Links::kRefuse, ELOOP},
      {"folder", Links::kFollow, kNotRegularFile},
      {"fifo", Links::kFollow, kNotRegularFile},
      {"missing", Links::kFollow, ENOENT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.links == Links::kRefuse ? ", links refused" : ""));
    const OpenedFile opened = openRegularFile(AT_FDCWD, dir.file(c.name), O_RDONLY, c.links);
    EXPECT_EQ(opened.error, c.error) << fileErrorText(opened.error);
    EXPECT_EQ(opened.fd.valid(), c.error == 0);
    if (c.error != 0) continue;
    // size is the opened file's size: 5 for "12345", whether opened directly or through the link.
    EXPECT_EQ(opened.size, 5u);
    EXPECT_EQ(::fcntl(opened.fd.get(), F_GETFL) & O_NONBLOCK, 0) << "reads block as usual";
    // The descriptor is close-on-exec even though O_CLOEXEC was not passed in the flags.
    EXPECT_NE(::fcntl(opened.fd.get(), F_GETFD) & FD_CLOEXEC, 0);
  }
}

TEST(OpenRegularFile, OpensInsideAFolderAndCreatesForWriting) {
  TempFolder dir;
  const FileDescriptor folder(::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  OpenedFile log =
      openRegularFile(folder.get(), "log", O_WRONLY | O_APPEND | O_CREAT, Links::kRefuse, 0600);
  ASSERT_EQ(log.error, 0);
  ASSERT_EQ(writeAll(log.fd.get(), "line\n"), 0);
  EXPECT_EQ(log.fd.close(), 0);
  EXPECT_EQ(dir.read("log"), "line\n");
}

TEST(FileErrorText, NamesEachFailure) {
  EXPECT_EQ(fileErrorText(kNotRegularFile), "not a regular file");
  EXPECT_EQ(fileErrorText(kFileTooLarge), "too large");
  EXPECT_EQ(fileErrorText(kFileEndsEarly), "it ends too early");
  // For codes that are plain errno values, the text is strerror's own.
  EXPECT_EQ(fileErrorText(ENOENT), std::string(std::strerror(ENOENT)));
}

}  // namespace
}  // namespace dv
