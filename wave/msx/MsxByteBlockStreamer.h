// The fourth stage of the cassette decoder: reads one block (a leader, then
// bytes up to the gap behind them) into a buffer, and words every decoding
// error with the time range where it happened.
#pragma once

#include <cstdint>
#include <string>

#include "wave/msx/MsxByteStreamer.h"

class MsxByteBlockStreamer {
 public:
  // The byte stage is not owned.
  explicit MsxByteBlockStreamer(MsxByteStreamer* bytes) : bytes(bytes) {}

  // Appends the block's bytes at buffer[count] on, never beyond bufferSize.
  // True when the block ended well; at the end of the samples without a block
  // true with count unchanged. A byte that no longer fits ends the block with
  // the warning flag and the text "Out of Buffer, block is too long.". False on a decoding
  // error, with its text and its sample range in errorBegin..errorEnd.
  bool ReadBlock(std::uint8_t* buffer, int bufferSize, int& count, std::string& errorText, int& errorBegin,
                 int& errorEnd, bool& warning);

  // The last ReadBlock found no block before the end of the samples.
  bool AtEnd() const { return atEnd; }

 private:
  MsxByteStreamer* bytes;
  bool atEnd = false;
};

// A sample index as the seconds of the messages (the decoder's rate, 15 digits, a point).
std::string MsxSecondsText(int sample);
