/*
 * Builds a QFont for a program font name by way of a family mapping that passes unknown names
 * through unchanged.
 */
#include "platform/fonts.h"

std::string PlatformFontFamily(const std::string& name) {
  if (name == "Arial") return "Liberation Sans";
  if (name == "Times New Roman") return "Liberation Serif";
  if (name == "Courier New") return "Liberation Mono";
  if (name == "Terminal") return "Liberation Mono";
  return name;
}

QFont ProgramFont(const std::string& name, int pointSize, bool bold) {
  QFont font(QString::fromLatin1(PlatformFontFamily(name).c_str()), pointSize);
  font.setBold(bold);
  // Tests the unmapped name: Courier New also becomes Liberation Mono but gets no hint.
  if (name == "Terminal") font.setStyleHint(QFont::Monospace);
  return font;
}
