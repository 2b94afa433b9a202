#include "widgets/DocumentText.h"

#include <cstdio>

#include "foundation/guialg.h"

bool DocumentTextOf(const QString& typed, std::string& text, std::string& why) {
  for (const char32_t c : typed.toUcs4()) {
    if (c <= 0xFF) continue;
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    why = std::string("The text holds the character ") + code +
          ", which a document cannot store: documents hold only the characters of ISO-8859-1 (Latin-1).";
    return false;
  }
  text = typed.toLatin1().toStdString();
  return true;
}

bool TakeDocumentText(const QString& typed, const std::string& fieldName, std::string& text) {
  std::string why;
  if (DocumentTextOf(typed, text, why)) return true;
  TGuiAlg().InputErrorIn(fieldName, why);
  return false;
}
