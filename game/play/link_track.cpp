/*
 * Turns the result of trackFromLink into the track's bytes, or into a GameError whose code and
 * wording follow the fault. For a bad character it reports a 1-based position and the character
 * itself, shown as is when it is printable and otherwise as 0x with two hex digits.
 */
#include "play/link_track.hpp"

#include <utility>

#include "format/track_link.hpp"
#include "lang/text.hpp"
#include "play/game_error.hpp"

namespace dv {

std::string trackBytesFromLink(std::string_view fragment) {
  TrackLinkResult read = trackFromLink(fragment);
  const std::string where = tr("Ссылка на уровень: ");
  switch (read.fault) {
    case TrackLinkFault::None:
      return std::move(read.bytes);
    case TrackLinkFault::NotATrack:
      throw GameError(kErrFileNotFound, where + tr("в адресе нет «#track=»"));
    case TrackLinkFault::Empty:
      throw GameError(kErrPastEnd, where + tr("после «track=» ничего нет"));
    case TrackLinkFault::BadLength:
      throw GameError(kErrPastEnd, where + tr("ссылка обрезана: неполный последний символ"));
    case TrackLinkFault::TooLong:
      throw GameError(kErrOverflow, where + trf("ссылка длиннее %1 символов",
                                                {std::to_string(kTrackLinkMaxChars)}));
    case TrackLinkFault::BadCharacter:
      break;
  }
  // read.position is used as an index into the text after the first '=' of the fragment.
  const std::string_view text = fragment.substr(fragment.find('=') + 1);
  const char c = text[read.position];
  const bool printable = c > ' ' && c < 0x7F;
  static constexpr char kHex[] = "0123456789ABCDEF";
  const auto u = static_cast<unsigned char>(c);
  const std::string shown =
      printable ? std::string(1, c) : std::string{'0', 'x', kHex[u >> 4], kHex[u & 15]};
  const std::string at = std::to_string(read.position + 1);
  // A character that belongs to base64url but was still rejected is reported as spare bits at the
  // end of the link, not as a foreign character.
  if (track_link_detail::sextet(c) >= 0)
    throw GameError(kErrTypeMismatch,
                    where + trf("символ %1: «%2» — лишние биты в конце ссылки", {at, shown}));
  throw GameError(kErrTypeMismatch, where + trf("символ %1: «%2» — не base64url", {at, shown}));
}

}  // namespace dv
