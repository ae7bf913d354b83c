#pragma once
// A byte source that hands out at most `piece` bytes per read, so that readers meet their
// input split at every place.

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "play/byte_source.hpp"

namespace dv::testing {

class PieceSource : public ByteSource {
 public:
  PieceSource(std::string bytes, std::size_t piece) : bytes_(std::move(bytes)), piece_(piece) {}
  std::size_t read(char* buf, std::size_t n) override {
    const std::size_t k = std::min({n, piece_, bytes_.size() - pos_});
    std::copy_n(bytes_.data() + pos_, k, buf);
    pos_ += k;
    return k;
  }

 private:
  std::string bytes_;
  std::size_t piece_, pos_ = 0;
};

}  // namespace dv::testing
