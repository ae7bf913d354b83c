// The program folder rule on scratch layouts: a portable folder, an installed <prefix> with a
// per-user folder to seed, a per-user folder that already exists (and its repair), seeding
// that fails, and the removal of killed writes' leftovers.
#include "startup/program_folder.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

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
  EXPECT_TRUE(result.portable);
  EXPECT_FALSE(fs::exists(root.file("user")));
}

TEST(ProgramFolderRule, InstalledCopySeedsAFreshUserFolderWithTheShippedFilesOnly) {
  InstalledLayout layout;
  const auto before = snapshot(layout.root.file("usr"));
  const auto result = dv::chooseProgramFolder({layout.bin, layout.user});
  EXPECT_EQ(result.path, layout.user);
  EXPECT_EQ(result.problem, "");
  EXPECT_FALSE(result.portable);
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

// An existing per-user folder gets back the shipped files it lacks; whatever it holds under a
// shipped name (an edited track, a link, a folder) stays, and so does everything not shipped.
TEST(ProgramFolderRule, AnExistingUserFolderGetsBackOnlyTheMissingShippedFiles) {
  InstalledLayout layout;
  ASSERT_EQ(dv::chooseProgramFolder({layout.bin, layout.user}).path, layout.user);
  fs::remove(layout.user + "/level10.TRK");  // lost
  fs::remove(layout.user + "/music.mid");    // lost
  fs::remove(layout.user + "/menu.mid");
  fs::create_symlink("nowhere", layout.user + "/menu.mid");  // the user's own link
  layout.root.write("home/.local/share/deep-vein/level1.trk", "edited");
  layout.root.write("home/.local/share/deep-vein/mine.trk", "own track");
  layout.root.write("home/.local/share/deep-vein/packverify", " 3 \r\n");
  auto expected = snapshot(layout.user);
  expected["level10.TRK"] = "track ten\r\n";
  expected["music.mid"] = std::string("MThd\0\0\0\6", 8);

  const auto again = dv::chooseProgramFolder({layout.bin, layout.user});
  EXPECT_EQ(again.path, layout.user);
  EXPECT_EQ(again.problem, "");
  EXPECT_EQ(again.restored, (std::vector<std::string>{"level10.TRK", "music.mid"}));
  EXPECT_TRUE(again.not_restored.empty());
  EXPECT_EQ(snapshot(layout.user), expected);  // no temporary file left either
  EXPECT_TRUE(fs::is_symlink(layout.user + "/menu.mid"));
  const std::string said = dv::describeRepair(again);
  for (const std::string& part :
       {layout.user, std::string("level10.TRK"), std::string("music.mid")})
    EXPECT_NE(said.find(part), std::string::npos) << said;

  // Complete again: nothing to do, nothing to say.
  const auto third = dv::chooseProgramFolder({layout.bin, layout.user});
  EXPECT_TRUE(third.restored.empty());
  EXPECT_EQ(dv::describeRepair(third), "");
  EXPECT_EQ(snapshot(layout.user), expected);
}

// Leftovers of killed writes: our own temporary files in the program folder and staging
// folders beside the per-user folder go at start — only by their exact name pattern, only
// regular files (staging: folders) of this user, only when untouched for over a minute.
TEST(ProgramFolderRule, StaleTemporariesOfKilledWritesAreRemovedAtStart) {
  enum Kind { kFile, kFolder, kLink };
  struct Case {
    const char* name;
    bool beside;  // beside the per-user folder (staging), else inside the program folder
    Kind kind;
    bool old;
    bool removed;
  };
  const Case cases[] = {
      {"packverify.tmpAb12Cd", false, kFile, true, true},
      {"packverify.tmpXy34Zw", false, kFile, false, false},  // a write going on now
      {"music.mid.tmpQQQQQQ", false, kFile, true, true},
      {"level3.trk.tmp000000", false, kFile, true, true},
      {"packverify.tmpAb12C", false, kFile, true, false},
      {"packverify.tmpAb12Cde", false, kFile, true, false},
      {"packverify.tmp-b12Cd", false, kFile, true, false},
      {"notes.txt.tmpAb12Cd", false, kFile, true, false},
      {"packverify.tmpLink00", false, kLink, true, false},
      {"packverify.tmpDir000", false, kFolder, true, false},
      {"deep-vein.new-Ab12Cd", true, kFolder, true, true},
      {"deep-vein.new-Xy34Zw", true, kFolder, false, false},
      {"deep-vein.new-File00", true, kFile, true, false},
      {"deep-vein.new-Link00", true, kLink, true, false},
      {"deep-vein.new-Ab12C", true, kFolder, true, false},
      {"other.new-Ab12Cd", true, kFolder, true, false},
  };
  InstalledLayout layout;
  ASSERT_EQ(dv::chooseProgramFolder({layout.bin, layout.user}).path, layout.user);
  const fs::path beside = fs::path(layout.user).parent_path();
  const auto hour_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
  auto place = [&](const Case& c) { return (c.beside ? beside : fs::path(layout.user)) / c.name; };
  for (const Case& c : cases) {
    const fs::path p = place(c);
    if (c.kind == kFile) layout.root.write(fs::relative(p, layout.root.path()).string(), "x");
    if (c.kind == kFolder) {
      fs::create_directories(p / "inner");
      std::ofstream(p / "inner" / "level1.trk") << "half";
    }
    if (c.kind == kLink) fs::create_symlink(layout.user + "/level1.trk", p);
    if (c.old && c.kind != kLink) fs::last_write_time(p, hour_ago);
  }
  // Another user's leftover is not ours to remove (only root can make one here).
  const bool as_root = geteuid() == 0;
  const fs::path foreign = fs::path(layout.user) / "packverify.tmpOther0";
  if (as_root) {
    layout.root.write(fs::relative(foreign, layout.root.path()).string(), "x");
    ASSERT_EQ(chown(foreign.c_str(), 65534, 65534), 0);
    fs::last_write_time(foreign, hour_ago);
  }

  EXPECT_EQ(dv::chooseProgramFolder({layout.bin, layout.user}).path, layout.user);
  for (const Case& c : cases)
    EXPECT_EQ(fs::exists(fs::symlink_status(place(c))), !c.removed) << c.name;
  if (as_root) {
    EXPECT_TRUE(fs::exists(foreign));
  }
  EXPECT_EQ(fs::read_symlink(place(cases[8])), layout.user + "/level1.trk");
  EXPECT_TRUE(fs::exists(layout.user + "/level1.trk")) << "a link's target was removed";

  // A portable folder is cleaned the same way.
  TempFolder root;
  fs::create_directories(root.file("game"));
  root.write("game/packverify.tmpAb12Cd", "x");
  root.write("game/packverify", " 2 \r\n");
  fs::last_write_time(root.file("game/packverify.tmpAb12Cd"), hour_ago);
  EXPECT_EQ(dv::chooseProgramFolder({root.file("game"), root.file("user/dv")}).path,
            root.file("game"));
  EXPECT_FALSE(fs::exists(root.file("game/packverify.tmpAb12Cd")));
  EXPECT_TRUE(fs::exists(root.file("game/packverify")));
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
