#pragma once
// The numbers of the Standard MIDI File and of General MIDI that the reader and the renderer
// act on, by name.

#include <cstdint>

namespace dv {

// A channel message's kind: the high nibble of its status byte (the low one is the channel).
enum class MidiKind : std::uint8_t {
  kNoteOff = 0x8,
  kNoteOn = 0x9,
  kKeyPressure = 0xA,
  kController = 0xB,
  kProgramChange = 0xC,
  kChannelPressure = 0xD,
  kPitchBend = 0xE,
};

constexpr MidiKind midiKind(std::uint8_t status) {
  return static_cast<MidiKind>(status >> 4);
}
constexpr int midiChannel(std::uint8_t status) {
  return status & 0x0F;
}

// Status bytes of a file's non-channel events.
enum MidiFileStatus : std::uint8_t {
  kSysEx = 0xF0,
  kSysExContinued = 0xF7,
  kMetaEvent = 0xFF,
};

// Meta-event types the reader acts on.
enum MidiMetaType : std::uint8_t {
  kMetaEndOfTrack = 0x2F,
  kMetaTempo = 0x51,
};

// Controller numbers (the first data byte of a controller message).
enum MidiController : std::uint8_t {
  kCcBankSelect = 0,
  kCcVolume = 7,
  kCcPan = 10,
  kCcResetAllControllers = 121,
};

constexpr int kMidiChannels = 16;
constexpr int kDrumChannel = 9;  // General MIDI's channel 10: percussion
constexpr int kDrumBank = 128;   // the bank a sound font keeps percussion kits in
constexpr int kPitchBendCentre = 8192;
constexpr int kDefaultVolume = 100;
constexpr int kPanCentre = 64;

}  // namespace dv
