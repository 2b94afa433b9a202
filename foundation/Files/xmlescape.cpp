#include "foundation/Files/xmlescape.h"

std::string EscapeXMLText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\t': out += "^T"; break;
      case '\n': out += "^E"; break;
      case '\r': break;
      case ' ': out += "^W"; break;
      case '<': out += "^S"; break;
      case '>': out += "^G"; break;
      case '^': out += "^^"; break;
      default: out += c;
    }
  }
  return out;
}

std::string UnescapeXMLText(const std::string& text) {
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
