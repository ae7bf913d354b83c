/*
 * Prepares outside text for drawing. printableText walks the bytes one UTF-8 sequence at a time:
 * well-formed, non-control characters are kept, and '?' takes the place of everything else.
 * trackTitle drops a ".trk" ending before that. fitText cuts text only at character starts, using
 * a binary search for the most characters that fit beside an ellipsis.
 */
#include "shell/shown_text.hpp"

#include <cstdint>
#include <vector>

namespace dv {

namespace {

constexpr const char* kEllipsis = "\u2026";

// The length of the well-formed UTF-8 sequence at the start of `s`, 0 when there is none.
std::size_t sequenceLength(std::string_view s, char32_t& code) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char b0 = byte(0);
  std::size_t n = 0;
  char32_t min = 0;
  // The lead byte sets the length and the smallest code that length may hold. An overlong form is
  // therefore refused: C0 80 decodes to 0, which is below 0x80, so the result is 0.
  if (b0 < 0x80) {
    code = b0;
    return 1;
  } else if ((b0 & 0xE0) == 0xC0) {
    n = 2, code = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    n = 3, code = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    n = 4, code = b0 & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (s.size() < n) return 0;
  for (std::size_t i = 1; i < n; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  // Codes above U+10FFFF and the surrogates D800–DFFF are not characters, so they count as
  // malformed too.
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return n;
}

bool isControl(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

// The byte offsets where the characters of `text` start, and its size at the end.
std::vector<std::size_t> boundaries(const std::string& text) {
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) at.push_back(i);
  at.push_back(text.size());
  return at;
}

}  // namespace

std::string printableText(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  while (!bytes.empty()) {
    char32_t code = 0;
    const std::size_t n = sequenceLength(bytes, code);
    if (n == 0 || isControl(code)) {
      out += '?';
      // A malformed byte is replaced and skipped on its own, so the next byte can still start a
      // sequence. A control character's whole sequence becomes a single '?'.
      bytes.remove_prefix(n == 0 ? 1 : n);
      continue;
    }
    out.append(bytes.substr(0, n));
    bytes.remove_prefix(n);
  }
  return out;
}

std::string trackTitle(std::string_view file_name) {
  if (file_name.size() > 4) {
    // For "LEVEL.TRK", ext becomes ".trk" and the title is "LEVEL". A name of exactly ".trk" is
    // kept whole because of the size > 4 test.
    std::string ext(file_name.substr(file_name.size() - 4));
    for (char& c : ext)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    if (ext == ".trk") file_name.remove_suffix(4);
  }
  return printableText(file_name);
}

std::string fitText(const std::string& text, int width,
                    const std::function<int(std::string_view)>& measure, Cut cut) {
  if (measure(text) <= width) return text;
  const std::vector<std::size_t> at = boundaries(text);
  const std::size_t chars = at.size() - 1;
  // The most characters that still fit beside the ellipsis: a binary search over the count.
  const auto candidate = [&](std::size_t keep) {
    // With kStart, the kept characters are the last `keep` ones; at[chars - keep] is where that
    // tail begins.
    return cut == Cut::kEnd ? text.substr(0, at[keep]) + kEllipsis
                            : kEllipsis + text.substr(at[chars - keep]);
  };
  // lo is a count taken to fit; 0, the bare ellipsis, is accepted even when it does not fit. hi is
  // the largest count still possible. mid rounds up, so setting lo = mid always moves the search
  // forward.
  std::size_t lo = 0, hi = chars;
  while (lo < hi) {
    const std::size_t mid = (lo + hi + 1) / 2;
    if (measure(candidate(mid)) <= width) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  return candidate(lo);
}

}  // namespace dv
