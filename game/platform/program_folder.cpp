#include "platform/program_folder.hpp"

#include <SDL.h>

#include <cstdio>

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
      std::fprintf(stderr, "DEEP_VEIN: %s\n", repaired.c_str());
    if (!found.problem.empty()) {
      std::fprintf(stderr, "DEEP_VEIN: %s\n", found.problem.c_str());
      if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "ГЛУБОКАЯ ЖИЛА", found.problem.c_str(),
                                   nullptr) != 0)
        std::fprintf(stderr, "DEEP_VEIN: no message box: %s\n", SDL_GetError());
    }
    return found;
  }();
  return folder;
}

}  // namespace dv
