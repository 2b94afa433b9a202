#include "wave/msx/MsxByteBlockStreamer.h"

#include "foundation/Values/NumberFormat.h"

std::string MsxSecondsText(int sample) { return FormatSignificant(sample / double{MsxSampleFreq}, 15, true); }

namespace {

// The text of a byte that failed, or empty when the byte only ends the block
// (the gap after a block reads as a very long pulse at its first or second bit).
std::string ByteErrorText(const MsxByte& b, const std::string& tail) {
  const std::string index = std::to_string(b.bitIndex);
  switch (b.code) {
    case msxByteIncomplete:
      return "Byte is incomplete " + tail;
    case msxByteStartIsOne:
      return "Validation byte failed: At bit position 0, there is bit 1, where bit 0 is expected " + tail;
    case msxByteStop1IsZero:
      return "Validation byte failed: At bit position 9, there is bit 0, where bit 1 is expected " + tail;
    case msxByteStop2IsZero:
      return "Validation byte failed: At bit position 10, there is bit 0, where bit 1 is expected " + tail;
    default:
      break;
  }
  switch (b.bit.code) {
    case msxBitBetween:
      return "Pulse-time between time for bit 0 and bit 1 at bit-index " + index + tail;
    case msxBitTooShort:
      return "Pulse-time too short for bit 1 at bit-index " + index + tail;
    case msxBitTooLong:
      if (b.bitIndex <= 1) return std::string();
      return "Pulse-time too long for bit 0 at bit-index " + index + tail;
    default:  // msxBitNoSecondOne
      return "No expected pulse for bit 1 (but pulse for bit 0) after pulse for bit 1 at bit-index " + index + tail;
  }
}

}  // namespace

bool MsxByteBlockStreamer::ReadBlock(std::uint8_t* buffer, int bufferSize, int& count, std::string& errorText,
                                     int& errorBegin, int& errorEnd, bool& warning) {
  warning = false;
  atEnd = bytes->FindBlockStart().code == msxByteEnd;
  if (atEnd) return true;
  for (;;) {
    const MsxByte b = bytes->ReadByte();
    if (b.code == msxByteEnd) return true;
    if (b.code != msxByteComplete) {
      errorBegin = b.bit.start;
      errorEnd = b.bit.start + b.bit.length;
      const std::string tail = " between " + MsxSecondsText(errorBegin) + " s and " + MsxSecondsText(errorEnd) + " s";
      const std::string text = ByteErrorText(b, tail);
      if (text.empty()) return true;  // the gap behind the block
      errorText = text;
      return false;
    }
    // A block that just fills the buffer fits; a byte beyond it makes the block too long.
    if (count >= bufferSize) {
      errorText = "Out of Buffer, block is too long.";
      warning = true;
      return true;
    }
    buffer[count++] = b.value;
  }
}
