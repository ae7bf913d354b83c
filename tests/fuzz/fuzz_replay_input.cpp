// libFuzzer harness for dv_replay's recording parser: arbitrary bytes as a recording. The
// streaming reader and the whole-text parser agree (steps, or the same rejection); an
// accepted recording is then played, up to 300 steps, on a fixture track, and every line
// printed is one JSON object.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "play/replay_input.hpp"
#include "replay.hpp"

namespace {

// Checks each printed line as it is written; traps on a line that is not "{...}".
class LineCheck : public std::streambuf {
 public:
  int lines = 0;

 protected:
  int_type overflow(int_type ch) override {
    if (ch == traits_type::eof()) return ch;
    const char c = traits_type::to_char_type(ch);
    if (c == '\n') {
      if (line_.size() < 2 || line_.front() != '{' || line_.back() != '}') __builtin_trap();
      line_.clear();
      ++lines;
    } else {
      line_ += c;
    }
    return ch;
  }

 private:
  std::string line_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::vector<int16_t>> whole;
  std::string whole_error;
  try {
    whole = dv::parseReplayInput(text);
  } catch (const dv::ReplayInputError& e) {
    whole_error = e.what();
  }

  std::istringstream in(text);
  dv::ReplayInputReader reader(in);
  std::size_t count = 0;
  std::string stream_error;
  try {
    for (std::vector<int16_t> keys; reader.next(keys); ++count) {
      if (count >= whole.size() && whole_error.empty()) __builtin_trap();
      if (whole_error.empty() && keys != whole[count]) __builtin_trap();
    }
  } catch (const dv::ReplayInputError& e) {
    stream_error = e.what();
  }
  if (stream_error != whole_error) __builtin_trap();
  if (!whole_error.empty()) return 0;
  if (count != whole.size()) __builtin_trap();

  std::istringstream again(text);
  dv::ReplayInputReader play(again);
  int steps = 0;
  LineCheck check;
  std::ostream out(&check);
  const int code = dv::runReplay(
      DV_FUZZ_TRACK,
      [&](const std::function<void(int16_t)>& press) { return steps++ < 300 && play.next(press); },
      out);
  if (code != dv::kReplayOk && code != dv::kReplayFailure) __builtin_trap();
  if (check.lines < 1 || check.lines > 302) __builtin_trap();
  return 0;
}
