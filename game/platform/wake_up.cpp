#include "platform/wake_up.hpp"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

namespace dv {
namespace {

int wakeFd() {
  static const int fd = [] {
    const int made = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (made < 0) throw std::system_error(errno, std::generic_category(), "wake-up: eventfd");
    return made;
  }();
  return fd;
}

}  // namespace

void wakeMainThread() {
  const std::uint64_t one = 1;
  // Fails only when the counter is full, and a full counter is a pending wake-up.
  [[maybe_unused]] const auto n = write(wakeFd(), &one, sizeof one);
}

int mainThreadWakeFd() {
  return wakeFd();
}

void takeMainThreadWakeUps() {
  std::uint64_t count;
  [[maybe_unused]] const auto n = read(wakeFd(), &count, sizeof count);
}

}  // namespace dv
