/*
 * Tests writeAtomically, which puts new contents under a name, given either as a full path or as a
 * name inside a folder descriptor. Each test checks the outcome's error and the step it stopped
 * at. It then checks what the folder holds afterwards: either the old contents or the new, and
 * never a leftover temporary. The tests cover a table of starting states and failures, a missing
 * parent folder, and symbolic links under the name or under the temporary's name. They also cover
 * how the temporary is named, the file mode under different umasks, and a reader racing with
 * repeated replacements.
 */
#include "posix/atomic_write.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "posix/file_descriptor.hpp"
#include "posix/file_io.hpp"
#include "support/temp_folder.hpp"

namespace dv {
namespace {

using test::TempFolder;

// Lists the bare names in a folder, so a test can check that only "f" remains, or nothing at all,
// and that no temporary was left behind.
std::set<std::string> namesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

// Writes half of "new" and fails as a full disk would.
int failHalfway(int fd) {
  // The result of the partial write is ignored. The ENOSPC returned here is what writeAtomically
  // must report, at step kFill, while two bytes already sit in the temporary.
  static_cast<void>(writeAll(fd, "ne"));
  return ENOSPC;
}

TEST(WriteAtomically, LeavesTheOldFileOrTheNewOneAndNoTemporary) {
  enum class Start { kNothing, kOldFile };
  // Each row gives the starting state, whether an existing file must be kept, and whether the fill
  // fails. It also gives the expected error, the expected step and the final contents.
  struct Case {
    const char* what;
    Start start;
    bool keep_existing;
    bool fails;
    int error;
    WriteStep step;
    const char* left;  // the file's contents afterwards; nullptr: no file
  };
  // With keep_existing and an old file in place, the write is refused with EEXIST at kPlace and
  // "old" stays. A failed fill with no old file must leave the folder empty, so the half-written
  // temporary has to be gone too.
  const Case cases[] = {
      {"a new file", Start::kNothing, false, false, 0, WriteStep::kNone, "new"},
      {"a file replaced", Start::kOldFile, false, false, 0, WriteStep::kNone, "new"},
      {"a new file linked", Start::kNothing, true, false, 0, WriteStep::kNone, "new"},
      {"an existing file kept", Start::kOldFile, true, false, EEXIST, WriteStep::kPlace, "old"},
      {"a failed write over a file", Start::kOldFile, false, true, ENOSPC, WriteStep::kFill, "old"},
      {"a failed write of a new file", Start::kNothing, false, true, ENOSPC, WriteStep::kFill,
       nullptr},
      {"a failed link", Start::kNothing, true, true, ENOSPC, WriteStep::kFill, nullptr},
  };
  for (const Case& c : cases) {
    // Each row runs twice: once with AT_FDCWD and a full path, and once with a folder descriptor
    // and the bare name "f". Both must name the same file and give the same outcome.
    for (const bool by_descriptor : {false, true}) {
      SCOPED_TRACE(std::string(c.what) +
                   (by_descriptor ? ", in a folder descriptor" : ", by path"));
      TempFolder dir;
      if (c.start == Start::kOldFile) dir.write("f", "old");
      AtomicWrite how;
      how.keep_existing = c.keep_existing;
      const FileDescriptor folder(::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
      const int at = by_descriptor ? folder.get() : AT_FDCWD;
      const std::string name = by_descriptor ? "f" : dir.file("f");
      // A failing row goes through the callback form; every other row goes through the string
      // form.
      const WriteOutcome outcome = c.fails ? writeAtomically(at, name, failHalfway, how)
                                           : writeAtomically(at, name, std::string("new"), how);
      EXPECT_EQ(outcome.error, c.error);
      EXPECT_EQ(outcome.step, c.step);
      // ok() must agree with error being zero in every row, including the kept-file row, which is
      // not ok.
      EXPECT_EQ(outcome.ok(), c.error == 0);
      if (c.left) {
        EXPECT_EQ(dir.read("f"), c.left);
        EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"f"}) << "no temporary stays";
      } else {
        EXPECT_TRUE(namesIn(dir.path()).empty()) << "no temporary stays";
      }
    }
  }
}

TEST(WriteAtomically, AFolderThatIsNotThereFailsAtTheStart) {
  TempFolder dir;
  // The parent folder "gone" does not exist, so the failure is ENOENT at kCreate, before anything
  // could be written.
  const WriteOutcome outcome = writeAtomically(AT_FDCWD, dir.file("gone/f"), std::string("new"));
  EXPECT_EQ(outcome.error, ENOENT);
  EXPECT_EQ(outcome.step, WriteStep::kCreate);
}

TEST(WriteAtomically, NeverWritesThroughALink) {
  TempFolder dir;
  dir.write("target", "precious");
  ASSERT_EQ(::symlink(dir.file("target").c_str(), dir.file("f").c_str()), 0);
  // A link under the name is replaced as a name; what it pointed to stays.
  ASSERT_TRUE(writeAtomically(AT_FDCWD, dir.file("f"), std::string("new")).ok());
  EXPECT_EQ(dir.read("target"), "precious");
  EXPECT_EQ(dir.read("f"), "new");
  struct stat st {};
  // lstat rather than stat, so the check sees that "f" itself is now a regular file and not still
  // a link to "target".
  ASSERT_EQ(::lstat(dir.file("f").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  // A link planted under the temporary's name is refused, not followed.
  ASSERT_EQ(::symlink(dir.file("target").c_str(), dir.file("f.tmp1").c_str()), 0);
  AtomicWrite how;
  // The temporary's name is forced onto a path that already holds a link. writeAtomically reports
  // EEXIST at kCreate, and neither "target" nor "f" changes.
  how.temp_name = dir.file("f.tmp1");
  const WriteOutcome outcome = writeAtomically(AT_FDCWD, dir.file("f"), std::string("x"), how);
  EXPECT_EQ(outcome.error, EEXIST);
  EXPECT_EQ(outcome.step, WriteStep::kCreate);
  EXPECT_EQ(dir.read("target"), "precious");
  EXPECT_EQ(dir.read("f"), "new");
}

TEST(WriteAtomically, NamesItsTemporaryAsAsked) {
  TempFolder dir;
  AtomicWrite how;
  how.temp_name = dir.file("f.tmp-mine");
  std::set<std::string> seen;
  // The fill runs while the temporary exists, so it snapshots the folder at that moment.
  const auto fill = [&](int fd) {
    seen = namesIn(dir.path());
    seen.erase("f");  // the file written before
    return writeAll(fd, "new");
  };
  ASSERT_TRUE(writeAtomically(AT_FDCWD, dir.file("f"), fill, how).ok());
  EXPECT_EQ(seen, std::set<std::string>{"f.tmp-mine"});
  // Without a name: the file's, ".tmp" and six letters or digits.
  ASSERT_TRUE(writeAtomically(AT_FDCWD, dir.file("f"), fill, {}).ok());
  ASSERT_EQ(seen.size(), 1u);
  const std::string temp = *seen.begin();
  // For "f" the generated name is "f.tmp" plus six characters, 11 in all. Each of the last six
  // must be a letter or a digit.
  ASSERT_EQ(temp.size(), std::string("f.tmp").size() + 6);
  EXPECT_EQ(temp.substr(0, 5), "f.tmp");
  EXPECT_TRUE(std::all_of(temp.begin() + 5, temp.end(),
                          [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }));
}

TEST(WriteAtomically, GivesTheModeAskedFor) {
  struct Case {
    mode_t mode;
    bool exact;
    mode_t umask;
    mode_t want;
  };
  // Under umask 077, 0644 with exact_mode stays 0644, so exact mode ignores the umask. Without
  // exact_mode, 0666 under umask 022 becomes 0644. 0600 under umask 0 stays 0600.
  const Case cases[] = {{0644, true, 077, 0644}, {0666, false, 022, 0644}, {0600, false, 0, 0600}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    TempFolder dir;
    AtomicWrite how;
    how.mode = c.mode;
    how.exact_mode = c.exact;
    // The process umask is set only around the call and restored at once, so later tests see the
    // original value.
    const mode_t before = ::umask(c.umask);
    const WriteOutcome outcome = writeAtomically(AT_FDCWD, dir.file("f"), std::string("x"), how);
    ::umask(before);
    ASSERT_TRUE(outcome.ok());
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("f").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, c.want);
  }
}

// A reader that opens the file again and again while it is replaced sees one whole version
// every time, never a mix or a part.
TEST(WriteAtomically, AReaderSeesOneWholeVersion) {
  TempFolder dir;
  // Each version is 65536 bytes of a single letter, so a read that mixes the two or stops short
  // matches neither.
  const std::string versions[2] = {std::string(1 << 16, 'A'), std::string(1 << 16, 'B')};
  dir.write("f", versions[0]);
  std::atomic<bool> done{false};
  std::atomic<int> torn{0}, reads{0};
  std::thread reader([&] {
    while (!done.load()) {
      // The open fails if "f" is a link, and any failed open counts as torn, because the name must
      // exist at every moment of a replacement.
      const OpenedFile f = openRegularFile(AT_FDCWD, dir.file("f"), O_RDONLY, Links::kRefuse);
      if (f.error != 0) {
        ++torn;  // the name is never missing
        continue;
      }
      std::string got;
      // The bound of 131072 bytes is twice a version, so a whole version always fits within it.
      if (readAll(f.fd.get(), 1 << 17, got) != 0 || (got != versions[0] && got != versions[1]))
        ++torn;
      ++reads;
    }
  });
  // At least 200 writes, and more, up to a million, until the reader has finished 20 reads, so the
  // race is really exercised even when the reader thread starts late.
  for (int i = 0; i < 200 || (reads.load() < 20 && i < 1000000); ++i)
    ASSERT_TRUE(writeAtomically(AT_FDCWD, dir.file("f"), versions[(i + 1) % 2]).ok());
  done = true;
  reader.join();
  EXPECT_EQ(torn.load(), 0);
  EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"f"});
}

}  // namespace
}  // namespace dv
