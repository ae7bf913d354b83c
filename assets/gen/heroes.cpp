// The game's character sheets: one miner drawn in eleven poses, coloured per figure.
// Each pose is built from part grids (head, torso, arms, legs) painted far side first,
// every part ringed by the outline so overlapping limbs stay readable. Walking poses face
// right with the figure centred on column 14.5, so the mirrored left walk lands on the
// same spot; the climbing poses are seen from behind. The hunter carries a pick in all of
// them.
#include <optional>
#include <vector>

#include "figures.hpp"

namespace dv::art {

namespace {

constexpr int kFrameW = 30;
constexpr int kFrameH = 40;

// clang-format off
const Grid kHeadSide = {
    "....jjHHH...",
    "..jjHHHHHHhl",
    ".jHHHHHHHHlL",
    ".HHHHHHHHhlL",
    "hhhhhhhhhhhl",
    "..dddkkkkk..",
    ".dddKkkkek..",
    ".ddKKkkkkkk.",
    "..dkkkkkkkk.",
    "...kkkkmmk..",
    "....kkkkk...",
};
// clang-format on
// clang-format off
const Grid kTorsoSide = {
    ".TSSSSSs.",
    "TTSSSSSSs",
    "TSSSSSSSs",
    "TSSSSSSSs",
    "TSSSSSSSs",
    "TSSSSSSSs",
    "TSSSSSSSs",
    "SSSSSSSss",
    "sSSSSSSss",
    "GGGGGGgGG",
    "PPPPPPPPp",
};
// clang-format on
// clang-format off
const Grid kArmSide = {
    "TTs",
    "TTs",
    "TTs",
    "TTs",
    "TTs",
    "TTs",
    "TSs",
    "kkK",
    "kK.",
};
// clang-format on
// clang-format off
const Grid kArmForward = {
    "TTs.....",
    "TTTs....",
    ".TTs....",
    ".TTTs...",
    "..TTTs..",
    "...TTSkK",
    "....SkkK",
    ".....kK.",
};
// clang-format on
// clang-format off
const Grid kArmBack = {
    "....TTs.",
    "...TTTs.",
    "...TTs..",
    "..TTTs..",
    ".TTTs...",
    "kTTs....",
    "kkS.....",
    ".kK.....",
};
// clang-format on
// clang-format off
const Grid kLegStraight = {
    "PPPp..",
    "PPPp..",
    "PPPp..",
    "PPPp..",
    "PPPp..",
    "PPPp..",
    "PPPp..",
    "PPPp..",
    "PPPp..",
    "PPPp..",
    "PPPp..",
    "BBBBB.",
    "BBBBBB",
    "bbbbbb",
};
// clang-format on
// clang-format off
const Grid kLegBent = {
    "PPPp...",
    "PPPPp..",
    ".PPPPp.",
    "..PPPp.",
    "..PPPp.",
    "..PPp..",
    ".PPPp..",
    ".PPp...",
    "PPPp...",
    "BBBBB..",
    "BBBBBB.",
    "bbbbbb.",
};
// clang-format on
// clang-format off
const Grid kLegForward = {
    "PPPp......",
    "PPPPp.....",
    ".PPPPp....",
    "..PPPPp...",
    "...PPPp...",
    "...PPPp...",
    "...PPPp...",
    "....PPPp..",
    "....PPPp..",
    "....PPPp..",
    "....BBBBB.",
    "....BBBBBB",
    "....bbbbbb",
};
// clang-format on
// clang-format off
const Grid kLegBack = {
    ".....PPPp.",
    "....PPPPp.",
    "....PPPp..",
    "...PPPPp..",
    "...PPPp...",
    "..PPPPp...",
    "..PPPp....",
    ".PPPPp....",
    ".PPPp.....",
    ".PPPp.....",
    ".BBBB.....",
    "BBBBBB....",
    "bbbbbb....",
};
// clang-format on

// clang-format off
const Grid kHeadBack = {
    "....jjHH....",
    "..jjHHHHHh..",
    ".jHHHHHHHHh.",
    ".HHHHllHHHh.",
    "hhhhhhhhhhhh",
    "..dddddddd..",
    ".KddddddddK.",
    ".KddddddddK.",
    "..dddddddd..",
    "...dddddd...",
    "....KKKK....",
};
// clang-format on
// clang-format off
const Grid kTorsoBack = {
    "..TSSSSSSs..",
    ".TSSSSSSSSs.",
    "TSSSSSSSSSSs",
    "TSSSSSSSSSSs",
    ".TSSSSSSSSs.",
    ".TSSSSSSSSs.",
    ".TSSSSSSSSs.",
    ".SSSSSSSSss.",
    ".sSSSSSSSss.",
    ".GGGGGGGGGG.",
    ".PPPPPPPPPp.",
};
// clang-format on
// clang-format off
const Grid kArmRaised = {
    ".kk.",
    "kkkK",
    "TSSs",
    ".TSs",
    ".TSs",
    ".TSs",
    ".TSs",
    ".TSs",
    ".TSs",
    ".TSs",
    ".TSs",
    ".TSs",
    ".TSs",
    ".TSs",
    ".TSs",
    ".TSs",
};
// clang-format on
// clang-format off
const Grid kArmHolding = {
    "TSs..",
    "TSSs.",
    ".TSSs",
    "..TSs",
    "..TSs",
    "..SSs",
    "..kkK",
    "..kK.",
};
// clang-format on
// clang-format off
const Grid kLegHanging = {
    "PPPp",
    "PPPp",
    "PPPp",
    "PPPp",
    "PPPp",
    "PPPp",
    "PPPp",
    "PPPp",
    "PPPp",
    "PPPp",
    "PPPp",
    "BBBB",
    "BBBB",
    "bbbb",
};
// clang-format on
// clang-format off
const Grid kLegRaised = {
    "PPPp",
    "PPPp",
    "PPPp",
    "PPPp",
    "PPPp",
    "BBBB",
    "BBBB",
    "bbbb",
};
// clang-format on

// The same pick slung across the back, seen from behind: its head over the right shoulder.
// clang-format off
const Grid kPickBack = {
    "....II...........",
    "....iiII.........",
    "......iiII.......",
    "........iiII.....",
    "..........iiII...",
    "..........WwiiII.",
    ".........Ww...iiI",
    ".........Ww.....i",
    "........Ww.......",
    "........Ww.......",
    ".......Ww........",
    ".......Ww........",
    "......Ww.........",
    "......Ww.........",
    ".....Ww..........",
    ".....Ww..........",
    "....Ww...........",
    "....Ww...........",
    "...Ww............",
    "...Ww............",
    "..Ww.............",
    "..Ww.............",
    ".Ww..............",
};
// clang-format on

// Which palette a part takes: the near side's, or the darker far side's.
enum class Side : bool { kNear, kFar };
// Whether a part sinks with the body's bob or keeps its place (the feet).
enum class Bob : bool { kStays, kSinks };

struct Part {
  const Grid* grid;
  int x, y;
  Side side;
  Ring ring;
  Bob bob;
};

constexpr Side kNear = Side::kNear, kFar = Side::kFar;
constexpr Ring kOnClear = Ring::kOnClear, kOver = Ring::kOverDrawn;
constexpr Bob kStays = Bob::kStays, kSinks = Bob::kSinks;

// A pose's parts, far side first; `carried`, when there is one, goes behind them all.
Image drawPose(std::vector<Part> parts, int bob, const Palette& pal,
               std::optional<Part> carried = std::nullopt) {
  if (carried) parts.insert(parts.begin(), *carried);
  const Palette far = farSidePalette(pal);
  Image img(kFrameW, kFrameH);
  for (const Part& p : parts)
    paintOutlined(img, p.x, p.y + (p.bob == Bob::kSinks ? bob : 0), *p.grid,
                  p.side == Side::kFar ? far : pal, kFigureOutline, p.ring);
  return img;
}

// Walking: contact poses sink the body one pixel, passing poses stand tall. The pick's
// handle ends behind the back shoulder and sinks with the body.
Image walkFrame(int k, const Palette& pal, bool pick) {
  const std::optional<Part> carried =
      pick ? std::optional<Part>(Part{&kPickOverShoulder, 1, 4, kNear, kOver, kSinks})
           : std::nullopt;
  const bool near_leads = k == 0;
  switch (k) {
    case 0:
    case 2:
      return drawPose(
          {
              {near_leads ? &kArmForward : &kArmBack, near_leads ? 13 : 8, 15, kFar, kOver, kSinks},
              {near_leads ? &kLegBack : &kLegForward, near_leads ? 7 : 12, 26, kFar, kOver, kStays},
              {near_leads ? &kLegForward : &kLegBack, near_leads ? 12 : 7, 26, kNear, kOver,
               kStays},
              {&kTorsoSide, 10, 14, kNear, kOnClear, kSinks},
              {&kHeadSide, 9, 3, kNear, kOver, kSinks},
              {near_leads ? &kArmBack : &kArmForward, near_leads ? 8 : 13, 15, kNear, kOver,
               kSinks},
          },
          1, pal, carried);
    case 1:
    case 3: {
      const bool near_swings = k == 3;
      return drawPose(
          {
              {&kArmSide, 12, 15, kFar, kOver, kSinks},
              {near_swings ? &kLegStraight : &kLegBent, 11, 25, kFar, kOver, kStays},
              {near_swings ? &kLegBent : &kLegStraight, 12, 25, kNear, kOver, kStays},
              {&kTorsoSide, 10, 14, kNear, kOnClear, kSinks},
              {&kHeadSide, 9, 3, kNear, kOver, kSinks},
              {&kArmSide, 13, 15, kNear, kOver, kSinks},
          },
          0, pal, carried);
    }
    default:  // standing
      return drawPose(
          {
              {&kArmSide, 11, 15, kFar, kOver, kSinks},
              {&kLegStraight, 11, 25, kFar, kOver, kStays},
              {&kLegStraight, 13, 25, kNear, kOver, kStays},
              {&kTorsoSide, 10, 14, kNear, kOnClear, kSinks},
              {&kHeadSide, 9, 3, kNear, kOver, kSinks},
              {&kArmSide, 13, 15, kNear, kOver, kSinks},
          },
          0, pal, carried);
  }
}

// Centre column of the climbing figure: over the ladder's middle, between its rails.
constexpr int kClimbCentreTwice = 33;

Image climbFrame(const Palette& pal, bool pick) {
  const std::optional<Part> carried =
      pick ? std::optional<Part>(Part{&kPickBack, 12, 1, kNear, kOver, kStays}) : std::nullopt;
  return drawPose(
      {
          {&kLegHanging, 12, 25, kNear, kOver, kStays},
          {&kLegRaised, 18, 25, kNear, kOver, kStays},
          {&kTorsoBack, 11, 14, kNear, kOnClear, kStays},
          {&kHeadBack, 11, 3, kNear, kOver, kStays},
          {&kArmRaised, 9, 0, kNear, kOver, kStays},
          {&kArmHolding, 21, 14, kNear, kOver, kStays},
      },
      0, pal, carried);
}

// The other climbing pose: the same figure flipped about its own centre column.
Image flippedAboutClimbCentre(const Image& img) {
  Image out(kFrameW, kFrameH);
  out.blit(img.mirrored(), 0, 0, kFrameW, kFrameH, kClimbCentreTwice - (kFrameW - 1), 0);
  return out;
}

}  // namespace

Image makeHeroSheet(Figure who) {
  const Palette pal = figurePalette(who);
  // The hunter wears the player's colours but carries a pick: a shape of its own.
  const bool pick = who == Figure::kHunter;
  Image frames[11];
  for (int k = 0; k <= 4; ++k) frames[k] = walkFrame(k, pal, pick);
  frames[5] = climbFrame(pal, pick);
  frames[6] = flippedAboutClimbCentre(frames[5]);
  for (int k = 7; k <= 10; ++k) frames[k] = frames[10 - k].mirrored();
  Image sheet(11 * kFrameW, kFrameH);
  for (int k = 0; k < 11; ++k) sheet.blit(frames[k], 0, 0, kFrameW, kFrameH, k * kFrameW, 0);
  return sheet;
}

}  // namespace dv::art
