#include "audio/piece_cache.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <utility>
#include <vector>

namespace dv {
namespace {

constexpr char kMagic[8] = {'D', 'V', 'P', 'I', 'E', 'C', 'E', '1'};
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

// FNV-1a, 64 bits; two of them with different starting values make the 128-bit key.
struct Fnv {
  std::uint64_t h;
  void add(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ULL;
  }
  template <class T>
  void addValue(T v) {
    add(&v, sizeof v);
  }
  void addText(const std::string& s) {
    addValue<std::uint64_t>(s.size());
    add(s.data(), s.size());
  }
};

// Damage check over the samples: cheap (8 bytes a step), not cryptographic.
std::uint64_t checksum(const std::int16_t* samples, std::int64_t frames) {
  const auto* p = reinterpret_cast<const unsigned char*>(samples);
  const std::size_t bytes = static_cast<std::size_t>(frames) * 4;
  std::uint64_t h = 0x243F6A8885A308D3ULL;
  std::size_t i = 0;
  for (; i + 8 <= bytes; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    h = (h ^ w) * 0x9E3779B97F4A7C15ULL;
    h ^= h >> 29;
  }
  for (; i < bytes; ++i) h = (h ^ p[i]) * 0x100000001b3ULL;
  return h;
}

bool readAll(int fd, void* data, std::size_t n) {
  auto* p = static_cast<char*>(data);
  while (n > 0) {
    const ssize_t got = ::read(fd, p, n);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    p += got;
    n -= static_cast<std::size_t>(got);
  }
  return true;
}

bool writeAll(int fd, const void* data, std::size_t n) {
  const auto* p = static_cast<const char*>(data);
  while (n > 0) {
    const ssize_t put = ::write(fd, p, n);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    p += put;
    n -= static_cast<std::size_t>(put);
  }
  return true;
}

struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// The file for `key` in the folder `dir`, its header read into `h`: a descriptor, or -1 when
// there is no file whose header fits a piece of `end_frame` frames (`capacity` at most) at
// `rate`.
int openPiece(int dir, const PieceKey& key, int rate, std::int64_t end_frame, std::int64_t capacity,
              Header& h) {
  Fd f{::openat(dir, key.fileName().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
  if (f.fd < 0) return -1;
  struct stat st {};
  if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  if (!readAll(f.fd, &h, sizeof h)) return -1;
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.byte_order != kByteOrder ||
      h.rate != static_cast<std::uint32_t>(rate) || h.key_a != key.a || h.key_b != key.b ||
      h.end_frame != end_frame || h.frames <= 0 || h.frames > capacity ||
      static_cast<std::uint64_t>(st.st_size) != sizeof h + static_cast<std::uint64_t>(h.frames) * 4)
    return -1;
  return std::exchange(f.fd, -1);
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
  Fnv first{0xcbf29ce484222325ULL}, second{0x84222325cbf29ce4ULL};
  for (Fnv* h : {&first, &second}) {
    h->add(kMagic, sizeof kMagic);
    h->addValue<std::uint64_t>(midi.size());
    h->add(midi.data(), midi.size());
    h->addText(font.path);
    h->addValue(font.size);
    h->addValue(font.mtime_ns);
    h->addValue<std::int64_t>(rate);
    h->addText(settings);
  }
  return {first.h, second.h};
}

std::string PieceCache::defaultFolder() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/deep-vein";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.cache/deep-vein";
  return "";
}

int PieceCache::openFolder(bool create) const {
  if (folder_.empty() || folder_[0] != '/') return -1;
  if (create) {
    // Each missing folder on the way is made for this user only.
    for (std::size_t slash = folder_.find('/', 1);; slash = folder_.find('/', slash + 1)) {
      const std::string part = folder_.substr(0, slash);
      if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return -1;
      if (slash == std::string::npos) break;
    }
  }
  const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dir < 0) return -1;
  struct stat st {};
  if (::fstat(dir, &st) != 0 || st.st_uid != ::geteuid()) {
    ::close(dir);
    return -1;
  }
  return dir;
}

bool PieceCache::holds(const PieceKey& key, int rate, std::int64_t end_frame,
                       std::int64_t capacity) const {
  Fd dir{openFolder(false)};
  if (dir.fd < 0) return false;
  Header h{};
  const Fd f{openPiece(dir.fd, key, rate, end_frame, capacity, h)};
  return f.fd >= 0;
}

bool PieceCache::load(const PieceKey& key, int rate, RenderedPiece& piece) {
  Fd dir{openFolder(false)};
  if (dir.fd < 0) return false;
  Header h{};
  const Fd f{openPiece(dir.fd, key, rate, piece.endFrame(), piece.capacity(), h)};
  if (f.fd < 0) return false;
  if (!readAll(f.fd, piece.frames(), static_cast<std::size_t>(h.frames) * 4)) return false;
  if (checksum(piece.frames(), h.frames) != h.checksum) return false;
  ::futimens(f.fd, nullptr);  // most recently used
  piece.publish(h.frames);
  piece.finish();
  return true;
}

void PieceCache::store(const PieceKey& key, int rate, const RenderedPiece& piece,
                       std::int64_t frames, const std::atomic<bool>& stop) {
  const std::size_t bytes = static_cast<std::size_t>(frames) * 4;
  if (frames <= 0 || !withinFileSizeLimit(sizeof(Header) + bytes)) return;
  ignoreFileSizeSignal();
  Fd dir{openFolder(true)};
  if (dir.fd < 0) return;
  static std::atomic<unsigned> counter{0};
  const std::string name = key.fileName();
  const std::string temp =
      name + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
  Fd f{::openat(dir.fd, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)};
  if (f.fd < 0) return;
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.byte_order = kByteOrder;
  h.rate = static_cast<std::uint32_t>(rate);
  h.key_a = key.a;
  h.key_b = key.b;
  h.end_frame = piece.endFrame();
  h.frames = frames;
  h.checksum = checksum(piece.frames(), frames);
  bool written = writeAll(f.fd, &h, sizeof h);
  const auto* data = reinterpret_cast<const char*>(piece.frames());
  for (std::size_t at = 0; written && at < bytes; at += kWriteChunk)
    written = !stop.load(std::memory_order_relaxed) &&
              writeAll(f.fd, data + at, std::min(kWriteChunk, bytes - at));
  written = written && !stop.load(std::memory_order_relaxed) && ::fsync(f.fd) == 0;
  if (!written || ::renameat(dir.fd, temp.c_str(), dir.fd, name.c_str()) != 0) {
    ::unlinkat(dir.fd, temp.c_str(), 0);
    return;
  }
  trim(dir.fd, name);
}

void PieceCache::tidy() {
  Fd dir{openFolder(false)};
  if (dir.fd >= 0) trim(dir.fd, "");
}

// Removes our stale temporaries (left by a killed write: its process is gone, or it has not
// grown for a minute) and, oldest first, the pieces over the budget; `keep` stays. The
// temporaries still being written count against the budget.
void PieceCache::trim(int dir, const std::string& keep) const {
  const int listing = ::dup(dir);
  if (listing < 0) return;
  DIR* d = ::fdopendir(listing);
  if (!d) {
    ::close(listing);
    return;
  }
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
