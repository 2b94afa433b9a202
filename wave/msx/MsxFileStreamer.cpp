/*
 * Turns blocks into files: an operation reads into the shared buffer, checks what came, and only
 * then asks for a name and writes. The int length passed between the methods is the fill level of
 * that buffer; ReadDataBlock continues from it, which lets a text of several blocks grow in place.
 * A helper that returns false has already shown its box, so its callers just pass the false on.
 */
#include "wave/msx/MsxFileStreamer.h"

#include <algorithm>
#include <utility>

#include "foundation/Files/ReplaceFile.h"
#include "foundation/guialg.h"
#include "wave/msx/MsxFileChooser.h"
#include "wave/msx/MsxFileNames.h"

namespace {

void ErrorBox(const std::string& text, const std::string& caption) {
  ShowSinkMessage(text, caption, TMessageIcon::error);
}
void WarningBox(const std::string& text, const std::string& caption) {
  ShowSinkMessage(text, caption, TMessageIcon::warning);
}
// The recording ended before any block.
void NoBlockBox() { ErrorBox("No Block found in the wave.", "Error reading Block"); }

}  // namespace

// The parentheses give the buffer MsxBlockBufferSize zero bytes; braces would be taken as a list
// of elements.
MsxFileStreamer::MsxFileStreamer(MsxByteBlockStreamer* blocks, std::string baseName)
    : blocks(blocks), baseName(std::move(baseName)), buffer(MsxBlockBufferSize) {}

// The block stage gets the start of the whole buffer and its full size together with length, not a
// pointer to the free part. The one text holds the error when the read fails and the warning when
// it succeeds with warning set.
bool MsxFileStreamer::ReadDataBlock(int& length, const std::string& what, const std::string& warningCaption,
                                    int& errorBegin, int& errorEnd) {
  std::string text;
  bool warning = false;
  if (!blocks->ReadBlock(buffer.data(), MsxBlockBufferSize, length, text, errorBegin, errorEnd, warning)) {
    ErrorBox(text, "Error at processing wave for " + what);
    return false;
  }
  if (warning) WarningBox(text, warningCaption.empty() ? "Warning at processing wave for " + what : warningCaption);
  return true;
}

// The end of the recording is tested only after an empty block, so a last block that holds bytes
// is still delivered.
bool MsxFileStreamer::ReadFirstBlock(int& length, int& errorBegin, int& errorEnd) {
  for (;;) {
    length = 0;
    if (!ReadDataBlock(length, "Block", "", errorBegin, errorEnd)) return false;
    if (length > 0) return true;
    if (blocks->AtEnd()) {
      foundNoBlock = true;
      NoBlockBox();
      return false;
    }
  }
}

// Reads the header into its own array, then lets its type byte choose how the data is read. Unlike
// the other two operations it does not pass over an empty first block: unless the recording is at
// its end, that block fails the length check below.
bool MsxFileStreamer::WriteFiles(int& errorBegin, int& errorEnd) {
  foundNoBlock = false;
  std::string text;
  bool warning = false;
  int headerLength = 0;
  header.fill(0);
  if (!blocks->ReadBlock(header.data(), MsxHeaderSize, headerLength, text, errorBegin, errorEnd, warning)) {
    ErrorBox(text, "Error at processing wave for Header Block");
    return false;
  }
  if (warning) WarningBox(text, "Warning at processing wave for Header Block");
  if (headerLength == 0 && blocks->AtEnd()) {
    // A recording without a block says so as the other decodes do.
    foundNoBlock = true;
    NoBlockBox();
    return false;
  }
  if (headerLength != MsxHeaderSize) {
    const std::string message =
        "Error reading Header Block, read length of " + std::to_string(headerLength) + " is not equal to 16.";
    ErrorBox(message, message);
    return false;
  }
  int length = 0;
  bool read = true;
  switch (header[0]) {
    case MsxTypeAscii:
      read = ReadAsciiData(length, errorBegin, errorEnd);
      break;
    case MsxTypeBasic:
      read = ReadBasicData(length, errorBegin, errorEnd);
      break;
    case MsxTypeBinary:
      read = ReadBinaryData(length, errorBegin, errorEnd);
      break;
    default:  // a type without data: the file is written empty
      break;
  }
  if (!read) return false;
  // A cancelled dialog also answers true here, so it ends the operation as finished.
  if (!SaveFile(header.data(), MsxHeaderSize, buffer.data(), length, text)) {
    ErrorBox(text, "Error at saving Block");
    return false;
  }
  return true;
}

