#include "platform/filenames.h"

#include <QByteArray>
#include <QFile>

std::string FileNameFromQt(const QString& name) { return QFile::encodeName(name).toStdString(); }

QString FileNameToQt(const std::string& name) { return QFile::decodeName(QByteArray::fromStdString(name)); }

namespace {

// The length of the well-formed UTF-8 sequence that starts at i, or 0.
std::size_t Utf8SequenceAt(const std::string& text, std::size_t i) {
  const auto byte = [&text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = i + 2; k < i + length; ++k) {
    if (byte(k) < 0x80 || byte(k) > 0xBF) return 0;
  }
  return length;
}

}  // namespace

QString ShownTextToQt(const std::string& text) {
  // A name is taken whole where it is the system's bytes; a byte that starts
  // no such sequence is a document text's ISO-8859-1 character.
  QString shown;
  std::size_t plain = 0;  // where the run not yet converted begins
  auto flushNames = [&](std::size_t end) {
    if (end > plain) shown += FileNameToQt(text.substr(plain, end - plain));
  };
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      ++i;
      continue;
    }
    const std::size_t length = Utf8SequenceAt(text, i);
    if (length > 0) {
      i += length;
      continue;
    }
    flushNames(i);
    shown += QChar(byte);
    plain = ++i;
  }
  flushNames(text.size());
  return shown;
}
