/*
 * Owns one ARGB pixel buffer per Surface and gives each surface an integer handle from a
 * process-wide table, so blit code can find it by number. Each new surface takes the next slot;
 * the destructor only nulls its slot. buildKeyRuns scans the pixels once into per-row runs of
 * non-key columns for colour-keyed copies.
 */
#include "platform/surface.hpp"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace dv {
namespace {

// Handles are never reused: a stale handle finds nothing rather than another surface. They
// start high so that a zero or small integer never names a surface by accident.
constexpr std::int32_t kFirstDc = 0x4000;
std::vector<Surface*> g_dc_table;  // handle − kFirstDc → live surface or null
std::vector<Surface*>& dcTable() {
  return g_dc_table;
}

}  // namespace

Surface::Surface(int width, int height, std::uint32_t fill_argb) {
  // A 0 × −5 request becomes 1 × 1, so the buffer is never empty and row(0) is always valid.
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  pitch_ = width_ * 4;
  try {
    pixels_.reset(new std::uint32_t[std::size_t(width_) * std::size_t(height_)]);
  } catch (const std::bad_alloc&) {
    throw std::runtime_error("surface: out of memory for " + std::to_string(width_) + "x" +
                             std::to_string(height_));
  }
  bytes_ = reinterpret_cast<std::uint8_t*>(pixels_.get());
  fill(fill_argb);
  registerDc();
}

Surface::~Surface() {
  dcTable()[static_cast<std::size_t>(dc_ - kFirstDc)] = nullptr;
}

void Surface::registerDc() {
  // The first surface gets 0x4000 and the next 0x4001, whatever was freed in between.
  dc_ = kFirstDc + static_cast<std::int32_t>(dcTable().size());
  dcTable().push_back(this);
}

void Surface::fill(std::uint32_t argb) {
  fillRect({0, 0, width_, height_}, argb);
}

void Surface::fillRect(Rect r, std::uint32_t argb) {
  const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  // For example, Rect {−5, 0, 10, 10} on an 8-wide surface fills columns 0 to 4.
  const int x1 = std::min(r.x + r.w, width_), y1 = std::min(r.y + r.h, height_);
  for (int y = y0; y < y1; ++y) std::fill(row(y) + x0, row(y) + x1, argb);
}

void Surface::buildKeyRuns(std::uint32_t key_rgb) {
  runs_.reset();
  // Wider surfaces keep no runs, so keyRuns returns null for them.
  if (width_ > 65535) return;  // runs are kept in 16 bits
  auto runs = std::make_unique<KeyRuns>();
  runs->key_rgb = key_rgb & 0x00FFFFFFu;
  runs->offsets.reserve(std::size_t(height_) + 1);
  for (int y = 0; y < height_; ++y) {
    // offsets[y] is the index of row y's first run; the entry pushed after the loop closes the
    // last row.
    runs->offsets.push_back(static_cast<std::uint32_t>(runs->starts.size()));
    const std::uint32_t* r =
        reinterpret_cast<const std::uint32_t*>(bytes_ + std::ptrdiff_t(y) * pitch_);
    int x = 0;
    // With key K, a row K K A B K C gives the runs [2,4) and [5,6).
    while (x < width_) {
      while (x < width_ && (r[x] & 0x00FFFFFFu) == runs->key_rgb) ++x;
      if (x == width_) break;
      const int start = x;
      while (x < width_ && (r[x] & 0x00FFFFFFu) != runs->key_rgb) ++x;
      runs->starts.push_back(static_cast<std::uint16_t>(start));
      runs->ends.push_back(static_cast<std::uint16_t>(x));
    }
  }
  runs->offsets.push_back(static_cast<std::uint32_t>(runs->starts.size()));
  runs_ = std::move(runs);
}

Surface* surfaceFromDc(std::int32_t dc) {
  const std::int64_t i = std::int64_t{dc} - kFirstDc;
  // Handles below kFirstDc, handles past the table and freed slots all give nullptr.
  if (i < 0 || i >= static_cast<std::int64_t>(dcTable().size())) return nullptr;
  return dcTable()[static_cast<std::size_t>(i)];
}

}  // namespace dv
