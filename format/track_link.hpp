#pragma once
// A track carried in a web link: `<site>#track=<text>`, where the text is the track file's raw
// bytes in base64url (RFC 4648 §5: A–Z a–z 0–9 - _) without padding. The editor makes the link;
// the browser build reads the track out of its page address and hands the bytes to the same
// reader as a file from disk. Header only, standard library only.
//
// The reading is strict: every character must be of the alphabet, the length must be one that
// unpadded base64url can have, the unused bits of the last character must be zero (so every
// track has exactly one text), and a link may carry at most kTrackLinkMaxBytes bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace dv {

inline constexpr std::string_view kTrackLinkKey = "track=";
// Far more than any track the editor writes (885 bytes); a longer link is refused unread.
inline constexpr std::size_t kTrackLinkMaxBytes = 4096;
inline constexpr std::size_t kTrackLinkMaxChars = (kTrackLinkMaxBytes * 4 + 2) / 3;

enum class TrackLinkFault {
  None,
  NotATrack,     // the fragment does not start with "track="
  Empty,         // "track=" with nothing after it
  BadCharacter,  // a character outside the alphabet, or a last one with stray low bits
  BadLength,     // a length no unpadded base64url text has (4n + 1)
  TooLong,       // more than kTrackLinkMaxChars characters
};

struct TrackLinkResult {
  std::string bytes;  // the track file's bytes when ok()
  TrackLinkFault fault = TrackLinkFault::None;
  std::size_t position = 0;  // BadCharacter: the character's index in the text, from 0
  bool ok() const { return fault == TrackLinkFault::None; }
};

namespace track_link_detail {

inline constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The character's 6-bit value, or -1 outside the alphabet.
constexpr int sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '-') return 62;
  if (c == '_') return 63;
  return -1;
}

}  // namespace track_link_detail

// `bytes` as unpadded base64url.
inline std::string trackLinkText(std::string_view bytes) {
  using track_link_detail::kAlphabet;
  std::string out;
  out.reserve((bytes.size() * 4 + 2) / 3);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t v = std::uint32_t{static_cast<std::uint8_t>(bytes[i])} << 16 |
                            std::uint32_t{static_cast<std::uint8_t>(bytes[i + 1])} << 8 |
                            std::uint32_t{static_cast<std::uint8_t>(bytes[i + 2])};
    for (int shift = 18; shift >= 0; shift -= 6) out += kAlphabet[(v >> shift) & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    std::uint32_t v = std::uint32_t{static_cast<std::uint8_t>(bytes[i])} << 16;
    if (rest == 2) v |= std::uint32_t{static_cast<std::uint8_t>(bytes[i + 1])} << 8;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    if (rest == 2) out += kAlphabet[(v >> 6) & 63];
  }
  return out;
}

// The link that plays `bytes`: `site` without any fragment it has, then "#track=" and the text.
inline std::string trackWebLink(std::string_view site, std::string_view bytes) {
  const std::size_t hash = site.find('#');
  if (hash != std::string_view::npos) site = site.substr(0, hash);
  std::string link(site);
  link += '#';
  link += kTrackLinkKey;
  link += trackLinkText(bytes);
  return link;
}

// The track in a page address's fragment ("track=…", with or without the leading '#').
inline TrackLinkResult trackFromLink(std::string_view fragment) {
  using track_link_detail::sextet;
  TrackLinkResult result;
  if (!fragment.empty() && fragment.front() == '#') fragment.remove_prefix(1);
  if (!fragment.starts_with(kTrackLinkKey)) {
    result.fault = TrackLinkFault::NotATrack;
    return result;
  }
  const std::string_view text = fragment.substr(kTrackLinkKey.size());
  if (text.empty()) {
    result.fault = TrackLinkFault::Empty;
  } else if (text.size() > kTrackLinkMaxChars) {
    result.fault = TrackLinkFault::TooLong;
  } else if (text.size() % 4 == 1) {
    result.fault = TrackLinkFault::BadLength;
  }
  if (!result.ok()) return result;

  std::string bytes;
  bytes.reserve(text.size() * 3 / 4);
  std::uint32_t bits = 0;
  int held = 0;  // bits in `bits` not yet given out as a byte
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int v = sextet(text[i]);
    if (v < 0) {
      result.fault = TrackLinkFault::BadCharacter;
      result.position = i;
      return result;
    }
    bits = (bits << 6 | static_cast<std::uint32_t>(v)) & 0xFFFFFF;
    held += 6;
    if (held >= 8) {
      held -= 8;
      bytes += static_cast<char>((bits >> held) & 0xFF);
    }
  }
  // The last character's bits below the last whole byte must be zero.
  if ((bits & ((1u << held) - 1)) != 0) {
    result.fault = TrackLinkFault::BadCharacter;
    result.position = text.size() - 1;
    return result;
  }
  result.bytes = std::move(bytes);
  return result;
}

}  // namespace dv
