// The readers take only what they need of a file: packverify's first line, a track's lines
// up to the end of its character layer. Files that never end show it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "level_text.hpp"
#include "memory_folder.hpp"
#include "play/byte_source.hpp"
#include "play/game.hpp"
#include "recording_host.hpp"

namespace dv::testing {
namespace {

// `prefix`, then `filler` over and over without end; counts what it hands out.
class EndlessSource : public ByteSource {
 public:
  EndlessSource(std::string prefix, std::string filler, std::size_t& handed_out)
      : prefix_(std::move(prefix)), filler_(std::move(filler)), handed_out_(handed_out) {}

  std::size_t read(char* buf, std::size_t n) override {
    for (std::size_t i = 0; i < n; ++i, ++pos_) {
      buf[i] =
          pos_ < prefix_.size() ? prefix_[pos_] : filler_[(pos_ - prefix_.size()) % filler_.size()];
    }
    handed_out_ += n;
    return n;
  }

 private:
  std::string prefix_, filler_;
  std::size_t pos_ = 0;
  std::size_t& handed_out_;
};

// A memory folder in which packverify (until it is written) and the track never end.
// Reading either whole is a fault of the subject.
class EndlessFolder : public MemoryFolder {
 public:
  std::string progress_head, track_head;
  mutable std::size_t handed_out = 0;

  std::string readFile(const std::string& path) const override {
    if (path == join("packverify") && has("packverify")) return MemoryFolder::readFile(path);
    ADD_FAILURE() << "the whole of " << path << " was asked for";
    throw GameError(75, "endless");
  }
  std::unique_ptr<ByteSource> openFile(const std::string& path) const override {
    if (path == join("packverify")) {
      if (has("packverify")) return std::make_unique<StringSource>(readFile(path));
      return std::make_unique<EndlessSource>(progress_head, "junk ", handed_out);
    }
    return std::make_unique<EndlessSource>(track_head, "0123456789\r\n", handed_out);
  }
};

TEST(BoundedReads, LoadingTakesOnlyTheLinesItNeeds) {
  EndlessFolder folder;
  folder.put("level1.trk", "");  // listed; its bytes come from openFile
  folder.progress_head = " 7 \r\nmore lines";
  LevelText level({"#P.g", "HHHH", "...G"});
  folder.track_head = level.text();
  RecordingHost host;
  Game game(folder, host);
  game.Form_Load();
  ASSERT_TRUE(host.errors.empty()) << host.errors.front().description();
  EXPECT_EQ(game.guard_count, 1);
  EXPECT_EQ(game.gold_total, 1);
  EXPECT_EQ(game.player.x, 1);
  EXPECT_EQ(folder.writes, 0);  // 7 >= 1: the recorded progress was read
  EXPECT_LT(folder.handed_out, 1u << 20);
}

TEST(BoundedReads, AnEndlessFirstLineOfPackverifyEndsAtItsFirstWrongByte) {
  EndlessFolder folder;
  folder.put("level1.trk", "");
  folder.progress_head = "  12";  // then "junk junk ...": not a number
  folder.track_head = LevelText({"P"}).text();
  RecordingHost host;
  Game game(folder, host);
  game.Form_Load();
  ASSERT_TRUE(host.errors.empty());
  EXPECT_EQ(folder.writes, 1);  // rewritten as garbage
  EXPECT_EQ(folder.get("packverify"), " 1 \r\n");
  EXPECT_LT(folder.handed_out, 1u << 20);
}

}  // namespace
}  // namespace dv::testing
