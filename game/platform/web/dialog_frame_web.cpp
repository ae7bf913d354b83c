// DialogFrame for the browser backend: a small canvas of its own, centred over the page with
// its caption above it (web_glue.js), drawn by the game like the desktop's dialog window.

#include <vector>

#include "platform/dialog_frame.hpp"
#include "web/web_glue.hpp"

namespace dv {
namespace {

// Ids of the page's dialogs; the screen's canvas is 1.
std::uint32_t g_next_id = 100;

}  // namespace

DialogFrame::DialogFrame(const std::string& caption, int width, int height, const Surface* icon,
                         std::uint32_t owner)
    : id_(g_next_id++), owner_(owner) {
  (void)icon;  // the page's own icon stands for the program
  dv_dialog_open(id_, caption.c_str(), width, height);
}

DialogFrame::~DialogFrame() {
  dv_dialog_close(id_, owner_ != 0);
}

std::uint32_t DialogFrame::nativeId() const {
  return id_;
}

void DialogFrame::raise() {}

void DialogFrame::present(const Surface& picture) {
  std::vector<std::uint8_t> rgba(std::size_t(picture.width()) * std::size_t(picture.height()) * 4);
  for (int y = 0; y < picture.height(); ++y)
    argbToRgba(picture.row(y), &rgba[std::size_t(y) * std::size_t(picture.width()) * 4],
               picture.width());
  dv_dialog_present(id_, rgba.data(), picture.width(), picture.height());
}

void raiseDialogs() {}

}  // namespace dv
