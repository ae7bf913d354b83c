// A folder that cannot be written, seen through the folder whose own writes (packverify,
// errors.log) stay in memory: those are written, read back and appended to in memory; every
// other file is the disk's, its writes failing as the disk's do.

#include "disk/memory_writes_folder.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "memory_folder.hpp"
#include "play/game_error.hpp"
#include "play/progress_file.hpp"

namespace dv::testing {
namespace {

std::string drain(ByteSource& source) {
  std::string out;
  char buf[7];
  while (const std::size_t n = source.read(buf, sizeof buf)) out.append(buf, n);
  return out;
}

int writeError(const Folder& folder, const std::string& name) {
  try {
    folder.writeFileAtomic(folder.join(name), "x");
  } catch (const GameError& e) {
    return e.number();
  }
  return 0;
}

TEST(MemoryWritesFolder, KeptFilesAreWrittenAndReadInMemoryAndNothingReachesTheDisk) {
  MemoryFolder disk;  // read-only: every write fails
  disk.fail_writes = true;
  disk.put("level1.trk", "track");
  disk.put("packverify", " 4 \r\n");  // left by an earlier, writable run
  const MemoryWritesFolder folder(disk, {"packverify", "errors.log"});
  const std::string progress = folder.join("packverify");
  const std::string log = folder.join("errors.log");

  EXPECT_EQ(folder.findTracks(), std::vector<std::string>{"level1.trk"});
  EXPECT_EQ(folder.readFile(progress), " 4 \r\n");  // not written yet: the disk's
  folder.writeFileAtomic(progress, "1\r\n");
  folder.writeFileAtomic(progress, progressLine(2));
  EXPECT_EQ(folder.readFile(progress), progressLine(2));
  EXPECT_EQ(drain(*folder.openFile(progress)), progressLine(2));
  EXPECT_EQ(*readProgress(*folder.openFile(progress)), 2);

  EXPECT_EQ(folder.readFile(folder.join("level1.trk")), "track");
  EXPECT_THROW(folder.readFile(log), GameError);  // nothing appended yet, none on disk
  EXPECT_TRUE(folder.append(log, "one\r\n"));
  EXPECT_TRUE(folder.append(log, "two\r\n"));
  EXPECT_EQ(folder.readFile(log), "one\r\ntwo\r\n");

  EXPECT_EQ(disk.get("packverify"), " 4 \r\n");
  EXPECT_FALSE(disk.has("errors.log"));
}

TEST(MemoryWritesFolder, EveryOtherFileIsTheDisksAndFailsAsTheDiskDoes) {
  MemoryFolder disk;
  disk.fail_writes = true;
  const MemoryWritesFolder folder(disk, {"packverify", "errors.log"});
  for (const char* name : {"level1.trk", "packverify.bak", "sub/packverify", "errors.log.1"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(writeError(folder, name), kErrFileAccess);
    EXPECT_FALSE(folder.append(folder.join(name), "line\r\n"));
    EXPECT_EQ(writeError(disk, name), kErrFileAccess);
  }
  disk.fail_writes = false;
  EXPECT_EQ(writeError(folder, "level1.trk"), 0);
  EXPECT_TRUE(disk.has("level1.trk"));
}

}  // namespace
}  // namespace dv::testing
