#include "foundation/Files/xmlescape.h"

namespace {

const char hexDigits[] = "0123456789ABCDEF";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The caret form of a character that is not a line break.
void AppendEscaped(std::string& out, char c) {
  switch (c) {
    case '\t': out += "^T"; break;
    case ' ': out += "^W"; break;
    case '<': out += "^S"; break;
    case '>': out += "^G"; break;
    case '^': out += "^^"; break;
    default: out += c;
  }
}

}  // namespace

namespace {

std::string EscapeLines(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\n') {
      out += "^E";
    } else if (c != '\r') {
      AppendEscaped(out, c);
    }
  }
  return out;
}

std::string EscapeBytes(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out += "^E";
      ++i;
    } else if (c < 32 && c != '\t') {
      out += '^';
      out += hexDigits[c >> 4];
      out += hexDigits[c & 0x0F];
    } else {
      AppendEscaped(out, text[i]);
    }
  }
  return out;
}

}  // namespace

std::string EscapeXMLText(const std::string& text, TXMLTextForm form) {
  return form == TXMLTextForm::bytes ? EscapeBytes(text) : EscapeLines(text);
}

std::string UnescapeXMLText(const std::string& text, TXMLTextForm form) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '^') {
      out += c;
      continue;
    }
    if (i + 1 >= text.size()) {  // a caret that ends the text is kept
      out += c;
      break;
    }
    // ^ and two hexadecimal digits below 20: a control character.
    if (form == TXMLTextForm::bytes && i + 2 < text.size() && (text[i + 1] == '0' || text[i + 1] == '1') &&
        HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
      continue;
    }
    const char s = text[++i];
    switch (s) {
      case 'E': out += "\r\n"; break;
      case 'G': out += '>'; break;
      case 'S': out += '<'; break;
      case 'T': out += '\t'; break;
      case 'W': out += ' '; break;
      case '^': out += '^'; break;
      default:
        out += c;
        out += s;
    }
  }
  return out;
}

bool ReadsBackAsText(const std::string& text) {
  for (char c : EscapeXMLText(text))
    if (static_cast<unsigned char>(c) > 32) return true;
  return false;
}
