// libFuzzer harness for the editor's track reader: never crashes, reads the same whether the
// bytes come at once or in two pieces, and whatever it accepts survives a write and re-read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "track_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const dv::TrackReadResult whole = dv::readTrack(bytes);

  const std::size_t split = size == 0 ? 0 : data[0] % (size + 1);
  dv::TrackReader reader;
  reader.feed(bytes.substr(0, split));
  reader.feed(bytes.substr(split));
  const dv::TrackReadResult parts = reader.finish();
  if (parts.error != whole.error || parts.line != whole.line || !(parts.grid == whole.grid)) {
    __builtin_trap();
  }

  if (whole.ok()) {
    const std::string written = dv::writeTrack(whole.grid);
    if (written.size() != dv::kTrackFileBytes) __builtin_trap();
    const dv::TrackReadResult again = dv::readTrack(written);
    if (!again.ok() || !(again.grid == whole.grid)) __builtin_trap();
  }
  return 0;
}
