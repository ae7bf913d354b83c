#include "play/sdfunctions.hpp"

#include "lang/text.hpp"
#include "play/game_error.hpp"

namespace dv {

void ReadToMarker(LineReader& file, const std::string& marker) {
  std::string_view last;
  // A line cut by the reader is longer than any marker.
  while (last != marker || file.lineCut()) {
    if (file.atEnd()) {
      throw GameError(kErrPastEnd,
                      file.where(true) + trf("конец файла, метка «%1» не найдена", {marker}));
    }
    last = file.readLine();
  }
}

std::string ChooseStr(bool flag, const std::string& if_true, const std::string& if_false) {
  return flag ? if_true : if_false;
}

}  // namespace dv
