#include "foundation/Files/xmltoken.h"

#include <climits>
#include <memory>

#include "foundation/Files/RegularFile.h"
#include "foundation/guialg.h"

int TXMLInput::Read(bool& reread) {
  if (hasPushed_) {
    hasPushed_ = false;
    reread = true;
    return pushed_;
  }
  reread = false;
  if (pos_ >= bytes_.size()) return endOfFile;
  const unsigned char c = static_cast<unsigned char>(bytes_[pos_++]);
  if (c == '\r' && pos_ < bytes_.size() && bytes_[pos_] == '\n') {
    ++pos_;
    return '\n';
  }
  return c;
}

void TXMLInput::PushBack(int ch) {
  pushed_ = ch;
  hasPushed_ = true;
}

void TXMLInput::SkipLine(int maxChars) {
  bool reread;
  for (int i = 0; i < maxChars; ++i) {
    const int c = Read(reread);
    if (c == endOfFile || c == '\n') return;
  }
}

namespace {

enum class CharClass { letterOrDigit, other, slash, blank, open, close, endOfFile };

CharClass ClassOf(int c) {
  if (c == TXMLInput::endOfFile) return CharClass::endOfFile;
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return CharClass::letterOrDigit;
  switch (c) {
    case ' ':
    case '\t':
    case '\n': return CharClass::blank;
    case '/': return CharClass::slash;
    case '<': return CharClass::open;
    case '>': return CharClass::close;
    default: return CharClass::other;
  }
}

char AsAppended(int c) {
  if (c == '\t' || c == '\n' || c == '\r') return ' ';
  return static_cast<char>(c);
}

// Counters saturate instead of overflowing on absurdly long files.
void Count(int c, std::int32_t& line, std::int32_t& column) {
  if (c == '\n') {
    if (line < INT32_MAX) ++line;
    column = 0;
  } else if (column < INT32_MAX) {
    ++column;
  }
}

// Trim of the class library: drops leading and trailing characters up to 32.
std::string Trimmed(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
  return s.substr(b, e - b);
}

// The whole file; false with the error text of the list head. A path that
// is no regular file (a folder, a device, a pipe) or a file larger than
// maxBytes is refused before a byte of it is read, with what it is.
bool ReadWholeFile(const std::string& fileName, std::uint64_t maxBytes, std::string& bytes, std::string& errorText) {
  TRegularFile file;
  if (!file.Open(fileName) || !file.ReadRest(bytes, maxBytes)) {
    errorText = file.Refusal().empty() ? "cannot open file." : "cannot open file: " + file.Refusal();
    return false;
  }
  return true;
}

}  // namespace

TXMLToken::TXMLToken(const std::string& fileName, std::string& version, std::uint64_t maxBytes)
    : errorText("Unknown Error") {
  std::string bytes;
  std::string openError;
  if (!ReadWholeFile(fileName, maxBytes, bytes, openError)) {
    TokenKind = xmlTokenError;
    errorText = openError;
    return;
  }
  TXMLInput input(std::move(bytes));
  ReadList(input, version);
}

TXMLToken::TXMLToken(TXMLInput& input, std::string& version) : errorText("Unknown Error") { ReadList(input, version); }

void TXMLToken::ReadList(TXMLInput& input, std::string& version) {
  input.SkipLine(98);
  input.SkipLine(98);
  std::int32_t runLine = 3, runColumn = 0;
  TXMLToken* first = nullptr;
  TXMLToken* last = nullptr;
  bool afterVersionBegin = false;
  for (;;) {
    TXMLToken* token = new TXMLToken(input, runLine, runColumn);
    if (last) {
      last->next = token;
    } else {
      first = token;
    }
    last = token;
    if (afterVersionBegin && token->TokenKind == xmlTokenAttr) version = token->text;
    afterVersionBegin = token->TokenKind == xmlTokenBegin && token->name == "Version";
    if (token->TokenKind == xmlTokenEOF || token->TokenKind == xmlTokenError) break;
  }
  if (last->TokenKind == xmlTokenError) {
    TokenKind = xmlTokenError;
    errorText = last->errorText;
    delete first;
  } else {
    next = first;
  }
}

