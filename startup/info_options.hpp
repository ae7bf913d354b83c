#pragma once
// --help and --version, the same for every program of the project.

#include <cstdio>

namespace dv {

// When argv holds --help or --version (anywhere after the program name), prints the usage
// text or "<name> <version>" to out and returns 0, the exit status to end with; otherwise
// returns -1 and prints nothing. Every other argument is left to the caller. `version` null:
// the release, kProgramVersion.
int answerInfoOption(int argc, const char* const* argv, const char* name, const char* usage,
                     std::FILE* out = stdout, const char* version = nullptr);

}  // namespace dv
