// dv_level_shot TRACK OUT.png: draws TRACK as the game shows it on its first frame (the
// level painter, the game's embedded sheets, every character standing on its start cell)
// into a 640 by 480 PNG. Loads the track as dv_replay does; writes nothing else.
//
// Exit: 0 written; 2 wrong arguments or the PNG cannot be written; 3 the track did not
// load (dv_replay's error line on stdout).

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "disk/disk_folder.hpp"
#include "format/picture_size.hpp"
#include "json_text.hpp"
#include "platform/resources.hpp"
#include "play/game.hpp"
#include "play/null_game_host.hpp"
#include "track_only_folder.hpp"
#include "view/level_painter.hpp"
#include "view/sheet_loader.hpp"

namespace {

class ShotHost : public dv::NullGameHost {
 public:
  std::optional<dv::GameError> failure;
  void errorPath(const dv::GameError& e) override {
    if (!failure) failure = e;
  }
};

bool writePng(const dv::Surface& pict, const std::string& path) {
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pict.row(0)), pict.width(),
                                         pict.height(), 32, pict.pitch(), SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: dv_level_shot TRACK OUT.png\n";
    return 2;
  }
  const std::filesystem::path path(argv[1]);
  const std::string dir = path.has_parent_path() ? path.parent_path().string() : std::string(".");
  const dv::DiskFolder disk(dir);
  const dv::TrackOnlyFolder folder(disk, path.filename().string());
  ShotHost host;
  dv::Game game(folder, host);
  game.Form_Load();
  if (host.failure) {
    std::cout << "{\"error\":" << host.failure->number()
              << ",\"description\":" << dv::jsonString(host.failure->description()) << "}\n";
    return 3;
  }

  auto picture = [](const char* name) { return dv::findResource("PICTURE", name); };
  const auto textures = dv::loadOpaqueSheet(picture("textures"));
  const auto obj = dv::loadKeyedSheet(picture("obj"));
  const auto hero0 = dv::loadKeyedSheet(picture("hero0"));
  const auto hero1 = dv::loadKeyedSheet(picture("hero1"));
  const auto hero2 = dv::loadKeyedSheet(picture("hero2"));
  const dv::Sheets sheets{textures.get(), obj.get(), {hero0.get(), hero1.get(), hero2.get()}};

  dv::Surface pict(dv::kPictureWidth, dv::kPictureHeight);
  try {
    dv::paintLevel(pict, game, sheets);
    dv::paintCharacters(pict, game, sheets);
  } catch (const dv::GameError& e) {
    std::cerr << "dv_level_shot: " << e.description() << "\n";
    return 2;
  }
  if (!writePng(pict, argv[2])) {
    std::cerr << "dv_level_shot: cannot write " << argv[2] << ": " << SDL_GetError() << "\n";
    return 2;
  }
  return 0;
}
