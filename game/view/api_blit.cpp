/*
 * Turns the module's integer-only blit calls into pixel operations on the surfaces behind
 * device-context handles. AlphaBlit packs its opacity into a blend descriptor, and alphaBlend
 * unpacks it again, refusing any descriptor whose operation, flags or format byte is not zero.
 */
#include "view/api_blit.hpp"

#include "platform/pixel_ops.hpp"
#include "platform/surface.hpp"

namespace dv {
namespace {

// The platform's constant-opacity blend under a blend descriptor; only the
// source-over operation without per-pixel alpha is known.
void alphaBlend(std::int32_t destDC, Rect d, std::int32_t srcDC, Rect s, std::int32_t blend) {
  const auto bytes = static_cast<std::uint32_t>(blend);
  const int op = bytes & 0xFF, flags = (bytes >> 8) & 0xFF, format = (bytes >> 24) & 0xFF;
  if (op != 0 || flags != 0 || format != 0) return;
  Surface* dst = surfaceFromDc(destDC);
  const Surface* src = surfaceFromDc(srcDC);
  if (!dst || !src) return;
  // Example: alpha 128 packs to 0x00800000 and blends at 128; alpha 300 packs to 0x012C0000, whose
  // top byte 1 is read as a format, so nothing is drawn.
  blendPixels(*dst, d, *src, s, static_cast<int>((bytes >> 16) & 0xFF));
}

}  // namespace

std::int32_t alphaBlendValue(std::int32_t alpha) {
  // "&h" + hex digits + "00" + "00", read back: the value shifted left by 16 bits.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(alpha) << 16);
}

void TransparentBlit(std::int32_t destDC, std::int32_t destX, std::int32_t destY,
                     std::int32_t destWidth, std::int32_t destHeight, std::int32_t srcDC,
                     std::int32_t srcX, std::int32_t srcY, std::int32_t srcWidth,
                     std::int32_t srcHeight, std::int32_t transparentColour) {
  Surface* dst = surfaceFromDc(destDC);
  const Surface* src = surfaceFromDc(srcDC);
  if (!dst || !src) return;
  const auto c = static_cast<std::uint32_t>(transparentColour);
  // Swaps the red and blue bytes of the COLORREF: 255 (0x0000FF) becomes the key 0xFF0000.
  const std::uint32_t key_rgb = (c & 0xFF) << 16 | (c & 0xFF00) | ((c >> 16) & 0xFF);
  copyPixelsKeyed(*dst, {destX, destY, destWidth, destHeight}, *src,
                  {srcX, srcY, srcWidth, srcHeight}, key_rgb);
}

void AlphaBlit(std::int32_t destDC, std::int32_t destX, std::int32_t destY, std::int32_t destWidth,
               std::int32_t destHeight, std::int32_t srcDC, std::int32_t srcX, std::int32_t srcY,
               std::int32_t srcWidth, std::int32_t srcHeight, std::int32_t alpha) {
  if (alpha <= 0) return;
  alphaBlend(destDC, {destX, destY, destWidth, destHeight}, srcDC,
             {srcX, srcY, srcWidth, srcHeight}, alphaBlendValue(alpha));
}

}  // namespace dv
