#pragma once
// Where the intro and the menu get their pictures: the embedded ones in the game, any bytes
// in tests.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "platform/surface.hpp"

namespace dv {

// The PNG bytes of the picture `name`; an empty span when there is none.
using PictureSource = std::function<std::span<const std::uint8_t>(std::string_view name)>;

// The picture `name` in `language`: `find("<language>/<name>")` when `language` is not "" and
// `find` has it, else `find(name)` (the pictures with the texts as written).
std::span<const std::uint8_t> pictureInLanguage(const PictureSource& find,
                                                std::string_view language, std::string_view name);

// The embedded picture `name` ("PICTURE" resources) in the language in use
// (pictureInLanguage with currentLanguage()).
std::span<const std::uint8_t> embeddedPicture(std::string_view name);

// The picture `name` as an opaque surface, or null when it is missing or does not decode
// (blits from a null picture draw nothing, so that picture is left out of every frame).
std::unique_ptr<Surface> loadOpaquePicture(const PictureSource& source, std::string_view name);
// The same for an overlay on pure red: pure red becomes its transparent colour.
std::unique_ptr<Surface> loadKeyedPicture(const PictureSource& source, std::string_view name);

// The device-context handle of a picture; 0 (no surface) for a missing one.
inline std::int32_t dcOf(const std::unique_ptr<Surface>& s) {
  return s ? s->dc() : 0;
}

}  // namespace dv
