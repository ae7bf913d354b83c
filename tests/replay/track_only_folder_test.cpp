// The runner's view of a track's folder: one track, reads passed through as streams.

#include "track_only_folder.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "memory_folder.hpp"

namespace dv {
namespace {

// A folder that can only stream: asking for a whole file is a fault of the subject.
class StreamOnlyFolder : public testing::MemoryFolder {
 public:
  std::string readFile(const std::string& path) const override {
    ADD_FAILURE() << "the whole of " << path << " was asked for";
    return MemoryFolder::readFile(path);
  }
  std::unique_ptr<ByteSource> openFile(const std::string& path) const override {
    return std::make_unique<StringSource>(MemoryFolder::readFile(path));
  }
};

TEST(TrackOnlyFolder, ListsOneTrackAndStreamsThroughTheInnerFolder) {
  StreamOnlyFolder inner;
  inner.put("b.trk", "track bytes");
  inner.put("a.trk", "other");
  const TrackOnlyFolder folder(inner, "b.trk");
  EXPECT_EQ(folder.findTracks(), std::vector<std::string>{"b.trk"});
  std::unique_ptr<ByteSource> source = folder.openFile(folder.join("b.trk"));
  char buf[64];
  const std::size_t n = source->read(buf, sizeof buf);
  EXPECT_EQ(std::string(buf, n), "track bytes");
  folder.writeFileAtomic(folder.join("packverify"), " 1 \r\n");
  EXPECT_FALSE(inner.has("packverify"));  // nothing is written
}

}  // namespace
}  // namespace dv
