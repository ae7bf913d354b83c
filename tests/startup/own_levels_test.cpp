// The player's own levels folder: where it is, how it is made, and which folder the editor
// works in for each choice of the program folder.
#include "startup/own_levels.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using dv::test::TempFolder;

mode_t modeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

TEST(OwnLevels, FolderFollowsTheDataHomeRule) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* want;
  };
  const Case cases[] = {
      {"/data", "/home/ann", "/data/deep-vein/levels"},
      {"/data/", "/home/ann", "/data/deep-vein/levels"},
      {"relative/data", "/home/ann", "/home/ann/.local/share/deep-vein/levels"},
      {"", "/home/ann", "/home/ann/.local/share/deep-vein/levels"},
      {nullptr, "/home/ann/", "/home/ann/.local/share/deep-vein/levels"},
      {nullptr, nullptr, ""},
      {nullptr, "home", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dv::ownLevelsFolderFrom(c.xdg, c.home), c.want)
        << (c.xdg ? c.xdg : "(null)") << " " << (c.home ? c.home : "(null)");
  }
}

TEST(OwnLevels, MakesMissingFoldersForThisUserOnlyAndKeepsExistingOnes) {
  TempFolder root;
  ::chmod(root.path().c_str(), 0755);
  const std::string levels = root.file("data/deep-vein/levels");
  const mode_t old_mask = ::umask(0);  // the mode must not come from the umask
  const std::string problem = dv::makeOwnLevelsFolder(levels);
  ::umask(old_mask);
  ASSERT_EQ(problem, "");
  EXPECT_EQ(modeOf(root.file("data")), 0700u);
  EXPECT_EQ(modeOf(root.file("data/deep-vein")), 0700u);
  EXPECT_EQ(modeOf(levels), 0700u);
  EXPECT_EQ(modeOf(root.path()), 0755u);  // existing: untouched

  // A second call finds it made and changes nothing; a track inside stays.
  root.write("data/deep-vein/levels/mine.trk", "track");
  ::chmod(levels.c_str(), 0750);
  EXPECT_EQ(dv::makeOwnLevelsFolder(levels), "");
  EXPECT_EQ(modeOf(levels), 0750u);
  EXPECT_EQ(root.read("data/deep-vein/levels/mine.trk"), "track");
}

TEST(OwnLevels, RefusesWhatIsNotAFolderOfItsOwn) {
  TempFolder root;
  fs::create_directories(root.file("elsewhere"));
  fs::create_directories(root.file("a"));
  fs::create_symlink(root.file("elsewhere"), root.file("a/levels"));
  root.write("b", "a file where a folder should be");
  fs::create_directories(root.file("c"));
  root.write("c/levels", "a file named like the folder");
  for (const std::string& path :
       {root.file("a/levels"), root.file("b/levels"), root.file("c/levels"), std::string(),
        std::string("relative/levels")}) {
    EXPECT_NE(dv::makeOwnLevelsFolder(path), "") << path;
  }
  EXPECT_TRUE(fs::is_empty(root.file("elsewhere")));
}

TEST(OwnLevels, EditorWorksBesideAPortableGameElseInTheOwnLevels) {
  TempFolder root;
  const std::string program = root.file("program");
  fs::create_directories(program);
  const std::string own = root.file("data/deep-vein/levels");

  const dv::EditorFolder portable = dv::chooseEditorFolder({program, {}, true}, own);
  EXPECT_EQ(portable.path, program);
  EXPECT_EQ(portable.problem, "");
  EXPECT_FALSE(fs::exists(root.file("data")));  // nothing made for a portable copy

  // The per-user program folder, and the read-only fallback with its problem, alike.
  for (const dv::ProgramFolder& chosen :
       {dv::ProgramFolder{program, {}, false}, dv::ProgramFolder{program, "no home", false}}) {
    const dv::EditorFolder user = dv::chooseEditorFolder(chosen, own);
    EXPECT_EQ(user.path, own);
    EXPECT_EQ(user.problem, "");
    EXPECT_TRUE(fs::is_directory(own));
  }

  // No own levels folder can be made: the program folder, with the reason.
  root.write("blocked", "a file");
  const dv::EditorFolder fallback =
      dv::chooseEditorFolder({program, {}, false}, root.file("blocked/levels"));
  EXPECT_EQ(fallback.path, program);
  EXPECT_NE(fallback.problem, "");
}

}  // namespace
