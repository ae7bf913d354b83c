// libFuzzer harness for the progress reader: arbitrary bytes as packverify. The streaming
// reader, fed in pieces of any size, gives what the whole-file parser gave, and a number
// it gives is what the first line holds.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "piece_source.hpp"
#include "play/progress_file.hpp"
#include "whole_file_reader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<int64_t> expected = dv::testing::whole_file::parseProgress(bytes);
  if (dv::parseProgress(bytes) != expected) __builtin_trap();
  const std::size_t piece = 1 + (size ? data[size - 1] % 13 : 0);
  dv::testing::PieceSource source(std::string(bytes), piece);
  if (dv::readProgress(source) != expected) __builtin_trap();

  if (expected) {
    // The number's digits appear on the first line, unless it saturated.
    const std::string_view line = bytes.substr(0, bytes.find_first_of("\r\n"));
    const int64_t v = *expected;
    if (v != INT64_MAX && v != -INT64_MAX) {
      const std::string digits = std::to_string(v < 0 ? -v : v);
      if (line.find(digits) == std::string_view::npos) __builtin_trap();
    }
  }
  return 0;
}
