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

// The length of the line break at text[i]: 2 for a carriage return with its
// line feed, 1 for either alone, 0 for any other character.
std::size_t LineBreakAt(const std::string& text, std::size_t i) {
  if (text[i] == '\r') return i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
  return text[i] == '\n' ? 1 : 0;
}

// The text with every line break written as lineBreak and every other
// character as other writes it.
template <class Other>
std::string WithLineBreaksAs(const std::string& text, const char* lineBreak, Other other) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (const std::size_t n = LineBreakAt(text, i)) {
      out += lineBreak;
      i += n - 1;
    } else {
      other(out, text[i]);
    }
  }
  return out;
}

// Whether the lines form writes the character otherwise than as itself: a
// tab, blank, <, >, caret or line break.
constexpr bool WrittenOtherwise(char c) {
  return c == '\t' || c == ' ' || c == '<' || c == '>' || c == '^' || c == '\r' || c == '\n';
}

std::string EscapeLines(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 8);
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    // The characters written as themselves, at once.
    std::size_t j = i;
    while (j < n && !WrittenOtherwise(text[j])) ++j;
    out.append(text, i, j - i);
    if (j == n) break;
    if (const std::size_t lineBreak = LineBreakAt(text, j)) {
      out += "^E";
      i = j + lineBreak;
    } else {
      AppendEscaped(out, text[j]);
      i = j + 1;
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

TXMLTextLook LookAtXMLText(const std::string& text, TXMLTextForm form) {
  TXMLTextLook look{true, text.empty() || static_cast<unsigned char>(text.front()) <= 32 ||
                              static_cast<unsigned char>(text.back()) <= 32};
  // What is escaped: a tab, blank, <, >, caret, line break, or in the bytes
  // form any other character below 32.
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u > 32 && c != '<' && c != '>' && c != '^') continue;
    if (u < 32 && c != '\t') look.mayReadBackOtherwise = true;
    if (!(u < 32 && form == TXMLTextForm::lines && c != '\t' && c != '\r' && c != '\n')) look.asItIs = false;
  }
  return look;
}

namespace {

// Appends what the caret sequence at text[at] stands for; the characters it takes.
std::size_t AppendUnescaped(std::string& out, std::string_view text, std::size_t at, TXMLTextForm form) {
  if (at + 1 >= text.size()) {  // a caret that ends the text is kept
    out += '^';
    return 1;
  }
  // ^ and two hexadecimal digits below 20: a control character.
  if (form == TXMLTextForm::bytes && at + 2 < text.size() && (text[at + 1] == '0' || text[at + 1] == '1') &&
      HexValue(text[at + 2]) >= 0) {
    out += static_cast<char>(HexValue(text[at + 1]) * 16 + HexValue(text[at + 2]));
    return 3;
  }
  const char s = text[at + 1];
  switch (s) {
    case 'E': out += "\r\n"; break;
    case 'G': out += '>'; break;
    case 'S': out += '<'; break;
    case 'T': out += '\t'; break;
    case 'W': out += ' '; break;
    case '^': out += '^'; break;
    default:
      out += '^';
      out += s;
  }
  return 2;
}

}  // namespace

std::string UnescapeXMLText(std::string_view text, TXMLTextForm form) {
  std::size_t caret = text.find('^');
  if (caret == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  do {
    // The characters before the caret, at once.
    out.append(text.substr(from, caret - from));
    from = caret + AppendUnescaped(out, text, caret, form);
    caret = text.find('^', from);
  } while (caret != std::string_view::npos);
  out.append(text.substr(from));
  return out;
}

std::string XMLTextAsRead(const std::string& text, TXMLTextForm form) {
  // Escaped, a text holds no tab, line feed or carriage return, which the
  // tokenizer would read as blanks: only its trimming changes it.
  const std::string escaped = EscapeXMLText(text, form);
  std::size_t b = 0, e = escaped.size();
  while (b < e && static_cast<unsigned char>(escaped[b]) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(escaped[e - 1]) <= 32) --e;
  return UnescapeXMLText(escaped.substr(b, e - b), form);
}

std::string XMLTextAsKept(const std::string& text, TXMLTextForm form) {
  if (form == TXMLTextForm::bytes) return text;
  return WithLineBreaksAs(text, "\r\n", [](std::string& out, char c) { out += c; });
}

std::string XMLTextRefusal(const std::string& text, TXMLTextForm form, bool emptyAllowed) {
  // A text that begins and ends with a printing character escapes to one
  // that does too: the reader's trimming cannot touch it, and it reads back
  // as kept (the common case, asked of every text a writer writes).
  if (!text.empty() && static_cast<unsigned char>(text.front()) > 32 && static_cast<unsigned char>(text.back()) > 32)
    return std::string();
  const std::string read = XMLTextAsRead(text, form);
  if (read.empty() && !emptyAllowed)
    return text.empty() ? "it is empty" : "it holds only control characters, which a file cannot keep";
  if (read != XMLTextAsKept(text, form))
    return read.empty() ? "it holds only control characters, which a file cannot keep"
                        : "it begins or ends with a control character, which a file cannot keep";
  return std::string();
}
