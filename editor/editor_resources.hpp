// The pictures compiled into the editor from assets/: the sprite sheets, the three button
// pictures and the program icon.
#pragma once

#include "editor_pictures.hpp"

namespace dv {

// Decodes the embedded pictures. Sheets come back null when one cannot be decoded.
EditorPictures embeddedPictures();

}  // namespace dv
