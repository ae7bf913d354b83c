#pragma once
// The key recording a replay plays: one entry per step, each the keys pressed before it.
// dv_replay plays it headless, dv_solve writes it, and the game's --replay presses it on its
// step timer.
//
// Alphabet: '.' no key, 'U' 'D' 'L' 'R' arrows, 'k' K, 'z' slash, 'r' R; "(...)" puts
// several keys before one step, in the given order. Blanks and line ends are ignored.

#include <cstdint>
#include <functional>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace dv {

// A character outside the alphabet or an unbalanced parenthesis.
struct ReplayInputError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The recording's stream failed (e.g. it is a folder, or the disk failed).
struct ReplayReadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The steps of a recording read from a stream one at a time, holding only the current
// step and a fixed buffer, however long the recording.
class ReplayInputReader {
 public:
  // `in` must outlive the reader.
  explicit ReplayInputReader(std::istream& in) : in_(in) {}

  // Hands the next step's key codes, in order, to `key` as they are read (so a group of
  // any length takes no memory); false after the last step. Throws ReplayInputError
  // naming the position of the first character outside the alphabet or of an unbalanced
  // parenthesis, ReplayReadError when the stream fails.
  bool next(const std::function<void(int16_t)>& key);

  // The next step's key codes into `keys`; as above.
  bool next(std::vector<int16_t>& keys);

 private:
  bool nextChar(char& c);

  std::istream& in_;
  char buf_[16384];
  std::size_t pos_ = 0, len_ = 0;
  std::size_t offset_ = 0;  // position in the recording of buf_[0]
};

// Windows virtual-key codes per step of the whole recording `text`. Throws
// ReplayInputError as ReplayInputReader::next does.
std::vector<std::vector<int16_t>> parseReplayInput(const std::string& text);

}  // namespace dv
