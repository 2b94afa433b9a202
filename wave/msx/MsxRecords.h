// The values that the stages of the cassette decoder hand to each other (a
// pulse, a bit, a byte) with their codes, and the fixed numbers of the tape
// signal and of the decoder's output.
#pragma once

#include <array>
#include <cstdint>

// One pulse of the level detector: where it starts and how many samples it lasts.
struct MsxPulse {
  int start = 0;
  int length = 0;
};

// What the bit stage decided about one or two pulses.
enum MsxBitCode : std::uint8_t {
  msxBit0 = 0,            // a 0 bit (one long cycle)
  msxBit1 = 1,            // a 1 bit (two short cycles)
  msxBitBetween = 2,      // a pulse between the lengths of a 1 and of a 0 bit
  msxBitTooShort = 3,     // too short for a 1 bit, even joined with the next pulse
  msxBitTooLong = 4,      // too long for a 0 bit
  msxBitNoSecondOne = 5,  // a 0-bit pulse where the second cycle of a 1 bit was due
  msxBitEnd = 6,          // the end of the samples: no pulse
  msxBitStartFound = 7,   // a leader and the start bit behind it
};

struct MsxBit {
  std::uint8_t code = msxBitEnd;
  int start = 0;
  int length = 0;
};

// What the byte stage made of eleven bits (start bit, eight data bits, two stop bits).
enum MsxByteCode : std::uint8_t {
  msxByteComplete = 0,     // a whole byte (or, when looking for a block, a leader found)
  msxByteEnd = 1,          // the samples ended before its first bit
  msxByteIncomplete = 2,   // the samples ended inside it
  msxByteStartIsOne = 3,   // the start bit is a 1
  msxByteStop1IsZero = 4,  // the first stop bit (bit 9) is a 0
  msxByteStop2IsZero = 5,  // the second stop bit (bit 10) is a 0
  msxByteBadPulse = 6,     // a pulse that is no bit; its bit code says which
};

struct MsxByte {
  int start = 0;   // the first sample of its start bit
  int length = 0;  // the samples of all bits read
  std::uint8_t value = 0;
  std::uint8_t code = msxByteComplete;
  std::int16_t bitIndex = 0;  // the bit at which reading stopped
  MsxBit bit;                 // the bit that stopped it; for a whole byte code 0 over the byte
};

// A leader is at least this many half cycles of the short tone.
inline constexpr int MsxLeaderHalfPulses = 48;
// The ramp of the pulse logs grows by this much per sample.
inline constexpr int MsxRampSlope = 546;
// The block buffer of the file operations.
inline constexpr int MsxBlockBufferSize = 66000;
// The header block of a typed file: ten type bytes, six name bytes.
inline constexpr int MsxHeaderSize = 16;
// What a cassette image writes before every block.
inline constexpr std::array<std::uint8_t, 8> MsxCasBlockMarker{0x1F, 0xA6, 0xDE, 0xBA, 0xCC, 0x13, 0x7D, 0x74};

// The first byte of a header block: the kind of file that follows.
inline constexpr std::uint8_t MsxTypeBinary = 0xD0;
inline constexpr std::uint8_t MsxTypeBasic = 0xD3;
inline constexpr std::uint8_t MsxTypeAscii = 0xEA;
// An ASCII file ends at this character.
inline constexpr std::uint8_t MsxAsciiEnd = 0x1A;

// Times in the messages: a sample index at the rate the decoder is tuned to.
inline constexpr int MsxSampleFreq = 44100;
