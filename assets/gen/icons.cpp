// The program's icon, a miner's pick, drawn from geometry at any size with 4 by 4
// samples per pixel so its edges are smooth on any background: a wooden handle rising
// to the right and a curved steel head with pointed ends across its top.
#include <algorithm>
#include <cmath>

#include "grid.hpp"
#include "sheets.hpp"

namespace dv::art {

namespace {

struct Vec {
  double x, y;
};

Vec sub(Vec a, Vec b) {
  return {a.x - b.x, a.y - b.y};
}
double dot(Vec a, Vec b) {
  return a.x * b.x + a.y * b.y;
}
double len(Vec a) {
  return std::sqrt(dot(a, a));
}

// Geometry in units of the icon's side, y downwards.
constexpr Vec kHandleFoot{0.13, 0.89};
constexpr Vec kHandleTop{0.66, 0.36};
constexpr double kHandleRadius = 0.058;
constexpr double kHeadRadius = 0.50;      // radius of the head's arc
constexpr double kHeadHalfSpan = 1.02;    // radians either side of the handle's line
constexpr double kHeadHalfWidth = 0.085;  // at the middle; zero at the tips

enum Material { kNone, kOutline, kWood, kSteel, kCollar };

struct Sample {
  Material m = kNone;
  double shade = 0;  // 0 dark .. 1 light, across the part
};

Sample sampleAt(Vec p, double outline) {
  const Vec axis = sub(kHandleTop, kHandleFoot);
  const double axis_len = len(axis);
  const Vec d{axis.x / axis_len, axis.y / axis_len};
  const Vec centre{kHandleTop.x - d.x * kHeadRadius, kHandleTop.y - d.y * kHeadRadius};

  // Head: distance to the arc band whose half width tapers to the tips.
  const Vec rel = sub(p, centre);
  const double r = len(rel);
  const double ang = std::atan2(rel.x * d.y - rel.y * d.x, dot(rel, d));  // from the axis
  double head = 1e9, head_t = 0;
  {
    const double a = std::clamp(ang, -kHeadHalfSpan, kHeadHalfSpan);
    const double taper = 1.0 - std::pow(std::abs(a) / kHeadHalfSpan, 1.6);
    const double hw = kHeadHalfWidth * taper + 0.004;
    const Vec on_arc{centre.x + kHeadRadius * (d.x * std::cos(a) - d.y * std::sin(a)),
                     centre.y + kHeadRadius * (d.y * std::cos(a) + d.x * std::sin(a))};
    if (std::abs(ang) <= kHeadHalfSpan) {
      head = std::abs(r - kHeadRadius) - hw;
      head_t = (r - kHeadRadius) / hw;  // -1 inner edge .. 1 outer edge
    } else {
      head = len(sub(p, on_arc)) - hw;
      head_t = 1;
    }
  }
  // Handle: a capsule from the foot to just inside the head.
  double handle, handle_t;
  {
    const Vec ap = sub(p, kHandleFoot);
    const double t = std::clamp(dot(ap, d) / axis_len, 0.0, 1.0);
    const Vec q{kHandleFoot.x + d.x * t * axis_len, kHandleFoot.y + d.y * t * axis_len};
    handle = len(sub(p, q)) - kHandleRadius;
    handle_t = (ap.x * d.y - ap.y * d.x) / kHandleRadius;  // across the handle
    if (head > 0 && t > 0.80 && handle < 0) return {kCollar, 0.5 - 0.5 * handle_t};
  }
  if (head < 0) return {kSteel, 0.5 + 0.5 * std::clamp(head_t, -1.0, 1.0)};
  if (handle < 0) return {kWood, 0.5 - 0.5 * std::clamp(handle_t, -1.0, 1.0)};
  if (std::min(head, handle) < outline) return {kOutline, 0};
  return {};
}

Rgba colourOf(const Sample& s) {
  auto ramp = [](double t, Rgba dark, Rgba mid, Rgba light) {
    if (t < 0.5) return mix(dark, mid, t * 2);
    return mix(mid, light, (t - 0.5) * 2);
  };
  switch (s.m) {
    case kOutline:
      return rgb(28, 22, 26);
    case kWood:
      return ramp(s.shade, rgb(110, 66, 32), rgb(172, 112, 58), rgb(226, 170, 104));
    case kSteel:
      return ramp(s.shade, rgb(86, 94, 112), rgb(164, 172, 190), rgb(238, 242, 250));
    case kCollar:
      return ramp(s.shade, rgb(60, 60, 70), rgb(110, 110, 124), rgb(170, 170, 184));
    case kNone:
      break;
  }
  return {};
}

}  // namespace

Image makePickIcon(int size) {
  Image img(size, size);
  constexpr int kSub = 4;
  // About one pixel of outline on the small icons; the large ones keep it visible (3 px at 256).
  const double outline = std::max(1.1 / size, 0.012);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double r = 0, g = 0, b = 0, a = 0;
      for (int j = 0; j < kSub; ++j)
        for (int i = 0; i < kSub; ++i) {
          const Vec p{(x + (i + 0.5) / kSub) / size, (y + (j + 0.5) / kSub) / size};
          const Sample s = sampleAt(p, outline);
          if (s.m == kNone) continue;
          const Rgba c = colourOf(s);
          r += c.r;
          g += c.g;
          b += c.b;
          a += 1;
        }
      if (a == 0) continue;
      img.at(x, y) =
          Rgba{static_cast<std::uint8_t>(r / a + 0.5), static_cast<std::uint8_t>(g / a + 0.5),
               static_cast<std::uint8_t>(b / a + 0.5),
               static_cast<std::uint8_t>(255.0 * a / (kSub * kSub) + 0.5)};
    }
  return img;
}

}  // namespace dv::art
