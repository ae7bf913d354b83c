// The per-user cache of rendered pieces: what it keeps comes back whole; a file that is
// missing, damaged, cut short, made for another key or a symbolic link is not used; writes are
// whole-or-nothing and never follow a link; the folder stays under its budget.
#include "audio/piece_cache.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_folder.hpp"

namespace dv {
namespace {

constexpr int kRate = 44100;

// A piece of `frames` frames whose samples say where they are.
std::shared_ptr<RenderedPiece> filled(std::int64_t frames, int seed = 0) {
  auto piece = std::make_shared<RenderedPiece>(frames, frames + 100);
  for (std::int64_t i = 0; i < 2 * frames; ++i)
    piece->frames()[i] = static_cast<std::int16_t>(i * 7 + seed);
  piece->publish(frames);
  piece->finish();
  return piece;
}

bool sameFrames(const RenderedPiece& a, const RenderedPiece& b, std::int64_t frames) {
  return std::equal(a.frames(), a.frames() + 2 * frames, b.frames());
}

const std::atomic<bool> kGoOn{false};
const PieceKey kKey{0x0123456789abcdefULL, 0xfedcba9876543210ULL};

TEST(PieceCache, AStoredPieceComesBackWholeAndAnotherKeyMisses) {
  test::TempFolder home;
  PieceCache cache(home.file("cache/deep-vein"));
  const auto piece = filled(5000);
  RenderedPiece miss(5000, 5100);
  EXPECT_FALSE(cache.load(kKey, kRate, miss)) << "nothing stored yet";
  cache.store(kKey, kRate, *piece, 5000, kGoOn);
  struct stat st {};
  ASSERT_EQ(::stat(home.file("cache/deep-vein").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  RenderedPiece back(5000, 5100);
  ASSERT_TRUE(cache.load(kKey, kRate, back));
  EXPECT_EQ(back.ready(), 5000);
  EXPECT_TRUE(back.finished());
  EXPECT_TRUE(sameFrames(*piece, back, 5000));
  struct Miss {
    const char* what;
    PieceKey key;
    int rate;
    std::int64_t end_frame;
  };
  const Miss misses[] = {{"another key", {kKey.a, kKey.b ^ 1}, kRate, 5000},
                         {"another rate", kKey, 48000, 5000},
                         {"another length", kKey, kRate, 5001}};
  for (const Miss& m : misses) {
    RenderedPiece other(m.end_frame, m.end_frame + 100);
    EXPECT_FALSE(cache.load(m.key, m.rate, other)) << m.what;
    EXPECT_EQ(other.ready(), 0) << m.what;
  }
}

// Every way a file can be wrong makes a miss; the next store replaces it.
TEST(PieceCache, DamagedShortForeignAndLinkedFilesAreIgnoredAndRebuilt) {
  test::TempFolder dir;
  PieceCache cache(dir.path());
  const auto piece = filled(3000);
  const std::string name = kKey.fileName();
  const PieceKey other{1, 2};
  cache.store(other, kRate, *filled(3000, 5), 3000, kGoOn);
  const std::string good = [&] {
    cache.store(kKey, kRate, *piece, 3000, kGoOn);
    return dir.read(name);
  }();
  struct Case {
    const char* what;
    std::function<void()> spoil;
  };
  const Case cases[] = {
      {"a flipped sample",
       [&] {
         std::string b = good;
         b[64 + 1234] ^= 0x10;
         dir.write(name, b);
       }},
      {"a flipped header byte",
       [&] {
         std::string b = good;
         b[20] ^= 0x01;
         dir.write(name, b);
       }},
      {"cut short", [&] { dir.write(name, good.substr(0, good.size() - 4)); }},
      {"one byte more", [&] { dir.write(name, good + "x"); }},
      {"empty", [&] { dir.write(name, ""); }},
      {"another key's file", [&] { dir.write(name, dir.read(other.fileName())); }},
      {"not a piece", [&] { dir.write(name, std::string(good.size(), 'A')); }},
      {"a link to a good copy",
       [&] {
         dir.write("copy", good);
         std::filesystem::remove(dir.file(name));
         std::filesystem::create_symlink(dir.file("copy"), dir.file(name));
       }},
      {"a folder",
       [&] {
         std::filesystem::remove(dir.file(name));
         std::filesystem::create_directory(dir.file(name));
       }},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(dir.file(name));
    dir.write(name, good);
    c.spoil();
    RenderedPiece back(3000, 3100);
    EXPECT_FALSE(cache.load(kKey, kRate, back)) << c.what;
    EXPECT_EQ(back.ready(), 0) << c.what;
    if (std::filesystem::is_directory(dir.file(name))) continue;
    cache.store(kKey, kRate, *piece, 3000, kGoOn);  // rebuilt
    RenderedPiece again(3000, 3100);
    EXPECT_TRUE(cache.load(kKey, kRate, again)) << c.what;
    EXPECT_TRUE(sameFrames(*piece, again, 3000)) << c.what;
  }
  // The store replaced the link itself; what it pointed to is untouched.
  EXPECT_EQ(dir.read("copy"), good);
  EXPECT_FALSE(std::filesystem::is_symlink(dir.file(name)));
}

// A file of the format before this one, whole and right in its own terms, under the name the
// key gives now: never read as a piece; the piece is made again and replaces it.
TEST(PieceCache, AFileOfTheFormerVersionIsIgnoredAndReplaced) {
  test::TempFolder dir;
  PieceCache cache(dir.path());
  const auto piece = filled(2000);
  // The former layout: the same 64-byte header, version 1, and its own sample checksum.
  struct Former {
    char magic[8] = {'D', 'V', 'P', 'I', 'E', 'C', 'E', '1'};
    std::uint32_t byte_order = 0x01020304;
    std::uint32_t rate = kRate;
    std::uint64_t key_a = kKey.a, key_b = kKey.b;
    std::int64_t end_frame = 2000;
    std::int64_t frames = 2000;
    std::uint64_t checksum = 0;
    std::uint64_t reserved = 0;
  } former;
  static_assert(sizeof former == 64);
  const auto* samples = reinterpret_cast<const unsigned char*>(piece->frames());
  std::uint64_t h = 0x243F6A8885A308D3ULL;
  for (std::size_t i = 0; i < 2000 * 4; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, samples + i, 8);
    h = (h ^ w) * 0x9E3779B97F4A7C15ULL;
    h ^= h >> 29;
  }
  former.checksum = h;
  std::string file(reinterpret_cast<const char*>(&former), sizeof former);
  file.append(reinterpret_cast<const char*>(samples), 2000 * 4);
  dir.write(kKey.fileName(), file);

  RenderedPiece back(2000, 2100);
  EXPECT_FALSE(cache.load(kKey, kRate, back));
  EXPECT_EQ(back.ready(), 0) << "nothing of the old file reaches the piece";
  EXPECT_FALSE(cache.holds(kKey, kRate, 2000, 2100));
  cache.store(kKey, kRate, *piece, 2000, kGoOn);
  const std::string now = dir.read(kKey.fileName());
  EXPECT_NE(now, file);
  EXPECT_EQ(now.substr(0, 8), "DVPIECE2");
  RenderedPiece again(2000, 2100);
  ASSERT_TRUE(cache.load(kKey, kRate, again));
  EXPECT_TRUE(sameFrames(*piece, again, 2000));
}

// The program ending stops a write in progress; it leaves neither the piece nor a temporary.
TEST(PieceCache, AStoppedWriteLeavesNothingBehind) {
  test::TempFolder dir;
  PieceCache cache(dir.path());
  const std::atomic<bool> stop{true};
  cache.store(kKey, kRate, *filled(1 << 20), 1 << 20, stop);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(PieceCache, AFolderThatIsALinkOrNotOursIsNotUsed) {
  test::TempFolder dir;
  std::filesystem::create_directory(dir.file("real"));
  std::filesystem::create_directory_symlink(dir.file("real"), dir.file("link"));
  PieceCache cache(dir.file("link"));
  cache.store(kKey, kRate, *filled(100), 100, kGoOn);
  EXPECT_TRUE(std::filesystem::is_empty(dir.file("real")));
  PieceCache relative("cache");
  RenderedPiece back(100, 200);
  relative.store(kKey, kRate, *filled(100), 100, kGoOn);
  EXPECT_FALSE(relative.load(kKey, kRate, back));
  EXPECT_FALSE(std::filesystem::exists("cache"));
}

// Under a file-size limit (ulimit -f) a store is a failure like any other: the process goes on,
// and the folder holds neither the piece nor a temporary. A piece within the limit is kept.
// Each case runs in a child of its own, which the limit and the signal's action concern alone.
TEST(PieceCache, AFileSizeLimitNeverEndsTheProgram) {
  const struct {
    const char* what;
    rlim_t limit;
    std::int64_t frames;
    bool kept;
  } cases[] = {
      {"a 1 MiB piece under a 100 kB limit", 100000, 1 << 18, false},
      {"a piece one byte over the limit", 64 + 4000 * 4 - 1, 4000, false},
      {"a piece just within the limit", 64 + 4000 * 4, 4000, true},
  };
  for (const auto& c : cases) {
    test::TempFolder dir;
    const auto piece = filled(c.frames);
    const pid_t child = fork();
    if (child == 0) {
      const rlimit limit{c.limit, c.limit};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
      PieceCache cache(dir.path());
      cache.store(kKey, kRate, *piece, c.frames, kGoOn);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << c.what << ": ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      names.push_back(e.path().filename().string());
    if (c.kept) {
      EXPECT_EQ(names, std::vector<std::string>{kKey.fileName()}) << c.what;
      PieceCache cache(dir.path());
      RenderedPiece back(c.frames, c.frames + 100);
      EXPECT_TRUE(cache.load(kKey, kRate, back)) << c.what;
    } else {
      EXPECT_TRUE(names.empty()) << c.what << ": " << (names.empty() ? "" : names[0]);
    }
  }
}

// Over its budget the folder loses its least recently used pieces (a load counts as a use);
// our temporaries left by a killed write go once they are a minute old; others' files stay.
TEST(PieceCache, TheFolderStaysUnderItsBudgetOldestFirst) {
  test::TempFolder dir;
  const std::uint64_t one = 64 + 1000 * 4;  // the bytes of one stored piece
  // Room for three pieces and the live writer's one-byte temporary, which counts too.
  PieceCache cache(dir.path(), 3 * one + 1);
  const PieceKey keys[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}};
  const auto piece = filled(1000);
  auto age = [&](const PieceKey& k, int seconds) {
    const auto t = std::filesystem::last_write_time(dir.file(k.fileName()));
    std::filesystem::last_write_time(dir.file(k.fileName()), t - std::chrono::seconds(seconds));
  };
  for (int i = 0; i < 3; ++i) cache.store(keys[i], kRate, *piece, 1000, kGoOn);
  age(keys[0], 300);
  age(keys[1], 200);
  age(keys[2], 100);
  RenderedPiece used(1000, 1100);
  ASSERT_TRUE(cache.load(keys[0], kRate, used));  // the oldest becomes the newest
  dir.write("stale.pcm.tmp123-0", "x");
  const std::string fresh = "fresh.pcm.tmp" + std::to_string(getppid()) + "-1";  // a live writer
  dir.write(fresh, "x");
  dir.write("notes.txt", std::string(5 * one, 'n'));
  const auto hour_ago = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  std::filesystem::last_write_time(dir.file("stale.pcm.tmp123-0"), hour_ago);
  cache.store(keys[3], kRate, *piece, 1000, kGoOn);
  EXPECT_TRUE(dir.exists(keys[0].fileName()));
  EXPECT_FALSE(dir.exists(keys[1].fileName()));
  EXPECT_TRUE(dir.exists(keys[2].fileName()));
  EXPECT_TRUE(dir.exists(keys[3].fileName()));
  EXPECT_FALSE(dir.exists("stale.pcm.tmp123-0"));
  EXPECT_TRUE(dir.exists(fresh));
  EXPECT_TRUE(dir.exists("notes.txt"));
}

// A process id that no process has: a child's, once it has ended and been waited for.
pid_t endedPid() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return child;
}

// At start (tidy) the temporaries whose writer has ended go at once, however fresh, and so do
// those that have not grown for a minute; a live writer's fresh one stays and counts against
// the budget, so older pieces make room for it.
TEST(PieceCache, KilledWritersTemporariesGoAtStartAndLiveOnesCount) {
  test::TempFolder dir;
  const std::uint64_t one = 64 + 1000 * 4;
  PieceCache cache(dir.path(), 3 * one);
  const PieceKey keys[] = {{1, 1}, {2, 2}};
  for (const PieceKey& k : keys) cache.store(k, kRate, *filled(1000), 1000, kGoOn);
  const auto t = std::filesystem::last_write_time(dir.file(keys[0].fileName()));
  std::filesystem::last_write_time(dir.file(keys[0].fileName()), t - std::chrono::seconds(100));
  const std::string dead = keys[0].fileName() + ".tmp" + std::to_string(endedPid()) + "-0";
  const std::string live = keys[1].fileName() + ".tmp" + std::to_string(getppid()) + "-0";
  const std::string old_live = keys[1].fileName() + ".tmp" + std::to_string(getppid()) + "-1";
  const std::string odd = "notes.pcm.tmp-x";
  dir.write(dead, std::string(one, 'd'));
  dir.write(live, std::string(one + 10, 'l'));
  dir.write(old_live, std::string(10, 'o'));
  dir.write(odd, "x");
  std::filesystem::last_write_time(dir.file(old_live), t - std::chrono::hours(1));

  PieceCache(dir.path(), 3 * one).tidy();
  EXPECT_FALSE(dir.exists(dead)) << "its writer has ended";
  EXPECT_FALSE(dir.exists(old_live)) << "a minute without growing";
  EXPECT_TRUE(dir.exists(live));
  EXPECT_TRUE(dir.exists(odd)) << "no writer named: left alone until it is old";
  // Two pieces and the live temporary are over three pieces' room: the older piece goes.
  EXPECT_FALSE(dir.exists(keys[0].fileName()));
  EXPECT_TRUE(dir.exists(keys[1].fileName()));
}

// The default budget holds the two longest pieces the renderer keeps (300 s) at 48 kHz: a
// store beside them removes neither.
TEST(PieceCache, TheDefaultBudgetHoldsTwoOfTheLongestPieces) {
  test::TempFolder dir;
  const std::uintmax_t longest = 64 + std::uintmax_t(300) * 48000 * 4;
  const PieceKey menu{7, 7}, level{8, 8};
  for (const PieceKey& k : {menu, level}) {
    dir.write(k.fileName(), "");
    std::filesystem::resize_file(dir.file(k.fileName()), longest);  // sparse: no disk taken
  }
  PieceCache cache(dir.path());
  cache.store(kKey, kRate, *filled(1000), 1000, kGoOn);
  EXPECT_TRUE(dir.exists(menu.fileName()));
  EXPECT_TRUE(dir.exists(level.fileName()));
  EXPECT_TRUE(dir.exists(kKey.fileName()));
}

// The key changes with everything that shapes the samples.
TEST(PieceCache, TheKeyNamesTheMidiBytesTheFontTheRateAndTheSettings) {
  const std::vector<std::uint8_t> midi{'M', 'T', 'h', 'd', 1, 2, 3};
  const FontStamp font{"/usr/share/sounds/sf2/a.sf2", 1000, 123456789};
  const PieceKey base = pieceKey(midi, font, kRate, "gain=0.26");
  EXPECT_EQ(pieceKey(midi, font, kRate, "gain=0.26"), base);
  auto bytes = midi;
  bytes.back() ^= 1;
  FontStamp path = font, size = font, time = font;
  path.path += "x";
  size.size += 1;
  time.mtime_ns += 1;
  const PieceKey others[] = {
      pieceKey(bytes, font, kRate, "gain=0.26"), pieceKey(midi, path, kRate, "gain=0.26"),
      pieceKey(midi, size, kRate, "gain=0.26"),  pieceKey(midi, time, kRate, "gain=0.26"),
      pieceKey(midi, font, 48000, "gain=0.26"),  pieceKey(midi, font, kRate, "gain=0.27")};
  for (const PieceKey& k : others) {
    EXPECT_NE(k.a, base.a);
    EXPECT_NE(k.b, base.b);
  }
  EXPECT_EQ(base.fileName().size(), 32u + 4u);
}

TEST(PieceCache, TheDefaultFolderFollowsXdgCacheHomeElseHome) {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  const std::string saved_xdg = xdg ? xdg : "", saved_home = home ? home : "";
  struct Case {
    const char* xdg;
    const char* home;
    const char* folder;
  };
  const Case cases[] = {{"/x/cache", "/home/u", "/x/cache/deep-vein"},
                        {"relative", "/home/u", "/home/u/.cache/deep-vein"},
                        {nullptr, "/home/u", "/home/u/.cache/deep-vein"},
                        {nullptr, nullptr, ""}};
  for (const Case& c : cases) {
    if (c.xdg)
      setenv("XDG_CACHE_HOME", c.xdg, 1);
    else
      unsetenv("XDG_CACHE_HOME");
    if (c.home)
      setenv("HOME", c.home, 1);
    else
      unsetenv("HOME");
    EXPECT_EQ(PieceCache::defaultFolder(), c.folder);
  }
  if (xdg)
    setenv("XDG_CACHE_HOME", saved_xdg.c_str(), 1);
  else
    unsetenv("XDG_CACHE_HOME");
  if (home)
    setenv("HOME", saved_home.c_str(), 1);
  else
    unsetenv("HOME");
}

}  // namespace
}  // namespace dv
