// The top stage of the cassette decoder: the three file operations. A typed
// MSX file (a header block naming a BASIC program, an ASCII text or a memory
// image, then its data blocks), the bytes of one block, or every block of
// the recording appended to a cassette image. Output names are asked through
// the installed TMsxFileChooser; errors and warnings go to the message boxes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "wave/msx/MsxByteBlockStreamer.h"
#include "wave/msx/MsxRecords.h"

class MsxFileStreamer {
 public:
  // The block stage is not owned; baseName starts every proposed file name.
  MsxFileStreamer(MsxByteBlockStreamer* blocks, std::string baseName);

  // Each answers true when it finished without an error box (Cancel in the
  // dialog counts as finished for the first two, not for the cassette image);
  // on a decoding error errorBegin..errorEnd is the error's sample range.
  // A recording without a block says so in a box and gets no file: the
  // names are asked only once a block was read.
  bool WriteFiles(int& errorBegin, int& errorEnd);
  bool WriteByteFile(int& errorBegin, int& errorEnd);
  bool WriteCasFile(int& errorBegin, int& errorEnd);
  // The last operation reached the end of the recording without a block.
  bool FoundNoBlock() const { return foundNoBlock; }

 private:
  // Reads the data of a typed file into the buffer; false after its error box.
  bool ReadAsciiData(int& length, int& errorBegin, int& errorEnd);
  bool ReadBasicData(int& length, int& errorBegin, int& errorEnd);
  bool ReadBinaryData(int& length, int& errorBegin, int& errorEnd);
  // One block into the buffer from length on; false after the box "Error at
  // processing wave for " + what, a warning box "Warning at ..." (or warningCaption).
  bool ReadDataBlock(int& length, const std::string& what, const std::string& warningCaption, int& errorBegin,
                     int& errorEnd);
  // The first block that holds bytes (an empty one, a glitch behind a
  // leader, is passed over); false after its error box, or after the box
  // "No Block found in the wave." at the end of the recording.
  bool ReadFirstBlock(int& length, int& errorBegin, int& errorEnd);
  // Asks for the file name and writes the data (the header is not written).
  // Cancel: true, nothing written.
  bool SaveFile(const std::uint8_t* headerBytes, int headerLength, const std::uint8_t* data, int length,
                std::string& errorText);

  MsxByteBlockStreamer* blocks;
  std::string baseName;
  std::array<std::uint8_t, MsxHeaderSize + 1> header{};
  std::vector<std::uint8_t> buffer;  // MsxBlockBufferSize bytes, made once
  bool foundNoBlock = false;
};
