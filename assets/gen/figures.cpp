/*
 * Builds each figure's palette from a shared base set of lamp, skin, face, belt, boot and pick
 * colours, with the helmet, shirt and trousers chosen per figure. farSidePalette derives a darker
 * variant, moving each shaded ramp down one step. The pick grid that both character sheets paint
 * is defined here too.
 */
#include "figures.hpp"

namespace dv::art {

Palette figurePalette(Figure who) {
  Palette p{
      {'L', rgb(255, 252, 200)}, {'l', rgb(112, 112, 126)}, {'k', rgb(240, 182, 134)},
      {'K', rgb(196, 128, 88)},  {'x', rgb(150, 92, 60)},   {'e', rgb(28, 20, 24)},
      {'m', rgb(110, 64, 34)},   {'d', rgb(96, 58, 34)},    {'G', rgb(86, 54, 30)},
      {'g', rgb(232, 198, 92)},  {'B', rgb(124, 78, 44)},   {'b', rgb(84, 50, 28)},
      {'c', rgb(54, 32, 18)},    {'I', rgb(206, 210, 220)}, {'i', rgb(118, 124, 140)},
      {'W', rgb(190, 140, 82)},  {'w', rgb(126, 86, 46)},
  };
  const Palette yellow_helmet{
      {'j', rgb(255, 246, 158)}, {'H', rgb(250, 210, 40)}, {'h', rgb(192, 138, 16)}};
  const Palette orange_helmet{
      {'j', rgb(255, 202, 132)}, {'H', rgb(240, 126, 28)}, {'h', rgb(172, 74, 14)}};
  const Palette teal_shirt{{'T', rgb(112, 224, 202)},
                           {'S', rgb(36, 168, 156)},
                           {'s', rgb(22, 112, 112)},
                           {'u', rgb(12, 70, 74)}};
  const Palette purple_shirt{{'T', rgb(198, 142, 238)},
                             {'S', rgb(136, 74, 186)},
                             {'s', rgb(88, 44, 128)},
                             {'u', rgb(56, 26, 86)}};
  const char keys_helmet[] = "jHh";
  const char keys_shirt[] = "TSsu";
  // Only the player gets the yellow helmet and only the guard the purple shirt, so the hunter has
  // the guard's orange helmet and the player's teal shirt.
  const Palette& helmet = who == Figure::kPlayer ? yellow_helmet : orange_helmet;
  const Palette& shirt = who == Figure::kGuard ? purple_shirt : teal_shirt;
  // Only the keys in these strings are copied, each replacing its entry in the base palette.
  for (char k : std::string_view(keys_helmet)) p.set(k, helmet[k]);
  for (char k : std::string_view(keys_shirt)) p.set(k, shirt[k]);
  switch (who) {
    case Figure::kPlayer:  // blue work trousers
      p.set('P', rgb(74, 92, 146)).set('p', rgb(50, 60, 102)).set('q', rgb(34, 40, 70));
      break;
    case Figure::kGuard:  // grey uniform trousers
      p.set('P', rgb(96, 96, 108)).set('p', rgb(66, 66, 78)).set('q', rgb(44, 44, 54));
      break;
    case Figure::kHunter:  // brown leather trousers
      p.set('P', rgb(130, 94, 60)).set('p', rgb(94, 66, 40)).set('q', rgb(64, 44, 28));
      break;
  }
  return p;
}

Palette farSidePalette(const Palette& pal) {
  // Every argument reads from pal, not from the palette being built, so the shifts do not chain: T
  // takes S's old colour and S takes s's. The deepest steps, u, x, q and c, keep their colours,
  // and keys not listed, such as the helmet and lamp, are unchanged.
  return pal.with({{'T', pal['S']},
                   {'S', pal['s']},
                   {'s', pal['u']},
                   {'k', pal['K']},
                   {'K', pal['x']},
                   {'P', pal['p']},
                   {'p', pal['q']},
                   {'B', pal['b']},
                   {'b', pal['c']}});
}

// clang-format off
const Grid kPickOverShoulder = {
    "........I....",
    ".......Ii....",
    "......Ii.....",
    ".....Ii......",
    "....Ii.......",
    "...Ii........",
    "..IiWw.......",
    ".Ii..Ww......",
    "Ii....Ww.....",
    "i......Ww....",
    "........Ww...",
    ".........Ww..",
    "..........Ww.",
    "...........Ww",
};
// clang-format on

}  // namespace dv::art
