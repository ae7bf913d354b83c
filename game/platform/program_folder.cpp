/*
 * Finds the program folder once, starting from the executable's folder, and keeps the result in a
 * function-local static. Any repair and any problem are reported on stderr during that first call
 * only.
 */
#include "platform/program_folder.hpp"

#include <SDL.h>

#include <cstdio>

#include "startup/program_name.hpp"

namespace dv {

namespace {

std::string executableFolder() {
  char* base = SDL_GetBasePath();
  if (!base) return ".";
  std::string folder(base);
  SDL_free(base);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder.empty() ? "." : folder;
}

}  // namespace

const ProgramFolder& programFolder() {
  static const ProgramFolder folder = [] {
    const ProgramFolder found = findProgramFolder(executableFolder());
    if (const std::string repaired = describeRepair(found); !repaired.empty())
      std::fprintf(stderr, "%s: %s\n", programName(), repaired.c_str());
    if (!found.problem.empty()) {
      std::fprintf(stderr, "%s: %s\n", programName(), found.problem.c_str());
    }
    return found;
  }();
  return folder;
}

}  // namespace dv
