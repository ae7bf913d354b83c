// The player's own levels folder: only its own regular tracks are listed and read, nothing is
// followed out of it, and nothing is written.
#include "disk/own_levels_folder.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "play/game_error.hpp"
#include "support/temp_folder.hpp"

namespace dv::testing {
namespace {

namespace fs = std::filesystem;

// Returns the number of the GameError that f throws, or 0 if none. Any error must also carry a
// non-empty description.
int errorNumber(const std::function<void()>& f) {
  try {
    f();
  } catch (const GameError& e) {
    EXPECT_FALSE(e.description().empty());
    return e.number();
  }
  return 0;
}

// <root>/levels with a track, and <root>/outside with a file the folder must not reach.
struct Layout {
  // levels and outside are siblings under one temporary root, so the tests can point links and
  // ".." paths from levels at a file outside it.
  dv::test::TempFolder root;
  std::string levels = root.file("levels");
  Layout() {
    fs::create_directories(levels);
    fs::create_directories(root.file("outside"));
    root.write("outside/secret.trk", "not the player's");
    root.write("levels/mine.trk", "[season1]\r\n");
  }
};

// Only regular files ending in ".trk", with the extension's case ignored, are listed in natural
// order, so "level2" comes before "level10". A directory, a named pipe and symlinks pointing
// outside or inside the folder are all left out. A folder that does not exist is an access error,
// not a not-found one.
TEST(OwnLevelsFolder, ListsItsOwnRegularTracksInNaturalOrderAndNoLinks) {
  Layout l;
  for (const char* name : {"level10.trk", "level2.TRK", "notes.txt", "Шахта.trk"})
    l.root.write(std::string("levels/") + name, "x");
  fs::create_directory(l.root.file("levels/folder.trk"));
  fs::create_symlink(l.root.file("outside/secret.trk"), l.root.file("levels/link.trk"));
  fs::create_symlink(l.root.file("levels/mine.trk"), l.root.file("levels/inner_link.trk"));
  ASSERT_EQ(::mkfifo(l.root.file("levels/pipe.trk").c_str(), 0600), 0);
  EXPECT_EQ(OwnLevelsFolder(l.levels).findTracks(),
            (std::vector<std::string>{"level2.TRK", "level10.trk", "mine.trk", "Шахта.trk"}));
  EXPECT_EQ(errorNumber([] { OwnLevelsFolder("/nonexistent/levels").findTracks(); }),
            kErrFileAccess);
}

TEST(OwnLevelsFolder, ReadsATrackOfTheFolderAndNothingOutsideIt) {
  Layout l;
  const OwnLevelsFolder folder(l.levels);
  EXPECT_EQ(folder.join("mine.trk"), l.levels + "/mine.trk");
  EXPECT_EQ(folder.readFile(folder.join("mine.trk")), "[season1]\r\n");
  char start[32];
  const std::size_t got = folder.openFile(folder.join("mine.trk"))->read(start, sizeof start);
  EXPECT_EQ(std::string(start, got), "[season1]\r\n");

  fs::create_symlink(l.root.file("outside/secret.trk"), l.root.file("levels/link.trk"));
  fs::create_directory(l.root.file("levels/folder.trk"));
  ASSERT_EQ(::mkfifo(l.root.file("levels/pipe.trk").c_str(), 0600), 0);  // no writer: no wait
  // One byte over kMaxTrackBytes is refused, while a file of exactly that size reads whole, as
  // checked after the loop.
  l.root.write("levels/huge.trk", std::string(OwnLevelsFolder::kMaxTrackBytes + 1, 'x'));
  l.root.write("levels/just_fits.trk", std::string(OwnLevelsFolder::kMaxTrackBytes, 'x'));
  struct Case {
    std::string path;
    int error;
  };
  // Links, directories, pipes and oversized files give access errors. Paths that are not a direct
  // child of the folder give not-found: "..", a trailing slash, the outside file's absolute path,
  // a sibling whose name starts with the folder's path, and a bare relative name. readFile and
  // openFile must agree on each.
  const Case cases[] = {
      {l.levels + "/link.trk", kErrFileAccess},
      {l.levels + "/folder.trk", kErrFileAccess},
      {l.levels + "/pipe.trk", kErrFileAccess},
      {l.levels + "/huge.trk", kErrFileAccess},
      {l.levels + "/missing.trk", kErrFileNotFound},
      {l.levels + "/../outside/secret.trk", kErrFileNotFound},
      {l.levels + "/..", kErrFileNotFound},
      {l.levels + "/", kErrFileNotFound},
      {l.root.file("outside/secret.trk"), kErrFileNotFound},
      {l.levels + "x/mine.trk", kErrFileNotFound},
      {"mine.trk", kErrFileNotFound},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(errorNumber([&] { folder.readFile(c.path); }), c.error) << c.path;
    EXPECT_EQ(errorNumber([&] { folder.openFile(c.path); }), c.error) << c.path;
  }
  EXPECT_EQ(folder.readFile(l.levels + "/just_fits.trk").size(), OwnLevelsFolder::kMaxTrackBytes);

  // The folder itself a link: nothing is read through it.
  fs::create_symlink(l.levels, l.root.file("linked_levels"));
  // When the folder's own path is a symlink, even a track inside it is refused with an access
  // error.
  const OwnLevelsFolder linked(l.root.file("linked_levels"));
  EXPECT_EQ(errorNumber([&] { linked.readFile(linked.join("mine.trk")); }), kErrFileAccess);
}

// Writing is refused with an access error both for a new file and for an existing track. The disk
// is then checked: nothing was created and the track's bytes are unchanged.
TEST(OwnLevelsFolder, WritesNothing) {
  Layout l;
  const OwnLevelsFolder folder(l.levels);
  EXPECT_EQ(errorNumber([&] { folder.writeFileAtomic(folder.join("packverify"), "9\r\n"); }),
            kErrFileAccess);
  EXPECT_EQ(errorNumber([&] { folder.writeFileAtomic(folder.join("mine.trk"), "x"); }),
            kErrFileAccess);
  EXPECT_FALSE(l.root.exists("levels/packverify"));
  EXPECT_EQ(l.root.read("levels/mine.trk"), "[season1]\r\n");
}

}  // namespace
}  // namespace dv::testing
