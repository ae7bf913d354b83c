#pragma once
// A failure of the game: a number (the desktop runtime's convention) and a Russian
// description that names the file and line where that helps the player. Every number the
// game raises is one of the constants below (the table in game/play/README.md).

#include <cstdint>
#include <exception>
#include <string>
#include <utility>

namespace dv {

inline constexpr int32_t kErrInvalidCall = 5;  // a failure with no number of its own
inline constexpr int32_t kErrOverflow = 6;     // a number beyond 16 bits; a media position too big
inline constexpr int32_t kErrSubscript = 9;    // a cell or a list index out of range
inline constexpr int32_t kErrTypeMismatch = 13;  // text where a number belongs
inline constexpr int32_t kErrFileNotFound = 53;  // a track or progress file missing
inline constexpr int32_t kErrPastEnd = 62;       // a file ends before what must be read
inline constexpr int32_t kErrFileAccess = 75;    // a file or folder that cannot be read or written
inline constexpr int32_t kErrNoObject = 91;      // a media operation on an empty channel
inline constexpr int32_t kErrNoResource = 326;   // an effect id with no embedded sound
inline constexpr int32_t kErrInvalidPicture = 481;  // a picture sheet that is not loaded
// Media failures carry the platform's negative result code.
inline constexpr int32_t kErrMediaFileNotFound = -2147024894;  // the file is missing
inline constexpr int32_t kErrMediaNotPlayable = -2147220891;   // not a playable file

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
