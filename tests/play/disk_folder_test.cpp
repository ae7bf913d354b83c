#include "play/disk_folder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/temp_folder.hpp"
#include "play/game_error.hpp"
#include "play/natural_order.hpp"

namespace dv::testing {
namespace {

namespace fs = std::filesystem;

int errorNumber(const std::function<void()>& f) {
  try {
    f();
  } catch (const GameError& e) {
    EXPECT_FALSE(e.description().empty());
    return e.number();
  }
  return 0;
}

TEST(NaturalOrder, NumbersByValueLettersIgnoringCase) {
  const std::vector<std::string> sorted = {
      "",           "a",          "A1",          "a01",          "a2",
      "a10",        "a10b",       "B",           "level",        "level1.trk",
      "level2.trk", "Level3.trk", "level10.trk", "level10a.trk", "level100.trk",
  };
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    for (std::size_t j = 0; j < sorted.size(); ++j) {
      EXPECT_EQ(naturalLess(sorted[i], sorted[j]), i < j) << sorted[i] << " / " << sorted[j];
    }
  }
}

TEST(DiskFolder, FindTracksListsRegularTrkFilesInNaturalOrder) {
  dv::test::TempFolder dir;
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
  EXPECT_EQ(errorNumber([&] { DiskFolder(dir.file("gone")).findTracks(); }), 75);
}

TEST(DiskFolder, JoinUsesASlash) {
  EXPECT_EQ(DiskFolder("/opt/dv").join("a.trk"), "/opt/dv/a.trk");
  EXPECT_EQ(DiskFolder("/").join("a.trk"), "/a.trk");
}

TEST(DiskFolder, ReadFileReturnsTheBytesOrFails) {
  dv::test::TempFolder dir;
  const std::string bytes("a\r\n\0b\r", 6);
  dir.write("t.trk", bytes);
  fs::create_directory(dir.file("x.trk"));
  DiskFolder folder(dir.path());
  EXPECT_EQ(folder.readFile(dir.file("t.trk")), bytes);
  EXPECT_EQ(errorNumber([&] { folder.readFile(dir.file("gone.trk")); }), 53);
  EXPECT_EQ(errorNumber([&] { folder.readFile(dir.file("t.trk/inside")); }), 53);
  EXPECT_EQ(errorNumber([&] { folder.readFile(dir.file("x.trk")); }), 75);
  EXPECT_EQ(errorNumber([&] { folder.readFile(""); }), 53);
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
  fs::create_directory(dir.file("packverify"));
  dir.write("packverify/keep", "k");
  EXPECT_EQ(errorNumber([&] { folder.writeFileAtomic(dir.file("packverify"), " 1 \r\n"); }), 75);
  EXPECT_TRUE(fs::is_directory(dir.file("packverify")));
  EXPECT_FALSE(fs::exists(dir.file("packverify.tmp")));
  EXPECT_EQ(errorNumber([&] { folder.writeFileAtomic(dir.file("gone/packverify"), "1"); }), 75);
  EXPECT_FALSE(fs::exists(dir.file("gone")));
}

}  // namespace
}  // namespace dv::testing
