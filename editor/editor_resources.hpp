// The pictures compiled into the editor from assets/: the sprite sheets, the three button
// pictures and the program icon.
#pragma once

#include "editor_pictures.hpp"

namespace dv {

// Decodes the embedded pictures. Sheets come back null when one cannot be decoded. Needs a
// running QGuiApplication (for the icons).
EditorPictures embeddedPictures();

// Only the three sprite sheets; needs no application object.
SpriteSheets embeddedSheets();

}  // namespace dv
