#pragma once
// A program folder whose packverify (until it is written) and tracks never end: for pinning
// that readers take only what they need of a file. Reading either whole is a fault of the
// subject and fails the test.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "memory_folder.hpp"
#include "play/byte_source.hpp"

namespace dv::testing {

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
  bool progress_missing = false;  // packverify does not exist until it is written
  mutable std::size_t handed_out = 0;

  std::string readFile(const std::string& path) const override {
    if (path == join("packverify") && has("packverify")) return MemoryFolder::readFile(path);
    ADD_FAILURE() << "the whole of " << path << " was asked for";
    throw GameError(75, "endless");
  }
  std::unique_ptr<ByteSource> openFile(const std::string& path) const override {
    if (path == join("packverify")) {
      if (has("packverify")) return std::make_unique<StringSource>(readFile(path));
      if (progress_missing) throw GameError(53, "missing");
      return std::make_unique<EndlessSource>(progress_head, "junk ", handed_out);
    }
    return std::make_unique<EndlessSource>(track_head, "0123456789\r\n", handed_out);
  }
};

}  // namespace dv::testing
