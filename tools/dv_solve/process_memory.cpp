#include "process_memory.hpp"

#include <cstdio>
#include <cstring>

namespace dv {
namespace {

// The figure of the /proc/self/status line `key` ("VmRSS:"), given in kB, in bytes.
std::size_t statusBytes(const char* key) {
  std::FILE* f = std::fopen("/proc/self/status", "re");
  if (!f) return 0;
  std::size_t out = 0;
  char line[256];
  const std::size_t key_length = std::strlen(key);
  while (std::fgets(line, sizeof line, f)) {
    unsigned long long kb = 0;
    if (std::strncmp(line, key, key_length) == 0 &&
        std::sscanf(line + key_length, "%llu", &kb) == 1) {
      out = static_cast<std::size_t>(kb) * 1024;
      break;
    }
  }
  std::fclose(f);
  return out;
}

}  // namespace

std::size_t residentBytes() {
  return statusBytes("VmRSS:");
}

std::size_t peakResidentBytes() {
  return statusBytes("VmHWM:");
}

}  // namespace dv
