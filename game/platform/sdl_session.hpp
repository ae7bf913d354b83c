#pragma once
// The SDL libraries for the run: video and events, the PNG decoder and the font renderer.

namespace dv {

class SdlSession {
 public:
  // Throws std::runtime_error when SDL's video cannot start.
  SdlSession();
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
};

// Ends the process at once with `code`: no handler, destructor or exit hook of the program
// runs. The platform only lets go of the display connection first.
[[noreturn]] void endProcess(int code);

}  // namespace dv
