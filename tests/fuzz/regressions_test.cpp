// Every input a fuzz harness ever failed on, kept under regressions/<harness>/, run through
// that harness again. A harness signals a fault by trapping, which ends this test.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// One entry point per harness, called with a file's bytes and size the way libFuzzer calls a
// harness.
extern "C" int fuzz_editor_reader_one(const uint8_t*, size_t);
extern "C" int fuzz_track_reader_one(const uint8_t*, size_t);
extern "C" int fuzz_progress_reader_one(const uint8_t*, size_t);
extern "C" int fuzz_replay_input_one(const uint8_t*, size_t);
extern "C" int fuzz_catalogue_one(const uint8_t*, size_t);

namespace {

namespace fs = std::filesystem;

// A missing directory fails the test at once; SCOPED_TRACE names the file in any failure reported
// while that file runs.
void replayAll(const char* harness, int (*one)(const uint8_t*, size_t)) {
  const fs::path dir = fs::path(DV_FUZZ_REGRESSIONS) / harness;
  ASSERT_TRUE(fs::is_directory(dir)) << dir;
  for (const auto& e : fs::directory_iterator(dir)) {
    // Subdirectories and other entries are skipped, and files run in the directory's iteration
    // order, which is unspecified.
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    SCOPED_TRACE(e.path().string());
    EXPECT_EQ(one(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
  }
}

TEST(FuzzRegressions, EditorReader) {
  replayAll("fuzz_editor_reader", fuzz_editor_reader_one);
}
TEST(FuzzRegressions, TrackReader) {
  replayAll("fuzz_track_reader", fuzz_track_reader_one);
}
TEST(FuzzRegressions, ProgressReader) {
  replayAll("fuzz_progress_reader", fuzz_progress_reader_one);
}
TEST(FuzzRegressions, ReplayInput) {
  replayAll("fuzz_replay_input", fuzz_replay_input_one);
}
TEST(FuzzRegressions, Catalogue) {
  replayAll("fuzz_catalogue", fuzz_catalogue_one);
}

}  // namespace
