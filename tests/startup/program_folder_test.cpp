// The program folder rule on scratch layouts: a portable folder, an installed <prefix> with a
// per-user folder to seed, a per-user folder that already exists, and seeding that fails.
#include "startup/program_folder.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <string>

#include "support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using dv::test::TempFolder;

// Every regular file under root with its bytes, by path relative to root.
std::map<std::string, std::string> snapshot(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) {
      files[fs::relative(e.path(), root).string()] = "<folder or link>";
      continue;
    }
    std::ifstream in(e.path(), std::ios::binary);
    files[fs::relative(e.path(), root).string()] = {std::istreambuf_iterator<char>(in),
                                                    std::istreambuf_iterator<char>()};
  }
  return files;
}

// <root>/usr/bin holding the executable (as /usr/games does for Debian's games),
// <root>/usr/share/deep-vein the shipped files and <root>/home the per-user data home.
struct InstalledLayout {
  TempFolder root;
  std::string bin = root.file("usr/bin");
  std::string data = root.file("usr/share/deep-vein");
  std::string user = root.file("home/.local/share/deep-vein");

  InstalledLayout() {
    fs::create_directories(bin);
    fs::create_directories(data);
    fs::create_directories(root.file("home"));
    root.write("usr/bin/deep-vein", "executable");
    root.write("usr/share/deep-vein/level1.trk", "track one\r\n");
    root.write("usr/share/deep-vein/level10.TRK", "track ten\r\n");
    root.write("usr/share/deep-vein/music.mid", std::string("MThd\0\0\0\6", 8));
    root.write("usr/share/deep-vein/menu.mid", "MThd menu");
    root.write("usr/share/deep-vein/packverify", " 9 \r\n");  // not shipped: never copied
    root.write("usr/share/deep-vein/notes.txt", "not a track");
    fs::create_directories(data + "/folder.trk");  // a folder, not a track file
  }
  std::map<std::string, std::string> shipped() const {
    return {{"level1.trk", "track one\r\n"},
            {"level10.TRK", "track ten\r\n"},
            {"music.mid", std::string("MThd\0\0\0\6", 8)},
            {"menu.mid", "MThd menu"}};
  }
};

TEST(ProgramFolderNames, UserFolderFollowsXdgDataHomeThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    std::string expected;
  } cases[] = {
      {"/data", "/home/u", "/data/deep-vein"},
      {"/data/", "/home/u", "/data/deep-vein"},
      {"relative/data", "/home/u", "/home/u/.local/share/deep-vein"},
      {"", "/home/u/", "/home/u/.local/share/deep-vein"},
      {nullptr, "/home/u", "/home/u/.local/share/deep-vein"},
      {nullptr, "/", "/.local/share/deep-vein"},
      {nullptr, nullptr, ""},
      {"", "relative-home", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(dv::userFolderFrom(c.xdg, c.home), c.expected)
        << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)")
        << " HOME=" << (c.home ? c.home : "(unset)");
}

TEST(ProgramFolderNames, ShippedFilesAreTracksOfAnyCaseAndTheTwoMusicPieces) {
  for (const char* name : {"level1.trk", "a.TRK", "x.Trk", "music.mid", "menu.mid"})
    EXPECT_TRUE(dv::isShippedFile(name)) << name;
  for (const char* name : {".trk", "trk", "level1.trk~", "packverify", "errors.log", "other.mid",
                           "MUSIC.MID", "level1.trk.tmp"})
    EXPECT_FALSE(dv::isShippedFile(name)) << name;
}

TEST(ProgramFolderNames, InstalledDataFolderOnlyBesideAPrefixGamesOrBin) {
  InstalledLayout layout;
  EXPECT_EQ(dv::installedDataFolder(layout.bin), layout.data);
  EXPECT_EQ(dv::installedDataFolder(layout.bin + "/"), layout.data);
  fs::create_directories(layout.root.file("usr/games"));
  EXPECT_EQ(dv::installedDataFolder(layout.root.file("usr/games")), layout.data);
  fs::create_directories(layout.root.file("usr/libexec"));
  EXPECT_EQ(dv::installedDataFolder(layout.root.file("usr/libexec")), "");
  fs::create_directories(layout.root.file("portable"));
  EXPECT_EQ(dv::installedDataFolder(layout.root.file("portable")), "");
  fs::create_directories(layout.root.file("build/bin"));  // a bin without share/deep-vein
  EXPECT_EQ(dv::installedDataFolder(layout.root.file("build/bin")), "");
}

TEST(ProgramFolderRule, WritablePortableFolderIsTheProgramFolderAndNothingIsCreated) {
  TempFolder root;
  fs::create_directories(root.file("game"));
  root.write("game/level1.trk", "track");
  const auto result = dv::chooseProgramFolder({root.file("game") + "/", root.file("user/dv")});
  EXPECT_EQ(result.path, root.file("game"));
  EXPECT_EQ(result.problem, "");
  EXPECT_FALSE(fs::exists(root.file("user")));
}

