/*
 * Finds a picture's PNG bytes and decodes them with one of the sheet loaders. The caller's
 * PictureSource is used when it is set, otherwise the embedded "PICTURE" resources. Either way a
 * name in the current language is tried before the plain name. A picture that is missing or will
 * not decode becomes a null surface and one stderr line, never an exception.
 */
#include "shell/picture_source.hpp"

#include <cstdio>
#include <exception>
#include <string>

#include "lang/text.hpp"
#include "platform/resources.hpp"
#include "view/sheet_loader.hpp"

namespace dv {
namespace {

template <class Load>
std::unique_ptr<Surface> load(Load decode, const PictureSource& source, std::string_view name) {
  // Every exception from finding or decoding is caught here, including the one thrown below for
  // empty bytes.
  try {
    const auto bytes = source ? source(name) : embeddedPicture(name);
    // Turning "none" into an error gives a missing picture the same stderr line as a bad decode,
    // e.g. "picture pict_site: not embedded".
    if (bytes.empty()) throw std::runtime_error("not embedded");
    return decode(bytes);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "picture %s: %s\n", std::string(name).c_str(), e.what());
    return nullptr;
  }
}

}  // namespace

std::span<const std::uint8_t> pictureInLanguage(const PictureSource& find,
                                                std::string_view language, std::string_view name) {
  // With language "xx" and name "pict_site", "xx/pict_site" is tried first. An empty language goes
  // straight to the plain name.
  if (!language.empty()) {
    const auto own = find(std::string(language) + "/" + std::string(name));
    if (!own.empty()) return own;
  }
  return find(name);
}

std::span<const std::uint8_t> embeddedPicture(std::string_view name) {
  return pictureInLanguage([](std::string_view n) { return findResource("PICTURE", n); },
                           currentLanguage(), name);
}

std::unique_ptr<Surface> loadOpaquePicture(const PictureSource& source, std::string_view name) {
  return load(loadOpaqueSheet, source, name);
}

std::unique_ptr<Surface> loadKeyedPicture(const PictureSource& source, std::string_view name) {
  return load(loadKeyedSheet, source, name);
}

}  // namespace dv
