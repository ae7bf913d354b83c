#include "audio/piece_cache.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xxhash.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "posix/atomic_write.hpp"
#include "posix/file_io.hpp"

namespace dv {
namespace {

// The format's version is the magic's last letter: a file of another version is never read
// (its piece is rendered again and replaces it), and the key, which starts with the magic,
// names another file anyway.
constexpr char kMagic[8] = {'D', 'V', 'P', 'I', 'E', 'C', 'E', '2'};
constexpr std::uint32_t kByteOrder = 0x01020304;
constexpr const char* kSuffix = ".pcm";
constexpr const char* kTempMark = ".pcm.tmp";
constexpr std::time_t kStaleTempSeconds = 60;
constexpr std::size_t kWriteChunk = 1u << 20;

struct Header {
  char magic[8];
  std::uint32_t byte_order;
  std::uint32_t rate;
  std::uint64_t key_a, key_b;
  std::int64_t end_frame;
  std::int64_t frames;
  std::uint64_t checksum;
  std::uint64_t reserved;
};
static_assert(sizeof(Header) == 64);

// The key: XXH3's 128 bits over the version, then each input with its length before it.
class KeyHash {
 public:
  KeyHash() { XXH3_128bits_reset(state_.get()); }
  void add(const void* data, std::size_t n) { XXH3_128bits_update(state_.get(), data, n); }
  template <class T>
  void addValue(T v) {
    add(&v, sizeof v);
  }
  void addText(const std::string& s) {
    addValue<std::uint64_t>(s.size());
    add(s.data(), s.size());
  }
  PieceKey digest() const {
    const XXH128_hash_t h = XXH3_128bits_digest(state_.get());
    return {h.high64, h.low64};
  }

