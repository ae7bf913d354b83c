#pragma once
// Rectangle copies between surfaces: opaque, colour-keyed and constant-opacity blends.
// Each stretches the source rectangle onto the destination rectangle when their sizes differ
// (nearest pixel, each axis by its own factor) and clips to the destination surface. A
// source rectangle that does not lie wholly inside the source surface, or any width or
// height below 1, draws nothing: the destination stays as it was.

#include <cstdint>

#include "platform/surface.hpp"

namespace dv {

void copyPixels(Surface& dst, Rect d, const Surface& src, Rect s);
// Skips every source pixel whose colour (alpha ignored) is `key_rgb` (0xRRGGBB).
void copyPixelsKeyed(Surface& dst, Rect d, const Surface& src, Rect s, std::uint32_t key_rgb);
// Each colour channel becomes s·alpha/255 + d·(255 − alpha)/255 (integer division per term);
// the destination keeps its alpha byte. alpha ≤ 0 draws nothing; above 255 counts as 255.
void blendPixels(Surface& dst, Rect d, const Surface& src, Rect s, int alpha);
// Exactly what blendPixels leaves where the destination was opaque black (0xFF000000), without
// reading the destination: each colour channel becomes s·alpha/255, the alpha byte 0xFF.
// alpha ≤ 0 draws nothing; above 255 counts as 255.
void blendPixelsOverBlack(Surface& dst, Rect d, const Surface& src, Rect s, int alpha);

}  // namespace dv
