#pragma once
// An off-screen picture surface: 32-bit ARGB8888 pixels (0xAARRGGBB in one uint32_t), with a
// device-context handle by which the blit routines name it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace dv {

// One stretch of pixels to copy from a source rectangle: row dy, columns x .. x + len − 1,
// relative to the rectangle's top-left corner.
struct KeySpan {
  std::uint16_t dy, x, len;
};

// The runs of pixels that are not the key colour, row by row: row y's runs are
// starts/ends[offsets[y] .. offsets[y + 1]), each a half-open column range. The spans of
// each source rectangle asked for are kept too (rectangles packed into 64 bits).
struct KeyRuns {
  std::uint32_t key_rgb = 0;
  std::vector<std::uint32_t> offsets;
  std::vector<std::uint16_t> starts, ends;
  mutable std::vector<std::pair<std::uint64_t, std::vector<KeySpan>>> by_rect;
};

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Rect&) const = default;
};

class Surface {
 public:
  // A width × height surface filled with `fill` (opaque black by default). Sizes below 1 are
  // raised to 1. Throws std::runtime_error when the memory cannot be had.
  Surface(int width, int height, std::uint32_t fill = 0xFF000000u);
  // Decodes a PNG (or any format the backend's image decoder reads) from memory into
  // ARGB8888. Throws std::runtime_error with the decoder's message when the bytes are not a
  // picture.
  static std::unique_ptr<Surface> decode(std::span<const std::uint8_t> bytes);
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // Bytes from one row to the next.
  int pitch() const { return pitch_; }
  // Writing access: forgets the key runs (see buildKeyRuns).
  std::uint32_t* row(int y) {
    if (runs_) runs_.reset();
    return reinterpret_cast<std::uint32_t*>(bytes_ + std::ptrdiff_t(y) * pitch_);
  }
  const std::uint32_t* row(int y) const {
    return reinterpret_cast<const std::uint32_t*>(bytes_ + std::ptrdiff_t(y) * pitch_);
  }
  std::uint32_t pixel(int x, int y) const { return row(y)[x]; }
  void setPixel(int x, int y, std::uint32_t argb) { row(y)[x] = argb; }
  void fill(std::uint32_t argb);
  void fillRect(Rect r, std::uint32_t argb);  // clipped to the surface

  // The device-context handle: nonzero, unique while the surface lives.
  std::int32_t dc() const { return dc_; }
  // Notes where the pixels not of colour `key_rgb` (0xRRGGBB, alpha ignored) lie, so that
  // colour-keyed copies from this surface touch only those. For pictures that stay as they
  // are (sprite sheets); any writing access through this object forgets the runs, and a
  // pixel pointer taken before this call must not be written through afterwards.
  void buildKeyRuns(std::uint32_t key_rgb);
  // The runs for `key_rgb`, or null when none are kept for that colour.
  const KeyRuns* keyRuns(std::uint32_t key_rgb) const {
    return runs_ && runs_->key_rgb == (key_rgb & 0x00FFFFFFu) ? runs_.get() : nullptr;
  }

 private:
  void registerDc();

  std::unique_ptr<std::uint32_t[]> pixels_;
  std::uint8_t* bytes_ = nullptr;
  int width_ = 0, height_ = 0, pitch_ = 0;
  std::int32_t dc_ = 0;
  std::unique_ptr<KeyRuns> runs_;
};

// The surface behind a device-context handle; nullptr when no live surface has it.
Surface* surfaceFromDc(std::int32_t dc);

}  // namespace dv
