#pragma once
// Outside text on the menu's pages (file names, folder paths): made safe to draw, and made to
// fit a width.

#include <functional>
#include <string>
#include <string_view>

namespace dv {

// `bytes` with each control character (U+0000–U+001F, U+007F–U+009F) and each byte that is
// not part of well-formed UTF-8 replaced by '?'. Everything else is kept.
std::string printableText(std::string_view bytes);

// The name a track file is shown by: printable, its ".trk" (any case) left off.
std::string trackTitle(std::string_view file_name);

// Where fitText cuts what does not fit.
enum class Cut {
  kEnd,    // "A long na…"
  kStart,  // "…/deep-vein/levels": a path's end says the most
};

// `text` (well-formed UTF-8) whole when `measure` gives it at most `width` pixels, else as
// much of it as fits beside "…", cut between characters. Only "…" when nothing more fits.
std::string fitText(const std::string& text, int width,
                    const std::function<int(std::string_view)>& measure, Cut cut);

}  // namespace dv
