#pragma once
// A file's bytes handed out front to back, a piece at a time, so a reader holds no more
// of a file than it needs.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace dv {

class ByteSource {
 public:
  virtual ~ByteSource() = default;

  // Copies up to `n` (> 0) next bytes into `buf` and returns how many; 0 only at the end.
  // Throws GameError 75 when the bytes cannot be read.
  virtual std::size_t read(char* buf, std::size_t n) = 0;
};

// Bytes viewed in memory; they must outlive the source.
class ViewSource : public ByteSource {
 public:
  explicit ViewSource(std::string_view bytes) : bytes_(bytes) {}

  std::size_t read(char* buf, std::size_t n) override {
    const std::size_t k = std::min(n, bytes_.size() - pos_);
    std::memcpy(buf, bytes_.data() + pos_, k);
    pos_ += k;
    return k;
  }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

// Bytes held in memory, owned by the source.
class StringSource : public ByteSource {
 public:
  explicit StringSource(std::string bytes) : owned_(std::move(bytes)), view_(owned_) {}
  StringSource(const StringSource&) = delete;
  StringSource& operator=(const StringSource&) = delete;

  std::size_t read(char* buf, std::size_t n) override { return view_.read(buf, n); }

 private:
  std::string owned_;
  ViewSource view_;
};

}  // namespace dv