 private:
  struct Free {
    void operator()(XXH3_state_t* state) const { XXH3_freeState(state); }
  };
  std::unique_ptr<XXH3_state_t, Free> state_{XXH3_createState()};
};

// Damage check over the samples: not cryptographic.
std::uint64_t checksum(const std::int16_t* samples, std::int64_t frames) {
  return XXH3_64bits(samples, static_cast<std::size_t>(frames) * 4);
}

// The file for `key` in the folder `dir`, its header read into `h`: an open file, or none
// when there is no file whose header fits a piece of `end_frame` frames (`capacity` at most)
// at `rate`.
FileDescriptor openPiece(int dir, const PieceKey& key, int rate, std::int64_t end_frame,
                         std::int64_t capacity, Header& h) {
  OpenedFile f = openRegularFile(dir, key.fileName(), O_RDONLY, Links::kRefuse);
  if (f.error != 0 || readExactly(f.fd.get(), &h, sizeof h) != 0) return {};
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.byte_order != kByteOrder ||
      h.rate != static_cast<std::uint32_t>(rate) || h.key_a != key.a || h.key_b != key.b ||
      h.end_frame != end_frame || h.frames <= 0 || h.frames > capacity ||
      f.size != sizeof h + static_cast<std::uint64_t>(h.frames) * 4)
    return {};
  return std::move(f.fd);
}

// Whether a file of `bytes` may be written under this process's file-size limit (ulimit -f).
bool withinFileSizeLimit(std::uint64_t bytes) {
  rlimit limit{};
  return ::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
         bytes <= static_cast<std::uint64_t>(limit.rlim_cur);
}

// A write past the file-size limit must fail (EFBIG) rather than end the game: the system
// sends SIGXFSZ to the whole process, so no thread's mask can hold it back. Its default action
// is made "ignore" once; a handler the program set itself is left alone.
void ignoreFileSizeSignal() {
  static std::once_flag once;
  std::call_once(once, [] {
    struct sigaction now {};
    if (::sigaction(SIGXFSZ, nullptr, &now) == 0 && now.sa_handler == SIG_DFL) {
      struct sigaction ignore {};
      ignore.sa_handler = SIG_IGN;
      sigemptyset(&ignore.sa_mask);
      ::sigaction(SIGXFSZ, &ignore, nullptr);
    }
  });
}

// Whether the process that wrote the temporary `name` (its process id stands at `at`, before a
// '-') has ended. A name without one is not ours to judge: false.
bool writerGone(const std::string& name, std::size_t at) {
  const std::size_t dash = name.find('-', at);
  if (dash == std::string::npos || dash == at || dash - at > 9) return false;
  long pid = 0;
  for (std::size_t i = at; i < dash; ++i) {
    if (name[i] < '0' || name[i] > '9') return false;
    pid = pid * 10 + (name[i] - '0');
  }
  if (pid <= 0 || pid == ::getpid()) return false;
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

bool endsWith(const std::string& s, const char* tail) {
  const std::size_t n = std::strlen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

}  // namespace

std::string PieceKey::fileName() const {
  char name[40];
  std::snprintf(name, sizeof name, "%016llx%016llx", static_cast<unsigned long long>(a),
                static_cast<unsigned long long>(b));
  return std::string(name) + kSuffix;
}

std::optional<FontStamp> stampFont(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return FontStamp{path, static_cast<std::uint64_t>(st.st_size),
                   static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

PieceKey pieceKey(std::span<const std::uint8_t> midi, const FontStamp& font, int rate,
                  const std::string& settings) {
  KeyHash h;
  h.add(kMagic, sizeof kMagic);
  h.addValue<std::uint64_t>(midi.size());
  h.add(midi.data(), midi.size());
  h.addText(font.path);
  h.addValue(font.size);
  h.addValue(font.mtime_ns);
  h.addValue<std::int64_t>(rate);
  h.addText(settings);
  return h.digest();
}

std::string PieceCache::defaultFolder() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/deep-vein";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.cache/deep-vein";
  return "";
}

FileDescriptor PieceCache::openFolder(bool create) const {
  if (folder_.empty() || folder_[0] != '/') return {};
  if (create) {
    // Each missing folder on the way is made for this user only.
    for (std::size_t slash = folder_.find('/', 1);; slash = folder_.find('/', slash + 1)) {
      const std::string part = folder_.substr(0, slash);
      if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return {};
      if (slash == std::string::npos) break;
    }
  }
  FileDescriptor dir(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat st {};
  if (!dir.valid() || ::fstat(dir.get(), &st) != 0 || st.st_uid != ::geteuid()) return {};
  return dir;
}

bool PieceCache::holds(const PieceKey& key, int rate, std::int64_t end_frame,
                       std::int64_t capacity) const {
  const FileDescriptor dir = openFolder(false);
  if (!dir.valid()) return false;
  Header h{};
  return openPiece(dir.get(), key, rate, end_frame, capacity, h).valid();
}

bool PieceCache::load(const PieceKey& key, int rate, RenderedPiece& piece) {
  const FileDescriptor dir = openFolder(false);
  if (!dir.valid()) return false;
  Header h{};
  const FileDescriptor f = openPiece(dir.get(), key, rate, piece.endFrame(), piece.capacity(), h);
  if (!f.valid()) return false;
  if (readExactly(f.get(), piece.frames(), static_cast<std::size_t>(h.frames) * 4) != 0)
    return false;
  if (checksum(piece.frames(), h.frames) != h.checksum) return false;
  ::futimens(f.get(), nullptr);  // most recently used
  piece.publish(h.frames);
  piece.finish();
  return true;
}

void PieceCache::store(const PieceKey& key, int rate, const RenderedPiece& piece,
                       std::int64_t frames, const std::atomic<bool>& stop) {
  const std::size_t bytes = static_cast<std::size_t>(frames) * 4;
  if (frames <= 0 || !withinFileSizeLimit(sizeof(Header) + bytes)) return;
  ignoreFileSizeSignal();
  const FileDescriptor dir = openFolder(true);
  if (!dir.valid()) return;
  static std::atomic<unsigned> counter{0};
  const std::string name = key.fileName();
  AtomicWrite how;
  how.mode = 0600;
  how.temp_name =
      name + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.byte_order = kByteOrder;
  h.rate = static_cast<std::uint32_t>(rate);
  h.key_a = key.a;
  h.key_b = key.b;
  h.end_frame = piece.endFrame();
  h.frames = frames;
  h.checksum = checksum(piece.frames(), frames);
  const auto fill = [&](int fd) {
    int error = writeAll(fd, &h, sizeof h);
    const auto* data = reinterpret_cast<const char*>(piece.frames());
    for (std::size_t at = 0; error == 0 && at < bytes; at += kWriteChunk) {
      if (stop.load(std::memory_order_relaxed)) return ECANCELED;
      error = writeAll(fd, data + at, std::min(kWriteChunk, bytes - at));
    }
    if (error == 0 && stop.load(std::memory_order_relaxed)) error = ECANCELED;
    return error;
  };
  if (writeAtomically(dir.get(), name, fill, how).ok()) trim(dir.get(), name);
}

void PieceCache::tidy() {
  const FileDescriptor dir = openFolder(false);
  if (dir.valid()) trim(dir.get(), "");
}

// Removes our stale temporaries (left by a killed write: its process is gone, or it has not
// grown for a minute) and, oldest first, the pieces over the budget; `keep` stays. The
// temporaries still being written count against the budget.
void PieceCache::trim(int dir, const std::string& keep) const {
  FileDescriptor listing(::dup(dir));
  if (!listing.valid()) return;
  DIR* d = ::fdopendir(listing.get());
  if (!d) return;
  listing.release();  // the listing's now
  struct Entry {
    std::string name;
    std::int64_t mtime;
    std::uint64_t size;
  };
  std::vector<Entry> pieces;
  std::uint64_t total = 0;
  const std::time_t now = std::time(nullptr);
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    struct stat st {};
    if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != ::geteuid())
      continue;
    if (const std::size_t mark = name.find(kTempMark); mark != std::string::npos) {
      if (now - st.st_mtime > kStaleTempSeconds || writerGone(name, mark + std::strlen(kTempMark)))
        ::unlinkat(dir, name.c_str(), 0);
      else
        total += static_cast<std::uint64_t>(st.st_size);
    } else if (endsWith(name, kSuffix)) {
      pieces.push_back(
          {name, static_cast<std::int64_t>(st.st_mtime), static_cast<std::uint64_t>(st.st_size)});
      total += static_cast<std::uint64_t>(st.st_size);
    }
  }
  ::closedir(d);
  std::sort(pieces.begin(), pieces.end(),
            [](const Entry& x, const Entry& y) { return x.mtime < y.mtime; });
  for (const Entry& e : pieces) {
    if (total <= budget_) break;
    if (e.name == keep) continue;
    if (::unlinkat(dir, e.name.c_str(), 0) == 0) total -= e.size;
  }
}

}  // namespace dv
