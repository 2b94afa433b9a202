// The second stage of the cassette decoder: turns full pulses into bits (a 0
// bit is one long cycle, a 1 bit two short ones) and finds the leader tone and
// the start bit of a block in half pulses; draws each decision into the bit log.
#pragma once

#include <cstdint>

#include "wave/msx/MsxLog.h"
#include "wave/msx/MsxPulseStreamer.h"
#include "wave/msx/MsxRecords.h"

class Wave;

class MsxBitStreamer {
 public:
  // Full-pulse windows in samples, both ends included. The pulse stage is not owned.
  MsxBitStreamer(MsxPulseStreamer* pulses, std::int16_t bit0Min, std::int16_t bit0Max, std::int16_t bit1Min,
                 std::int16_t bit1Max, Wave* bitLog);

  MsxBit NextBit();
  // Reads half pulses until at least MsxLeaderHalfPulses short ones are followed
  // by the first half of a start bit (code msxBitStartFound; the pulse stage
  // is set back to the start of that cycle), or until the end (msxBitEnd).
  MsxBit FindStartBit();

 private:
  // The next full pulse; one shorter than a 1-bit cycle is joined once with the one after it.
  MsxPulse NextJoinedPulse();
  MsxBit Logged(std::uint8_t code, int start, int length);

  MsxPulseStreamer* pulses;
  int bit0Min, bit0Max, bit1Min, bit1Max;
  MsxLog log;
};
