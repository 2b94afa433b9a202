#include "foundation/Files/xmlescape.h"

#include <cstring>

namespace {

const char hexDigits[] = "0123456789ABCDEF";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The length of the line break at text[i]: 2 for a carriage return with its
// line feed, 1 for either alone, 0 for any other character.
std::size_t LineBreakAt(const std::string& text, std::size_t i) {
  if (text[i] == '\r') return i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
  return text[i] == '\n' ? 1 : 0;
}

// The text with every line break written as lineBreak and every other
// character as it is.
std::string WithLineBreaksAs(const std::string& text, const char* lineBreak) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (const std::size_t n = LineBreakAt(text, i)) {
      out += lineBreak;
      i += n - 1;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Hands the pieces of the text as the form writes it to put(data, size), in
// order: the runs of characters written as they stand, and the caret
// sequences between them.
// The characters a form writes otherwise than as they are: a tab, blank,
// <, > and caret in both forms; a line break in the lines form, every
// character below 32 in the bytes form.
struct TWrittenOtherwise {
  bool byForm[2][256];
  constexpr TWrittenOtherwise() : byForm() {
    for (int c = 0; c < 256; ++c) {
      const bool both = c == '\t' || c == ' ' || c == '<' || c == '>' || c == '^';
      byForm[0][c] = both || c == '\r' || c == '\n';
      byForm[1][c] = both || c < 32;
    }
  }
};
constexpr TWrittenOtherwise writtenOtherwise;

template <class Put>
void EscapedPieces(const std::string& text, TXMLTextForm form, Put put) {
  const bool bytes = form == TXMLTextForm::bytes;
  const bool* const written = writtenOtherwise.byForm[bytes ? 1 : 0];
  const std::size_t n = text.size();
  std::size_t run = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (!written[c]) continue;
    put(text.data() + run, i - run);
    char sequence[3] = {'^', 0, 0};
    std::size_t size = 2;
    if (const std::size_t lineBreak = LineBreakAt(text, i); lineBreak == 2 || (lineBreak == 1 && !bytes)) {
      sequence[1] = 'E';
      i += lineBreak - 1;
    } else if (bytes && c < 32 && c != '\t') {
      sequence[1] = hexDigits[c >> 4];
      sequence[2] = hexDigits[c & 0x0F];
      size = 3;
    } else {
      sequence[1] = c == '\t' ? 'T' : c == ' ' ? 'W' : c == '<' ? 'S' : c == '>' ? 'G' : '^';
    }
    put(sequence, size);
    run = i + 1;
  }
  put(text.data() + run, n - run);
}

}  // namespace

std::size_t EscapedXMLTextSize(const std::string& text, TXMLTextForm form) {
  std::size_t size = 0;
  EscapedPieces(text, form, [&size](const char*, std::size_t n) { size += n; });
  return size;
}

char* WriteEscapedXMLText(char* out, const std::string& text, TXMLTextForm form) {
  EscapedPieces(text, form, [&out](const char* piece, std::size_t n) {
    if (n == 0) return;
    std::memcpy(out, piece, n);
    out += n;
  });
  return out;
}

std::string EscapeXMLText(const std::string& text, TXMLTextForm form) {
  std::string out(EscapedXMLTextSize(text, form), '\0');
  WriteEscapedXMLText(out.data(), text, form);
  return out;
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
  return WithLineBreaksAs(text, "\r\n");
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
