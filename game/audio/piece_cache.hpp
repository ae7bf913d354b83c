#pragma once
// The per-user cache of rendered pieces: $XDG_CACHE_HOME/deep-vein (or ~/.cache/deep-vein),
// one file per piece, named by a 128-bit key (XXH3-128) made of the format's version, the
// MIDI file's bytes, the sound font's path, size and time, the rate and the synthesizer's
// settings. A file of another format version is never read: its piece is rendered again.
//
// A file is written whole to a temporary of our own and renamed into place, never through a
// symbolic link; a file that is damaged, cut short or made for another key is ignored (and
// replaced by the next store). The folder is kept under kCacheBudgetBytes by removing the
// files least recently used; temporaries still being written count too, and those a killed
// program left go at start (tidy) and on every store. All calls come from the render worker.

#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "audio/rendered_piece.hpp"
#include "posix/file_descriptor.hpp"

namespace dv {

// Enough for two of the longest pieces the renderer keeps (300 s at up to 48 kHz, stereo,
// 16 bits: 55 MiB each), so the menu's and the levels' music both stay.
constexpr std::uint64_t kCacheBudgetBytes = 112u << 20;

struct PieceKey {
  std::uint64_t a = 0, b = 0;
  bool operator==(const PieceKey&) const = default;
  std::string fileName() const;  // 32 hexadecimal digits and ".pcm"
};

// The sound font as the key sees it.
struct FontStamp {
  std::string path;
  std::uint64_t size = 0;
  std::int64_t mtime_ns = 0;
};
// Nothing when the font cannot be examined.
std::optional<FontStamp> stampFont(const std::string& path);

PieceKey pieceKey(std::span<const std::uint8_t> midi, const FontStamp& font, int rate,
                  const std::string& settings);

class PieceCache {
 public:
  // `folder`: where the files live ("" for no cache); it is made (mode 0700) when missing.
  // `budget`: the bytes the folder's pieces may take together.
  explicit PieceCache(std::string folder, std::uint64_t budget = kCacheBudgetBytes)
      : folder_(std::move(folder)), budget_(budget) {}
  // $XDG_CACHE_HOME/deep-vein when that is an absolute path, else $HOME/.cache/deep-vein;
  // "" when neither is known.
  static std::string defaultFolder();

  // Fills `piece` whole from the file for `key` (rate frames a second) and publishes it. False
  // when there is no usable file; the piece is then untouched.
  bool load(const PieceKey& key, int rate, RenderedPiece& piece);
  // Whether a file for `key` looks usable for a piece of `end_frame` frames (`capacity` at
  // most): its header only is read, so load() may still find it damaged.
  bool holds(const PieceKey& key, int rate, std::int64_t end_frame, std::int64_t capacity) const;
  // Removes the temporaries that killed writers left and the pieces over the budget; the
  // render worker calls it once as it starts.
  void tidy();
  // Keeps the first `frames` frames of `piece` under `key`. Failures are silent: the cache is
  // only a saving. When `stop` turns true the write is dropped at its next megabyte. A piece
  // the file-size limit (ulimit -f) would not let through is not written, and a write that
  // meets the limit anyway fails like any other: SIGXFSZ is ignored from the first store on
  // (unless the program handles it itself), so it can never end the program.
  void store(const PieceKey& key, int rate, const RenderedPiece& piece, std::int64_t frames,
             const std::atomic<bool>& stop);

 private:
  FileDescriptor openFolder(bool create) const;  // the folder, or none
  void trim(int dir, const std::string& keep) const;

  std::string folder_;
  std::uint64_t budget_;
};

}  // namespace dv
