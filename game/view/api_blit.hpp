#pragma once
// Module API's blitting routines. Every argument is a signed 32-bit integer; surfaces are
// named by their device-context handles (Surface::dc()). Neither routine reports anything:
// a blit that cannot be done leaves the destination as it was.

#include <cstdint>

namespace dv {

// Copies the source rectangle onto the destination rectangle, stretched when the sizes
// differ, leaving out every source pixel of `transparentColour` (a COLORREF, 0x00BBGGRR:
// 255 is pure red).
void TransparentBlit(std::int32_t destDC, std::int32_t destX, std::int32_t destY,
                     std::int32_t destWidth, std::int32_t destHeight, std::int32_t srcDC,
                     std::int32_t srcX, std::int32_t srcY, std::int32_t srcWidth,
                     std::int32_t srcHeight, std::int32_t transparentColour);

// Blends the source rectangle over the destination rectangle with one opacity for all of
// it: 0 leaves the destination, 255 replaces it. 0 or below draws nothing.
void AlphaBlit(std::int32_t destDC, std::int32_t destX, std::int32_t destY, std::int32_t destWidth,
               std::int32_t destHeight, std::int32_t srcDC, std::int32_t srcX, std::int32_t srcY,
               std::int32_t srcWidth, std::int32_t srcHeight, std::int32_t alpha);

// The blend descriptor AlphaBlit hands on: bytes, lowest first, blend operation 0, flags 0,
// the constant opacity, alpha format 0 — that is `alpha` × 65536 for 0..255.
std::int32_t alphaBlendValue(std::int32_t alpha);

}  // namespace dv
