/*
 * Builds the proposed output name from the recording's base name, the name bytes of the tape
 * header and the header's type byte, which also selects the dialog filter.
 */
#include "wave/msx/MsxFileNames.h"

#include "wave/msx/MsxRecords.h"

std::string MsxBaseName(const std::string& fileName) {
  const std::string::size_type slash = fileName.rfind('/');
  const std::string name = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
  return name.size() < 4 ? std::string() : name.substr(0, name.size() - 4);
}

std::string MsxTapeName(const std::uint8_t* header) {
  std::string name;
  for (int i = 10; i < MsxHeaderSize && header[i] != 0; ++i) {
    const std::uint8_t c = header[i];
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') {
      name += '_';
    } else if (c < 0x80) {
      name += static_cast<char>(c);
    } else {
      // A character from 0x80 up becomes two UTF-8 bytes: 0xE9 gives 0xC3 0xA9.
      name += static_cast<char>(0xC0 | (c >> 6));
      name += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return name;
}

std::string MsxOutputName(const std::string& baseName, const std::uint8_t* header, int headerLength, int& filterIndex) {
  // Tested before the header is touched, so a caller without one may pass null, as WriteByteFile
  // does.
  if (headerLength == 0) {
    filterIndex = 4;
    return baseName + ".byt";
  }
  std::string name = baseName + "_" + MsxTapeName(header);
  switch (header[0]) {
    case MsxTypeBinary:
      filterIndex = 3;
      return name + ".bin";
    case MsxTypeBasic:
      filterIndex = 1;
      return name + ".bas";
    case MsxTypeAscii:
      filterIndex = 2;
      return name + ".asc";
    default:
      filterIndex = 5;
      return name;
  }
}
