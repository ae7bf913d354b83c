#pragma once
// The level in a page link: the track file's bytes as base64url (RFC 4648 §5, padding
// optional) after "#track=".

#include <string>

namespace dv {

// The bytes of the link's text; text that is not base64url gives what it can (none at all
// for a character outside the alphabet), and the track reader then says what is wrong.
std::string trackFromLink(const std::string& text);

}  // namespace dv
