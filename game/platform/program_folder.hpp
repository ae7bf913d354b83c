#pragma once
// The program folder (where the executable lies; never the current directory) and searching
// a folder by a wildcard pattern.

#include <string>
#include <string_view>
#include <vector>

namespace dv {

// The folder holding the running executable, without a trailing '/'. Falls back to "." when
// the platform cannot tell.
std::string programFolder();

// True when `name` matches `pattern`: '*' any run of characters, '?' any one character,
// everything else itself with ASCII letters compared case-insensitively.
bool matchesPattern(std::string_view name, std::string_view pattern);

// Natural order: runs of digits compare by value (level2 before level10), the rest
// character by character without regard to ASCII case; ties fall back to plain byte order.
bool naturalLess(std::string_view a, std::string_view b);

// Names (without folder) of the regular files in `folder` that match `pattern`, in natural
// order. A folder that cannot be read gives an empty list.
std::vector<std::string> findFiles(const std::string& folder, std::string_view pattern);

}  // namespace dv
