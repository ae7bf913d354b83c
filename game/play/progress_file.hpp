#pragma once
// The progress file "packverify": the highest level number loaded so far.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "play/byte_source.hpp"

namespace dv {

inline constexpr const char* kProgressFileName = "packverify";

// The number on the first line of the file: blanks (spaces, tabs) around an optional
// sign and decimal digits, nothing else. std::nullopt when the line is not a number.
// Values beyond the 64-bit range saturate.
std::optional<int64_t> parseProgress(std::string_view bytes);

// parseProgress on the bytes of `source`, read only up to the end of the first line or to
// its first byte that rules a number out, in pieces of constant size. Throws GameError 75
// when the source fails.
std::optional<int64_t> readProgress(ByteSource& source);

// The file's content for `level`: a blank (the minus sign instead for a negative
// number), the digits, a blank, CR LF.
std::string progressLine(int16_t level);

}  // namespace dv
