// dv_art_gen <outdir>            writes every picture of the game and the editor as PNG, with
//                                the texts as written (Russian)
// dv_art_gen --language <name> <catalogue.mo> <outdir>
//                                writes the pictures that carry words, their texts translated
//                                by the compiled catalogue of language <name>
// dv_art_gen --preview <file>    writes a 640 by 480 mock mine scene for looking at the art
// Exit status 0 on success, 1 on a write or catalogue failure, 2 on bad arguments.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lang/catalogue.hpp"
#include "lang/text.hpp"
#include "sheets.hpp"

namespace {

using dv::art::Image;

// Writes img as 8-bit RGBA for alpha storage, else as 8-bit RGB. Returns false on failure.
bool savePng(const Image& img, dv::art::Storage storage, const std::string& path) {
  const bool alpha = storage == dv::art::Storage::kAlpha;
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, img.width(), img.height(), alpha ? 32 : 24,
                                     alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
  if (!s) return false;
  auto* base = static_cast<unsigned char*>(s->pixels);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const auto c = img.at(x, y);
      unsigned char* p = base + y * s->pitch + x * (alpha ? 4 : 3);
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      if (alpha) p[3] = c.a;
    }
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

int usage() {
  std::fprintf(stderr,
               "usage: dv_art_gen <outdir> | dv_art_gen --language <name> <catalogue.mo> <outdir>"
               " | dv_art_gen --preview <file.png>\n");
  return 2;
}

// Makes `path`'s catalogue the one in use under `language`. False, having said why, when it
// cannot be read or is not a catalogue.
bool useCatalogue(const std::string& language, const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "dv_art_gen: cannot read %s\n", path);
    return false;
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  dv::Catalogue catalogue;
  std::string error;
  if (!catalogue.read(bytes, error)) {
    std::fprintf(stderr, "dv_art_gen: %s: %s\n", path, error.c_str());
    return false;
  }
  dv::useLanguage(language, std::move(catalogue));
  return true;
}

// Writes `assets` into the folder `out` (made when missing). Returns the exit status.
int writeAll(const std::vector<dv::art::Asset>& assets, const char* out) {
  const std::filesystem::path dir = out;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "dv_art_gen: cannot create %s: %s\n", out, ec.message().c_str());
    return 1;
  }
  for (const auto& a : assets) {
    const auto path = (dir / a.file).string();
    if (!savePng(dv::art::storedImage(a), a.storage, path)) {
      std::fprintf(stderr, "dv_art_gen: cannot write %s: %s\n", path.c_str(), SDL_GetError());
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5) {
    if (std::strcmp(argv[1], "--language") != 0 || argv[2][0] == '\0' || argv[2][0] == '-')
      return usage();
    if (!useCatalogue(argv[2], argv[3])) return 1;
    return writeAll(dv::art::wordAssets(), argv[4]);
  }
  if (argc != 2 && argc != 3) return usage();
  if (argc == 2 && argv[1][0] == '-') return usage();  // an option, not a folder
  if (argc == 3) {
    if (std::strcmp(argv[1], "--preview") != 0) return usage();
    if (!savePng(dv::art::makePreview(dv::art::allAssets()), dv::art::Storage::kOpaque, argv[2])) {
      std::fprintf(stderr, "dv_art_gen: cannot write %s: %s\n", argv[2], SDL_GetError());
      return 1;
    }
    return 0;
  }
  return writeAll(dv::art::allAssets(), argv[1]);
}
