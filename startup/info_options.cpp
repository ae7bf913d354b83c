/*
 * Answers --help or --version by scanning argv.
 */
#include "startup/info_options.hpp"

#include <cstring>

#include "startup/version.hpp"

namespace dv {

int answerInfoOption(int argc, const char* const* argv, const char* name, const char* usage,
                     std::FILE* out, const char* version) {
  // Arguments are checked in order, so with both options the one that comes first decides what is
  // printed.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::fputs(usage, out);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::fprintf(out, "%s %s\n", name, version ? version : kProgramVersion);
      return 0;
    }
  }
  return -1;
}

}  // namespace dv
