#pragma once
// How the error dialog looks: its controls' places and the painting of its 472×233 client
// area (white band, etched separator, grey body, labels, two push buttons, the pick icon).

#include <string>

#include "lang/text.hpp"
#include "platform/font.hpp"
#include "platform/surface.hpp"

namespace dv {

inline constexpr int kMistakeWidth = 472;
inline constexpr int kMistakeHeight = 233;
inline constexpr const char* kMistakeCaption = trNoop("Orvelle Глубокая Жила");

inline constexpr Rect kContinueButton{248, 197, 105, 24};
inline constexpr Rect kEndikButton{360, 197, 105, 24};
inline constexpr Rect kRepLabel{30, 159, 433, 33};
inline constexpr Rect kIconPlace{432, 11, 32, 32};

inline constexpr std::uint32_t kDialogWhite = 0xFFFFFFFFu;
inline constexpr std::uint32_t kButtonFace = 0xFFD4D0C8u;
inline constexpr std::uint32_t kShadow3d = 0xFF808080u;
inline constexpr std::uint32_t kHighlight3d = 0xFFFFFFFFu;
inline constexpr std::uint32_t kDarkShadow3d = 0xFF404040u;
inline constexpr std::uint32_t kText = 0xFF000000u;

// What changes from one painting to the next.
struct MistakeState {
  std::string rep;          // the report line
  std::string log_problem;  // why the line was not added to the log; "" when it was
  std::string log_folder;   // the log's folder as the player reads it
  int focused = 0;          // 0 `continue`, 1 `endik`
  int pressed = -1;         // button held down by the mouse or the space bar, -1 none
};

// A classic raised push button with its caption centred (no caption without a font); the
// focused one gets the default frame and a dotted focus rectangle, a pressed one looks sunken.
void paintPushButton(Surface& s, Rect r, const char* caption, bool focused, bool pressed,
                     const Font* font);

// The line about the log: that the record was added, or that it was not, and why.
std::string mistakeLogLine(const MistakeState& state);

// Paints the whole client area. Any of the fonts or the icon may be null: that part is left
// out (the rest is still drawn).
void paintMistake(Surface& s, const MistakeState& state, const Font* regular, const Font* bold,
                  const Surface* icon);

}  // namespace dv
