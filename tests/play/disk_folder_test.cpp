/*
 * Tests of DiskFolder against real temporary directories: listing track files, joining paths,
 * reading whole files and replacing a file through a temporary. Failures surface as GameError, and
 * errorNumber reduces each one to its number so a case can compare numbers directly. The write
 * tests check that a failed or cut-short write leaves the old file and no temporary, and that
 * symlinks planted at temporary-like names are neither followed nor replaced.
 */
#include "disk/disk_folder.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "format/name_order.hpp"
#include "play/game_error.hpp"
#include "support/temp_folder.hpp"

namespace dv::testing {
namespace {

namespace fs = std::filesystem;

// Returns 0 when f finishes without throwing, so a case expecting an error number fails on a
// silent success; exceptions other than GameError pass through. Every error checked here must also
// carry a description.
int errorNumber(const std::function<void()>& f) {
  try {
    f();
  } catch (const GameError& e) {
    EXPECT_FALSE(e.description().empty());
    return e.number();
  }
  return 0;
}

TEST(DiskFolder, FindTracksListsRegularTrkFilesInNaturalOrder) {
  dv::test::TempFolder dir;
  // Only names ending in ".trk" in any letter case count; "trk", "level1trk" and "level1.trk.bak"
  // do not. The directory x.trk is left out too, and level2 sorts before level10.
  for (const char* name : {"level10.trk", "level2.trk", "LEVEL3.TRK", "a.Trk", "notes.txt", "trk",
                           "level1.trk.bak", "level1trk"}) {
    dir.write(name, "x");
  }
  fs::create_directory(dir.file("x.trk"));
  EXPECT_EQ(DiskFolder(dir.path()).findTracks(),
            (std::vector<std::string>{"a.Trk", "level2.trk", "LEVEL3.TRK", "level10.trk"}));
}

TEST(DiskFolder, FindTracksInAMissingFolderFails) {
  dv::test::TempFolder dir;
  // A folder that does not exist gives 75 here, not the 53 that readFile gives for a missing file.
  EXPECT_EQ(errorNumber([&] { DiskFolder(dir.file("gone")).findTracks(); }), 75);
}

TEST(DiskFolder, JoinUsesASlash) {
  EXPECT_EQ(DiskFolder("/opt/dv").join("a.trk"), "/opt/dv/a.trk");
  // The root folder gives a single slash, not "//a.trk".
  EXPECT_EQ(DiskFolder("/").join("a.trk"), "/a.trk");
}

TEST(DiskFolder, ReadFileReturnsTheBytesOrFails) {
  dv::test::TempFolder dir;
  // The length is passed explicitly so the embedded NUL byte is kept; the CR bytes must also come
  // back untranslated.
  const std::string bytes("a\r\n\0b\r", 6);
  dir.write("t.trk", bytes);
  fs::create_directory(dir.file("x.trk"));
  DiskFolder folder(dir.path());
  EXPECT_EQ(folder.readFile(dir.file("t.trk")), bytes);
  EXPECT_EQ(errorNumber([&] { folder.readFile(dir.file("gone.trk")); }), 53);
  // A path that runs through a regular file is reported like a missing one, while a directory in
  // place of the file gives 75.
  EXPECT_EQ(errorNumber([&] { folder.readFile(dir.file("t.trk/inside")); }), 53);
  EXPECT_EQ(errorNumber([&] { folder.readFile(dir.file("x.trk")); }), 75);
  EXPECT_EQ(errorNumber([&] { folder.readFile(""); }), 53);
}

std::vector<std::string> namesIn(const std::string& path) {
  std::vector<std::string> names;
  // Sorted because directory_iterator gives no order.
  for (const auto& e : fs::directory_iterator(path)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(DiskFolder, WriteFileAtomicReplacesTheWholeFile) {
  dv::test::TempFolder dir;
  DiskFolder folder(dir.path());
  dir.write("packverify", "old content that is longer\r\n");
  folder.writeFileAtomic(dir.file("packverify"), " 4 \r\n");
  EXPECT_EQ(folder.readFile(dir.file("packverify")), " 4 \r\n");
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir.path())) left.push_back(e.path().filename());
  EXPECT_EQ(left, (std::vector<std::string>{"packverify"}));  // no temporary file left over
}

TEST(DiskFolder, FailedWriteKeepsWhatWasThere) {
  dv::test::TempFolder dir;
  DiskFolder folder(dir.path());
  // A non-empty directory stands where the file should go, so the final replace has to fail.
  fs::create_directory(dir.file("packverify"));
  dir.write("packverify/keep", "k");
  EXPECT_EQ(errorNumber([&] { folder.writeFileAtomic(dir.file("packverify"), " 1 \r\n"); }), 75);
  EXPECT_TRUE(fs::is_directory(dir.file("packverify")));
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"packverify"}));  // no temporary left
  EXPECT_EQ(errorNumber([&] { folder.writeFileAtomic(dir.file("gone/packverify"), "1"); }), 75);
  // A missing parent folder is not created by the write.
  EXPECT_FALSE(fs::exists(dir.file("gone")));
}

