/*
 * Decodes base64url text into bytes, six bits per character, stopping at the first '=' and giving
 * an empty string for any other character outside the alphabet.
 */
#include "web/track_link.hpp"

namespace dv {

std::string trackFromLink(const std::string& text) {
  std::string bytes;
  unsigned v = 0;
  int bits = 0;
  for (char c : text) {
    int d;
    if (c >= 'A' && c <= 'Z')
      d = c - 'A';
    else if (c >= 'a' && c <= 'z')
      d = c - 'a' + 26;
    else if (c >= '0' && c <= '9')
      d = c - '0' + 52;
    else if (c == '-')
      d = 62;
    else if (c == '_')
      d = 63;
    else if (c == '=')
      break;
    else
      return {};
    // Only 24 bits are kept; at the end, leftover bits fewer than eight are dropped.
    v = (v << 6 | unsigned(d)) & 0xFFFFFF;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes += char((v >> bits) & 0xFF);
    }
  }
  return bytes;
}

}  // namespace dv
