/*
 * Assembles bytes from the bits of the stage below and draws each accepted or misplaced bit into
 * the byte log. A caller first looks for a block start, then reads byte after byte until a code
 * other than msxByteComplete comes back. A failed byte carries the bit that stopped it and that
 * bit's index.
 */
#include "wave/msx/MsxByteStreamer.h"

namespace {

constexpr int bitsPerByte = 11;  // start bit, eight data bits, two stop bits
constexpr std::int16_t logBlockStart = 5000;

// A data bit's step in the byte log: the later the bit, the higher the step.
std::int16_t DataBitLogValue(int i) { return static_cast<std::int16_t>(-875 * (8 - i)); }

}  // namespace

MsxByteStreamer::MsxByteStreamer(MsxBitStreamer* bits, Wave* byteLog) : bits(bits), log(byteLog) {}

// The start bit is found but not consumed: the bit stage goes back to its beginning, so the next
// ReadByte reads it as bit 0.
MsxByte MsxByteStreamer::FindBlockStart() {
  const MsxBit b = bits->FindStartBit();
  MsxByte result;
  result.start = b.start;
  result.length = b.length;
  result.bit = b;
  if (b.code != msxBitStartFound) {
    result.code = msxByteEnd;
    return result;
  }
  log.FillThrough(b.start, logBlockStart);
  result.code = msxByteComplete;
  return result;
}

MsxByte MsxByteStreamer::ReadByte() {
  MsxByte result;
  for (int i = 0; i < bitsPerByte; ++i) {
    const MsxBit b = bits->NextBit();
    if (i == 0) result.start = b.start;
    if (b.code == msxBitEnd) {
      // Samples that end before the first bit end the data normally; ending at any later bit
      // leaves a byte cut short.
      result.code = i == 0 ? msxByteEnd : msxByteIncomplete;
      result.bitIndex = static_cast<std::int16_t>(i);
      result.bit = b;
      return result;
    }
    const std::uint8_t verdict = CheckBit(b, i, result.value);
    // Added before the verdict is looked at, so the length includes a failing bit.
    result.length += b.length;
    if (verdict != msxByteComplete) {
      result.code = verdict;
      result.bitIndex = static_cast<std::int16_t>(i);
      result.bit = b;
      return result;
    }
  }
  result.code = msxByteComplete;
  result.bitIndex = bitsPerByte;
  // For a complete byte this field spans the whole byte rather than one bit.
  result.bit = {msxBit0, result.start, result.length};
  return result;
}

std::uint8_t MsxByteStreamer::CheckBit(const MsxBit& bit, int i, std::uint8_t& value) {
  const int through = bit.start + bit.length;
  if (bit.code == msxBit0) {
    if (i == 9) {
      log.FillThrough(through, -25000);
      return msxByteStop1IsZero;
    }
    if (i == 10) {
      log.FillThrough(through, -26000);
      return msxByteStop2IsZero;
    }
    log.FillThrough(through, i == 0 ? 20000 : DataBitLogValue(i));
    return msxByteComplete;
  }
  if (bit.code == msxBit1) {
    if (i == 0) {
      log.FillThrough(through, -20000);
      return msxByteStartIsOne;
    }
    if (i == 9 || i == 10) {
      log.FillThrough(through, i == 9 ? 25000 : 26000);
      return msxByteComplete;
    }
    // The lowest bit comes first: i = 1 sets 1 and i = 8 sets 128, so ones at 1 and 7 give 65. A 0
    // bit leaves value as it is.
    value = static_cast<std::uint8_t>(value | (1u << (i - 1)));
    log.FillThrough(through, DataBitLogValue(i));
    return msxByteComplete;
  }
  // Nothing is logged for a bad pulse; its exact kind stays in the bit that ReadByte returns.
  return msxByteBadPulse;
}
