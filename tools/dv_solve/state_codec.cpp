/*
 * Packs rule states into fixed-length bit strings and back. The constructor sizes each field from
 * the load state: bits for the gold and coal counters, and the list of cells holding anything but
 * nothing, exit or bomb. encode checks that a state has the level's shape, then writes fields
 * least significant bit first in a fixed order. decode reads the same order, starting from the
 * load-time objects.
 */
#include "state_codec.hpp"

#include <bit>
#include <cstring>

namespace dv {
namespace {

class BitWriter {
 public:
  explicit BitWriter(std::uint8_t* out) : out_(out) {}
  // Bits go least significant first, filling each byte from bit 0 up. Only 1 bits are written, so
  // the buffer must start zeroed. Example: put(5, 3) at position 0 sets bits 0 and 2 of byte 0.
  void put(unsigned value, int bits) {
    for (int i = 0; i < bits; ++i, ++at_) {
      if ((value >> i) & 1u) out_[at_ / 8] |= static_cast<std::uint8_t>(1u << (at_ % 8));
    }
  }

 private:
  std::uint8_t* out_;
  std::size_t at_ = 0;
};

class BitReader {
 public:
  explicit BitReader(const std::uint8_t* in) : in_(in) {}
  // Reads in the same order put wrote, least significant bit first.
  unsigned get(int bits) {
    unsigned value = 0;
    for (int i = 0; i < bits; ++i, ++at_) {
      if ((in_[at_ / 8] >> (at_ % 8)) & 1u) value |= 1u << i;
    }
    return value;
  }

 private:
  const std::uint8_t* in_;
  std::size_t at_ = 0;
};

bool onGrid(const RuleMover& m) {
  return m.tx >= 0 && m.tx < kGridSide && m.ty >= 0 && m.ty < kGridSide;
}

unsigned cellOf(const RuleMover& m) {
  return static_cast<unsigned>(m.ty * kGridSide + m.tx);
}

}  // namespace

StateCodec::StateCodec(const RuleState& start) : start_(start) {
  int gold = 0, coal = 0;
  for (int i = 0; i < kGridSide * kGridSide; ++i) {
    const int16_t o = start.objects[static_cast<std::size_t>(i)];
    // Every cell holding something other than nothing, an exit or a bomb at load gets one bit.
    if (o != kObjNone && o != kObjExit && o != kObjBomb) cells_.push_back(i);
    gold += o == kObjGold ? 1 : 0;
    coal += o == kObjCoal ? 1 : 0;
  }
  // A counter needs bit_width of its level's count. Five gold cells give 3 bits, which hold 0..7.
  // A level with no coal gives 0 bits, and nothing is written for it.
  gold_bits_ = static_cast<int>(std::bit_width(static_cast<unsigned>(gold)));
  coal_bits_ = static_cast<int>(std::bit_width(static_cast<unsigned>(coal)));
  const std::size_t enemies = start.guards.size() + start.hunters.size();
  const std::size_t bits =
      8 + 11 * enemies + static_cast<std::size_t>(gold_bits_ + coal_bits_) + 2 + cells_.size();
  bytes_ = (bits + 7) / 8;
}

bool StateCodec::encode(const RuleState& s, std::uint8_t* out) const {
  // The player must be on the grid so its cell fits the 8 bits. Each counter must fit the width
  // fixed at load.
  if (s.guards.size() != start_.guards.size() || s.hunters.size() != start_.hunters.size() ||
      !onGrid(s.player) || s.gold_got < 0 || s.coal_got < 0 ||
      static_cast<int>(std::bit_width(static_cast<unsigned>(s.gold_got))) > gold_bits_ ||
      static_cast<int>(std::bit_width(static_cast<unsigned>(s.coal_got))) > coal_bits_) {
    return false;
  }
  // put only sets bits, so every byte is cleared first.
  std::memset(out, 0, bytes_);
  BitWriter w(out);
  w.put(cellOf(s.player), 8);
  for (const auto* list : {&s.guards, &s.hunters}) {
    for (const RuleMover& m : *list) {
      // An enemy's cell must fit 8 bits and its act 3 bits, or the state is rejected.
      if (!onGrid(m) || m.act < 0 || m.act > 7) return false;
      w.put(cellOf(m), 8);
      w.put(static_cast<unsigned>(m.act), 3);
    }
  }
  w.put(static_cast<unsigned>(s.gold_got), gold_bits_);
  w.put(static_cast<unsigned>(s.coal_got), coal_bits_);
  w.put((s.lazy_hunters ? 1u : 0u) | (s.lazy_phase ? 2u : 0u), 2);
  for (const int cell : cells_) {
    const auto c = static_cast<std::size_t>(cell);
    // Bit 1 when the cell's object still equals its load-time object, 0 otherwise.
    w.put(s.objects[c] == start_.objects[c] ? 1u : 0u, 1);
  }
  return true;
}

void StateCodec::decode(const std::uint8_t* key, RuleState& s) const {
  // Cells outside cells_ always keep their load-time objects.
  s.objects = start_.objects;
  s.guards.resize(start_.guards.size());
  s.hunters.resize(start_.hunters.size());
  BitReader r(key);
  const unsigned player = r.get(8);
  // Only the player's cell is stored, so its act comes back as kActNone.
  s.player = {static_cast<int16_t>(player % kGridSide), static_cast<int16_t>(player / kGridSide),
              kActNone};
  for (auto* list : {&s.guards, &s.hunters}) {
    for (RuleMover& m : *list) {
      const unsigned cell = r.get(8);
      m.tx = static_cast<int16_t>(cell % kGridSide);
      m.ty = static_cast<int16_t>(cell / kGridSide);
      m.act = static_cast<int16_t>(r.get(3));
    }
  }
  s.gold_got = static_cast<int16_t>(r.get(gold_bits_));
  s.coal_got = static_cast<int16_t>(r.get(coal_bits_));
  const unsigned lazy = r.get(2);
  s.lazy_hunters = (lazy & 1u) != 0;
  s.lazy_phase = (lazy & 2u) != 0;
  for (const int cell : cells_) {
    // A 0 bit empties the cell; a 1 bit leaves the load-time object.
    if (r.get(1) == 0) s.objects[static_cast<std::size_t>(cell)] = kObjNone;
  }
}

}  // namespace dv
