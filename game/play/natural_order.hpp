#pragma once
// The order of track names: "level2" before "level10".

#include <string_view>

namespace dv {

// Strict weak order: runs of digits compare by value, other bytes by ASCII lower case;
// names equal that way (e.g. "A1" and "a01") fall back to plain byte order.
bool naturalLess(std::string_view a, std::string_view b);

}  // namespace dv
