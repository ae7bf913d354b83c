// dv_art_gen <outdir>            writes every picture of the game and the editor as PNG
// dv_art_gen --preview <file>    writes a 640 by 480 mock mine scene for looking at the art
// Exit status 0 on success, 1 on a write failure, 2 on bad arguments.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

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
  std::fprintf(stderr, "usage: dv_art_gen <outdir> | dv_art_gen --preview <file.png>\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) return usage();
  if (argc == 2 && argv[1][0] == '-') return usage();  // an option, not a folder
  const auto assets = dv::art::allAssets();
  if (argc == 3) {
    if (std::strcmp(argv[1], "--preview") != 0) return usage();
    if (!savePng(dv::art::makePreview(assets), dv::art::Storage::kOpaque, argv[2])) {
      std::fprintf(stderr, "dv_art_gen: cannot write %s: %s\n", argv[2], SDL_GetError());
      return 1;
    }
    return 0;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "dv_art_gen: cannot create %s: %s\n", argv[1], ec.message().c_str());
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
