#pragma once
// The mouse pointer: blank over the full-screen screen, the system's arrow elsewhere. SDL has
// one pointer for all windows, so it is switched as the pointer enters a window.

#include <cstdint>

namespace dv {

// Marks the native window `id` as one whose pointer is the blank 32×32 cursor.
void setBlankPointerWindow(std::uint32_t id);
// Called when the pointer enters the native window `id`.
void pointerEntered(std::uint32_t id);

}  // namespace dv