TXMLToken::TXMLToken(TXMLInput& input, std::int32_t& runLine, std::int32_t& runColumn) {
  int state = 0;
  auto finish = [&](TXMLTokenKind kind) {
    TokenKind = kind;
    line = runLine;
    column = runColumn;
  };
  auto fail = [&](int c) {
    finish(xmlTokenError);
    errorText = "unexpected ";
    if (c == TXMLInput::endOfFile) {
      errorText += "end-of-file ";
    } else {
      errorText += '\'';
      errorText += static_cast<char>(c);
      errorText += '\'';
    }
    errorText += " found in line " + std::to_string(line) + ", column " + std::to_string(column) + ".";
  };
  for (;;) {
    bool reread;
    const int c = input.Read(reread);
    if (!reread && c != TXMLInput::endOfFile) Count(c, runLine, runColumn);
    const CharClass k = ClassOf(c);
    switch (state) {
      case 0:  // between tokens
        switch (k) {
          case CharClass::letterOrDigit:
          case CharClass::other:
          case CharClass::slash: text += AsAppended(c); state = 1; break;
          case CharClass::blank: break;
          case CharClass::open: state = 2; break;
          case CharClass::close: fail(c); return;
          case CharClass::endOfFile: finish(xmlTokenEOF); return;
        }
        break;
      case 1:  // in text
        switch (k) {
          case CharClass::open:
            finish(xmlTokenAttr);
            text = Trimmed(text);
            input.PushBack(c);
            return;
          case CharClass::close:
          case CharClass::endOfFile: fail(c); return;
          default: text += AsAppended(c);
        }
        break;
      case 2:  // after "<"
        switch (k) {
          case CharClass::letterOrDigit: name += static_cast<char>(c); state = 3; break;
          case CharClass::slash: state = 6; break;
          case CharClass::blank: break;
          default: fail(c); return;
        }
        break;
      case 3:  // in the name of a begin tag
        switch (k) {
          case CharClass::letterOrDigit: name += static_cast<char>(c); break;
          case CharClass::slash: state = 5; break;
          case CharClass::blank: state = 4; break;
          case CharClass::close: finish(xmlTokenBegin); return;
          default: fail(c); return;
        }
        break;
      case 4:  // after the name of a begin tag
        switch (k) {
          case CharClass::slash: state = 5; break;
          case CharClass::blank: break;
          case CharClass::close: finish(xmlTokenBegin); return;
          default: fail(c); return;
        }
        break;
      case 5:  // after the "/" of an empty-element tag
        switch (k) {
          case CharClass::blank: break;
          case CharClass::close: finish(xmlTokenEmpty); return;
          default: fail(c); return;
        }
        break;
      case 6:  // after "</"
        switch (k) {
          case CharClass::letterOrDigit: name += static_cast<char>(c); state = 7; break;
          case CharClass::blank: break;
          default: fail(c); return;
        }
        break;
      case 7:  // in the name of an end tag
        switch (k) {
          case CharClass::letterOrDigit: name += static_cast<char>(c); break;
          case CharClass::blank: state = 8; break;
          case CharClass::close: finish(xmlTokenEnd); return;
          default: fail(c); return;
        }
        break;
      default:  // 8: after the name of an end tag
        switch (k) {
          case CharClass::blank: break;
          case CharClass::close: finish(xmlTokenEnd); return;
          default: fail(c); return;
        }
        break;
    }
  }
}

TXMLToken::~TXMLToken() {
  // A loop instead of a recursion per token, so lists of any length can go.
  TXMLToken* t = next;
  next = nullptr;
  while (t) {
    TXMLToken* following = t->next;
    t->next = nullptr;
    delete t;
    t = following;
  }
}

std::string TXMLToken::GetText() const {
  GUI_ASSERT(TokenKind == xmlTokenAttr);
  return text;
}

std::string TXMLToken::GetName() const {
  GUI_ASSERT(TokenKind == xmlTokenBegin || TokenKind == xmlTokenEnd || TokenKind == xmlTokenEmpty);
  return name;
}

std::string TXMLToken::GetErrorText() const {
  GUI_ASSERT(TokenKind == xmlTokenError);
  return errorText;
}

std::string XMLPlaceText(std::int32_t line, std::int32_t column) {
  return " At line " + std::to_string(line) + ", column " + std::to_string(static_cast<long long>(column) + 1) + ".";
}

std::string VersionPlaceText(const TXMLToken& head) {
  for (const TXMLToken* token = head.next; token != nullptr; token = token->next) {
    if (token->GetTokenKind() == xmlTokenBegin && token->GetName() == "Version")
      return XMLPlaceText(token->GetLine(), token->GetColumn());
  }
  return std::string();
}
