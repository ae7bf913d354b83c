// A brush: the layer it paints and the code it puts there. The code of an option is its
// index within its group, so terrain brushes paint 0 to 2, objects 0 to 6, characters 0 to 3.
#pragma once

#include <cstdint>

namespace dv {

enum class BrushKind { kNone, kTex, kObj, kChr };

struct Brush {
  BrushKind kind = BrushKind::kNone;
  std::uint8_t code = 0;

  bool operator==(const Brush&) const = default;
};

}  // namespace dv
