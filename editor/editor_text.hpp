#pragma once
// The editor's texts in the player's language (lang/text.hpp) as QStrings: qtr("…") with the
// Russian text as written, so po/deep-vein.pot holds the editor's texts beside the game's.
#include <QString>

#include "lang/text.hpp"

namespace dv {

inline QString qtr(const char* text) {
  return QString::fromUtf8(tr(text));
}
inline QString qtrn(const char* one, const char* few, const char* many, int n) {
  return QString::fromUtf8(trn(one, few, many, n < 0 ? 0UL : static_cast<unsigned long>(n)));
}
inline QString qtrc(const char* context, const char* text) {
  return QString::fromUtf8(trc(context, text));
}

}  // namespace dv
