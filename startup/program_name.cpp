/*
 * Copies the last part of argv[0] into a fixed static buffer once, so programName and
 * sayFromAnyThread later read it without allocating; sayFromAnyThread sends the name, ": " and the
 * text to stderr with three raw writes.
 */
#include "startup/program_name.hpp"

#include <unistd.h>

#include <cstring>

namespace dv {
namespace {

// Room for any file name (NAME_MAX) and its terminator.
char g_name[256] = "";

}  // namespace

void rememberProgramName(int argc, const char* const* argv, const char* fallback) {
  const char* name = fallback;
  if (argc > 0 && argv[0] && argv[0][0] != '\0') {
    const char* slash = std::strrchr(argv[0], '/');
    name = slash ? slash + 1 : argv[0];
    if (*name == '\0') name = fallback;
  }
  // A name of 256 bytes or more is cut here, and the next line supplies the missing terminator.
  std::strncpy(g_name, name, sizeof g_name - 1);
  g_name[sizeof g_name - 1] = '\0';
}

const char* programName() {
  return g_name;
}

void sayFromAnyThread(const char* text) {
  [[maybe_unused]] ssize_t n = write(STDERR_FILENO, g_name, std::strlen(g_name));
  n = write(STDERR_FILENO, ": ", 2);
  n = write(STDERR_FILENO, text, std::strlen(text));
}

}  // namespace dv
