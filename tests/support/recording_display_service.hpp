#pragma once
// A display service that records what the program asks of it.

#include <string>
#include <utility>
#include <vector>

#include "platform/display_service.hpp"

namespace dv {

// A display for tests: answers from its fields and records every call, in order, as
// "desktop", "modes" or "set WxH".
class RecordingDisplayService : public DisplayService {
 public:
  RecordingDisplayService(Size desktop, std::vector<Size> mode_list)
      : desktop_(desktop), modes_(std::move(mode_list)), current_(desktop) {}
  Size desktopSize() override;
  std::vector<Size> modes() override;
  void setSize(int width, int height) override;

  const std::vector<std::string>& calls() const { return calls_; }
  Size current() const { return current_; }

 private:
  Size desktop_;
  std::vector<Size> modes_;
  Size current_;
  std::vector<std::string> calls_;
};

}  // namespace dv
