#pragma once
// A failure of the game: a number (the desktop runtime's convention) and a Russian
// description that names the file and line where that helps the player.
//
// Numbers in use: 6 overflow, 9 subscript out of range, 13 type mismatch,
// 53 file not found, 62 input past end of file, 75 path/file access error;
// 5 (invalid argument) is reserved; media failures are negative.

#include <cstdint>
#include <exception>
#include <string>
#include <utility>

namespace dv {

class GameError : public std::exception {
 public:
  GameError(int32_t number, std::string description)
      : number_(number), description_(std::move(description)) {}

  int32_t number() const { return number_; }
  const std::string& description() const { return description_; }
  const char* what() const noexcept override { return description_.c_str(); }

 private:
  int32_t number_;
  std::string description_;
};

}  // namespace dv
