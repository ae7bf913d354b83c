#pragma once
// The progress file (packverify) kept in the browser's storage: read into the program folder
// before the game starts, and written back whenever the game has replaced it. A browser that
// refuses its storage (a private window) leaves the game as a read-only install is: progress
// kept in memory until the page closes, and one notice.

#include <string>

namespace dv {

class WebProgress {
 public:
  // `file`: the progress file's path in the program folder (in the page's memory).
  explicit WebProgress(std::string file);

  bool refused() const { return refused_; }
  // Writes the file to storage when it changed since it was read or last written.
  void keep();

 private:
  std::string file_;
  std::string stored_;  // the bytes storage holds
  bool refused_ = false;
  bool write_failed_ = false;
};

// Standard base64 (RFC 4648, with padding); decoding refuses anything else (nullopt-like:
// false).
std::string encodeBase64(const std::string& bytes);
bool decodeBase64(const std::string& text, std::string& bytes);

}  // namespace dv