// Appends blocks until one holds MsxAsciiEnd, and cuts the length just before that character. If
// the second block has it as its eleventh byte after a first block of 256, the length becomes 266.
// A block that is not 256 bytes long only warns, but an empty one is an error. Each further turn
// has added at least one byte, so the loop ends at the latest when the buffer is full.
bool MsxFileStreamer::ReadAsciiData(int& length, int& errorBegin, int& errorEnd) {
  for (int n = 1;; ++n) {
    const std::string number = std::to_string(n);
    const int before = length;
    if (!ReadDataBlock(length, "Ascii-Block number " + number,
                       "wARNING at processing wave for Ascii-Block number " + number, errorBegin, errorEnd)) {
      return false;
    }
    const int read = length - before;
    if (read == 0) {
      ErrorBox(
          "Read length of 0  is not equal to 256. Maybe, the previous ascii-block is not finished by character 1Ah.",
          "Error reading Ascii-Block number" + number + ".");
      return false;
    }
    if (read != 256) {
      WarningBox("Read length of " + std::to_string(read) + "  is not equal to 256.",
                 "Warning reading Ascii-Block number " + number + ".");
    }
    // Only the new bytes are searched; the earlier blocks were searched in their own turn.
    const auto first = buffer.begin() + before;
    const auto last = buffer.begin() + length;
    const auto end = std::find(first, last, MsxAsciiEnd);
    if (end != last) {
      length = static_cast<int>(end - buffer.begin());
      return true;
    }
    // A full buffer ends the text: what was read is written.
    if (length >= MsxBlockBufferSize) return true;
  }
}

// The length test must stay in front of the zero test: with fewer than seven bytes the range would
// start before the buffer.
bool MsxFileStreamer::ReadBasicData(int& length, int& errorBegin, int& errorEnd) {
  if (!ReadDataBlock(length, "Basic tokens-Block", "", errorBegin, errorEnd)) return false;
  // The program ends in seven zero bytes; a shorter block cannot.
  const bool ends = length >= 7 && std::all_of(buffer.begin() + length - 7, buffer.begin() + length,
                                               [](std::uint8_t b) { return b == 0; });
  if (!ends) {
    ErrorBox("not all last 7 bytes of body-basictokens-block are 0.",
             "Error at processing wave for Basic tokens-Block");
    return false;
  }
  return true;
}

bool MsxFileStreamer::ReadBinaryData(int& length, int& errorBegin, int& errorEnd) {
  // The saved file starts with this byte, which does not come from the tape. Setting length to 1
  // puts the block behind it, so the addresses lie at buffer[1] to buffer[4] and the block's own
  // length is length - 1.
  buffer[0] = 0xFE;
  length = 1;
  if (!ReadDataBlock(length, "Binary tokens-Block", "", errorBegin, errorEnd)) return false;
  // The block starts with its begin and end address (little-endian); a block
  // too short to hold them gets the warning without reading them.
  const int blockLength = length - 1;
  bool fits = false;
  if (blockLength >= 4) {
    const auto begin = static_cast<std::uint16_t>(buffer[1] | (buffer[2] << 8));
    const auto end = static_cast<std::uint16_t>(buffer[3] | (buffer[4] << 8));
    // The difference is cut to 16 bits before 7 is added in int, so it wraps as the addresses do
    // while the sum does not. Begin 0x8000 and end 0x80FF give 255 + 7, which fits a block of 262
    // bytes.
    fits = static_cast<std::uint16_t>(end - begin) + 7 == blockLength;
  }
  // A mismatch only warns; the data is still saved as it was read.
  if (!fits) {
    WarningBox("Length of byte block is not equal to given length from marked begin- and end-adres + 7.",
               "Warning at processing wave for Binary tokens-Block");
  }
  return true;
}

// Saves the first block that holds bytes and reads no further. The null header with length 0 makes
// SaveFile propose a ".byt" name.
bool MsxFileStreamer::WriteByteFile(int& errorBegin, int& errorEnd) {
  foundNoBlock = false;
  int length = 0;
  if (!ReadFirstBlock(length, errorBegin, errorEnd)) return false;
  std::string text;
  if (!SaveFile(nullptr, 0, buffer.data(), length, text)) {
    ErrorBox(text, "Error at saving Block");
    return false;
  }
  return true;
}

// The header bytes serve only to form the proposed name and filter. The chooser may replace
// fileName, and the data goes to whatever name it leaves there; errorText matters only when the
// answer is false.
bool MsxFileStreamer::SaveFile(const std::uint8_t* headerBytes, int headerLength, const std::uint8_t* data, int length,
                               std::string& errorText) {
  int filterIndex = 1;
  std::string fileName = MsxOutputName(baseName, headerBytes, headerLength, filterIndex);
  if (!MsxFileChooser().ChooseFile(TMsxSaveDialog::files, fileName, filterIndex)) return true;
  return ReplaceFileContents(fileName, data, static_cast<std::size_t>(length), "Cannot save MSX file: ", errorText);
}