// A link planted under any temporary name the writer might pick is neither followed nor
// reused, nor is a stale temporary file left by a crash read back.
TEST(DiskFolder, WriteNeverGoesThroughAPlantedLinkOrAStaleTemporary) {
  dv::test::TempFolder dir, outside;
  outside.write("victim", "keep me");
  // Neither the symlink to an existing file nor the dangling one may be written through; "created"
  // is the dangling link's target.
  fs::create_symlink(outside.file("victim"), dir.file("packverify.tmp"));
  fs::create_symlink(outside.file("created"), dir.file("packverify.tmp2"));
  dir.write("packverify.tmpAbC123", " 99 \r\n");  // stale, from a crash
  DiskFolder folder(dir.path());
  folder.writeFileAtomic(dir.file("packverify"), " 1 \r\n");

  EXPECT_EQ(outside.read("victim"), "keep me");
  EXPECT_FALSE(outside.exists("created"));
  EXPECT_EQ(namesIn(outside.path()), (std::vector<std::string>{"victim"}));
  EXPECT_FALSE(fs::is_symlink(dir.file("packverify")));
  EXPECT_TRUE(fs::is_regular_file(dir.file("packverify")));
  EXPECT_EQ(dir.read("packverify"), " 1 \r\n");
  // The stale temporary keeps its own bytes, so the writer neither read it nor reused its name.
  EXPECT_EQ(dir.read("packverify.tmpAbC123"), " 99 \r\n");
  EXPECT_EQ(namesIn(dir.path()),
            (std::vector<std::string>{"packverify", "packverify.tmp", "packverify.tmp2",
                                      "packverify.tmpAbC123"}));
}

// A write cut short (here by the file size limit) leaves the old file and no temporary.
TEST(DiskFolder, ShortWriteKeepsTheOldFileAndRemovesTheTemporary) {
  dv::test::TempFolder dir;
  dir.write("packverify", " 3 \r\n");
  DiskFolder folder(dir.path());
  rlimit old_limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  // SIGXFSZ is ignored because its default action would end the test process once the limit is
  // crossed; the write then fails instead.
  struct sigaction ignore {
  }, old_action{};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &old_action), 0);
  rlimit small = old_limit;
  // A 16-byte soft limit lets the 4096-byte write start but cut it short.
  small.rlim_cur = 16;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const int number =
      errorNumber([&] { folder.writeFileAtomic(dir.file("packverify"), std::string(4096, '7')); });
  // Limits and handler are restored before any check so the rest of the run keeps the original
  // ones.
  setrlimit(RLIMIT_FSIZE, &old_limit);
  sigaction(SIGXFSZ, &old_action, nullptr);
  EXPECT_EQ(number, 75);
  EXPECT_EQ(dir.read("packverify"), " 3 \r\n");
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"packverify"}));
}

}  // namespace
}  // namespace dv::testing