TEST(ProgramFolderRule, InstalledCopySeedsAFreshUserFolderWithTheShippedFilesOnly) {
  InstalledLayout layout;
  const auto before = snapshot(layout.root.file("usr"));
  const auto result = dv::chooseProgramFolder({layout.bin, layout.user});
  EXPECT_EQ(result.path, layout.user);
  EXPECT_EQ(result.problem, "");
  EXPECT_EQ(snapshot(layout.user), layout.shipped());
  EXPECT_EQ(snapshot(layout.root.file("usr")), before) << "the installed tree was changed";
  // Only the per-user folder itself appears in its parent: no staging folder is left.
  std::vector<std::string> beside;
  for (const auto& e : fs::directory_iterator(fs::path(layout.user).parent_path()))
    beside.push_back(e.path().filename().string());
  EXPECT_EQ(beside, std::vector<std::string>{"deep-vein"});
}

TEST(ProgramFolderRule, InstalledCopyStaysPerUserEvenWhenItsBinIsWritable) {
  // Run as root, /usr/bin is writable too; it must still not become the program folder.
  InstalledLayout layout;
  ASSERT_EQ(access(layout.bin.c_str(), W_OK), 0);
  EXPECT_EQ(dv::chooseProgramFolder({layout.bin, layout.user}).path, layout.user);
  EXPECT_FALSE(fs::exists(layout.bin + "/packverify"));
}

TEST(ProgramFolderRule, AnExistingUserFolderIsUsedAsItIsAndNeverSeededAgain) {
  InstalledLayout layout;
  ASSERT_EQ(dv::chooseProgramFolder({layout.bin, layout.user}).path, layout.user);
  fs::remove(layout.user + "/level10.TRK");  // the user removed a track
  layout.root.write("home/.local/share/deep-vein/level1.trk", "edited");
  layout.root.write("home/.local/share/deep-vein/mine.trk", "own track");
  const auto kept = snapshot(layout.user);
  const auto again = dv::chooseProgramFolder({layout.bin, layout.user});
  EXPECT_EQ(again.path, layout.user);
  EXPECT_EQ(again.problem, "");
  EXPECT_EQ(snapshot(layout.user), kept);
}

TEST(ProgramFolderRule, ReadOnlyPortableCopySeedsTheUserFolderFromItsOwnFolder) {
  TempFolder root;
  fs::permissions(root.path(), fs::perms::all);
  fs::create_directories(root.file("game"));
  root.write("game/level1.trk", "track");
  root.write("game/packverify", "5");
  chmod(root.file("game").c_str(), 0555);
  // Root may write into any folder, so the rule is run as an ordinary user in a child.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    const auto result = dv::chooseProgramFolder({root.file("game"), root.file("user/dv")});
    _exit(result.path == root.file("user/dv") && result.problem.empty() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  chmod(root.file("game").c_str(), 0755);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the per-user folder was not chosen";
  EXPECT_EQ(snapshot(root.file("user/dv")),
            (std::map<std::string, std::string>{{"level1.trk", "track"}}));
}

// Each way the per-user folder cannot be prepared falls back to the shipped, read-only
// folder with one message naming the per-user folder, and leaves no partial folder behind.
TEST(ProgramFolderRule, FailedSeedingFallsBackToTheShippedFolderWithOneMessage) {
  struct Case {
    const char* what;
    void (*prepare)(InstalledLayout&);
    bool user_named;
  } cases[] = {
      {"no home", [](InstalledLayout& l) { l.user.clear(); }, false},
      {"home is a file",
       [](InstalledLayout& l) {
         fs::remove(l.root.file("home"));
         l.root.write("home", "not a folder");
       },
       true},
      {"per-user name taken by a file",
       [](InstalledLayout& l) {
         fs::create_directories(l.root.file("home/.local/share"));
         l.root.write("home/.local/share/deep-vein", "file");
       },
       true},
      {"disk full while copying",
       [](InstalledLayout& l) {
         l.root.write("usr/share/deep-vein/level9.trk", std::string(256 * 1024, 'x'));
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    InstalledLayout layout;
    c.prepare(layout);
    dv::ProgramFolder result;
    if (std::string(c.what) == "disk full while copying") {
      // Writes past 64 KiB fail with EFBIG, as on a full disk.
      rlimit old{};
      getrlimit(RLIMIT_FSIZE, &old);
      rlimit small = old;
      small.rlim_cur = 64 * 1024;
      auto* previous = std::signal(SIGXFSZ, SIG_IGN);
      setrlimit(RLIMIT_FSIZE, &small);
      result = dv::chooseProgramFolder({layout.bin, layout.user});
      setrlimit(RLIMIT_FSIZE, &old);
      std::signal(SIGXFSZ, previous);
    } else {
      result = dv::chooseProgramFolder({layout.bin, layout.user});
    }
    EXPECT_EQ(result.path, layout.data);
    EXPECT_NE(result.problem, "");
    if (c.user_named) {
      EXPECT_NE(result.problem.find(layout.user), std::string::npos);
    }
    EXPECT_NE(result.problem.find(layout.data), std::string::npos);
    if (layout.user.empty()) continue;
    EXPECT_FALSE(fs::is_directory(layout.user)) << "a partial per-user folder was left behind";
    const fs::path parent = fs::path(layout.user).parent_path();
    if (!fs::is_directory(parent)) continue;
    for (const auto& e : fs::directory_iterator(parent)) {
      EXPECT_EQ(e.path().filename().string().find("deep-vein.new-"), std::string::npos)
          << "staging folder left: " << e.path();
    }
  }
}

}  // namespace
