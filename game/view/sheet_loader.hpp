#pragma once
// Sprite sheets from their embedded pictures.

#include <cstdint>
#include <memory>
#include <span>

#include "platform/surface.hpp"

namespace dv {

// An opaque sheet: every pixel as decoded, made fully opaque.
std::unique_ptr<Surface> loadOpaqueSheet(std::span<const std::uint8_t> png);
// A colour-keyed sheet: the picture drawn over a pure red surface, so that its transparent
// pixels (alpha below one half) show pure red and the rest is opaque.
std::unique_ptr<Surface> loadKeyedSheet(std::span<const std::uint8_t> png);

}  // namespace dv
