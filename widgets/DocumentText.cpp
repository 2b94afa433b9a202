/*
 * Checks typed text and turns it into Latin-1 bytes for a document, and turns such bytes back into
 * field text. DocumentTextOf does the check and the conversion; the functions built on it differ
 * in how they pass on a refusal. The way back cannot fail, since every byte is a Latin-1
 * character.
 */
#include "widgets/DocumentText.h"

#include <cstdio>

#include "foundation/guialg.h"

bool DocumentTextOf(const QString& typed, std::string& text, std::string& why) {
  // Going by code points rather than UTF-16 units, a character above U+FFFF is named whole:
  // U+1F600, not two surrogates.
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

std::string TakeDocumentText(bool& ok, const QString& typed, const std::string& fieldName) {
  std::string text;
  if (ok && !TakeDocumentText(typed, fieldName, text)) ok = false;
  return text;
}

bool LookUpText(const QString& typed, std::string& text) {
  std::string why;
  return DocumentTextOf(typed, text, why);
}

QString ShownText(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString ShownText(const char* text) { return QString::fromLatin1(text); }

std::string TextShown(const QString& shown) {
  std::string text, why;
  // Shown from a Latin-1 text, it converts whole.
  const bool whole = DocumentTextOf(shown, text, why);
  GUI_ASSERT(whole);
  return text;
}
