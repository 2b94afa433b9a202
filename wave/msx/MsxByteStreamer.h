// The third stage of the cassette decoder: frames bits into bytes (a start
// bit 0, eight data bits from the lowest, two stop bits 1) and finds where a
// block starts; draws each bit's part in the byte into the byte log.
#pragma once

#include <cstdint>

#include "wave/msx/MsxBitStreamer.h"
#include "wave/msx/MsxLog.h"
#include "wave/msx/MsxRecords.h"

class Wave;

class MsxByteStreamer {
 public:
  // The bit stage is not owned.
  MsxByteStreamer(MsxBitStreamer* bits, Wave* byteLog);

  MsxByte ReadByte();
  // A leader and start bit found (code msxByteComplete), or the end of the samples (msxByteEnd).
  MsxByte FindBlockStart();

 private:
  // The verdict on bit i of a byte (0 when it fits); a data bit goes into value.
  std::uint8_t CheckBit(const MsxBit& bit, int i, std::uint8_t& value);

  MsxBitStreamer* bits;
  MsxLog log;
};
