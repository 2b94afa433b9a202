#include "foundation/Files/xmltoken.h"

#include <climits>
#include <cstring>
#include <memory>
#include <vector>

#include "foundation/Files/RegularFile.h"
#include "foundation/guialg.h"

void TXMLInput::SkipLine(int maxChars) {
  bool reread;
  for (int i = 0; i < maxChars; ++i) {
    const int c = Read(reread);
    if (c == endOfFile || c == '\n') return;
  }
}

namespace {

enum class CharClass : unsigned char { letterOrDigit, other, slash, blank, open, close, endOfFile };

// The class of every byte; a byte that may stand in a run of text (none of
// "<", ">", tab, line feed, carriage return) is marked plain.
struct TClasses {
  CharClass of[256];
  bool plain[256];
  constexpr TClasses() : of(), plain() {
    for (int c = 0; c < 256; ++c) {
      CharClass k = CharClass::other;
      if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) k = CharClass::letterOrDigit;
      if (c == ' ' || c == '\t' || c == '\n') k = CharClass::blank;
      if (c == '/') k = CharClass::slash;
      if (c == '<') k = CharClass::open;
      if (c == '>') k = CharClass::close;
      of[c] = k;
      plain[c] = c != '<' && c != '>' && c != '\t' && c != '\n' && c != '\r';
    }
  }
};
constexpr TClasses classes;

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
void Trim(std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
  s.resize(e);
  s.erase(0, b);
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

// The tokens of a list are made in blocks that the head holds.
struct TXMLToken::TBlocks {
  static constexpr std::size_t size = 256;
  std::vector<std::unique_ptr<TXMLToken[]>> blocks;
  std::size_t used = size;
};

// Reads the tokens of an input: the characters as TXMLInput gives them
// (a carriage return before a line feed dropped, one character pushed back
// and not counted again), each counted into the running line and column,
// with the runs most of a file is made of (blanks, plain text, names)
// taken at once.
struct TXMLTokenReader {
  TXMLTokenReader(TXMLInput& input, std::int32_t& line, std::int32_t& column)
      : input(input),
        bytes(reinterpret_cast<const unsigned char*>(input.bytes_.data())),
        size(input.bytes_.size()),
        pos(input.pos_),
        pushed(input.pushed_),
        hasPushed(input.hasPushed_),
        runLine(line),
        runColumn(column),
        line(line),
        column(column) {}
  // Hands the position and the counters back.
  ~TXMLTokenReader() {
    input.pos_ = pos;
    input.pushed_ = pushed;
    input.hasPushed_ = hasPushed;
    runLine = line;
    runColumn = column;
  }
  TXMLTokenReader(const TXMLTokenReader&) = delete;
  TXMLTokenReader& operator=(const TXMLTokenReader&) = delete;

  // Reads the next token into token (a new one).
  void Read(TXMLToken& token);

 private:
  static bool Blank(int c) { return c == ' ' || c == '\t' || c == '\n'; }
  static bool LetterOrDigit(int c) { return c >= 0 && classes.of[c] == CharClass::letterOrDigit; }

  // The next character, counted; endOfFile at the end.
  int Next() {
    if (hasPushed) {
      hasPushed = false;
      lastAt = std::string_view::npos;
      return pushed;
    }
    if (pos >= size) return TXMLInput::endOfFile;
    lastAt = pos;
    int c = bytes[pos++];
    if (c == '\r' && pos < size && bytes[pos] == '\n') {
      ++pos;
      c = '\n';
    }
    Count(c, line, column);
    return c;
  }
  // The next character that is no blank; blanks and line breaks are
  // passed over at once.
  int NextNotBlank() {
    for (;;) {
      while (!hasPushed && pos < size) {
        const unsigned char b = bytes[pos];
        if (b == ' ' || b == '\t') {
          // An indentation, eight blanks at a time.
          const std::size_t from = pos;
          std::uint64_t eight = 0;
          while (pos + 8 <= size && (std::memcpy(&eight, bytes + pos, 8), eight == 0x2020202020202020u)) pos += 8;
          while (pos < size && (bytes[pos] == ' ' || bytes[pos] == '\t')) ++pos;
          const std::int64_t moved = static_cast<std::int64_t>(column) + static_cast<std::int64_t>(pos - from);
          column = moved < INT32_MAX ? static_cast<std::int32_t>(moved) : INT32_MAX;
        } else if (b == '\n' || (b == '\r' && pos + 1 < size && bytes[pos + 1] == '\n')) {
          pos += b == '\n' ? 1 : 2;
          Count('\n', line, column);
        } else {
          break;
        }
      }
      const int c = Next();
      if (!Blank(c)) return c;
    }
  }
  // Steps over the characters from the position while they are of the class
  // (none a line break), a column each; the bytes stepped over.
  template <class InClass>
  std::string_view Run(InClass inClass) {
    const std::size_t from = pos;
    if (hasPushed) return {};
    while (pos < size && inClass(bytes[pos])) ++pos;
    const std::int64_t moved = static_cast<std::int64_t>(column) + static_cast<std::int64_t>(pos - from);
    column = moved < INT32_MAX ? static_cast<std::int32_t>(moved) : INT32_MAX;
    return {reinterpret_cast<const char*>(bytes) + from, pos - from};
  }
  void Finish(TXMLToken& token, TXMLTokenKind kind) const {
    token.TokenKind = kind;
    token.line = line;
    token.column = column;
  }
  void Fail(TXMLToken& token, int c) const {
    Finish(token, xmlTokenError);
    token.errorText = "unexpected ";
    if (c == TXMLInput::endOfFile) {
      token.errorText += "end-of-file ";
    } else {
      token.errorText += '\'';
      token.errorText += static_cast<char>(c);
      token.errorText += '\'';
    }
    token.errorText += " found in line " + std::to_string(token.line) + ", column " + std::to_string(token.column) + ".";
  }

  TXMLInput& input;
  const unsigned char* bytes;
  std::size_t size;
  std::size_t pos;
  int pushed;
  bool hasPushed;
  std::int32_t& runLine;
  std::int32_t& runColumn;
  std::int32_t line;
  std::int32_t column;
  // Where the character Next gave last stood; npos for one pushed back.
  std::size_t lastAt = std::string_view::npos;
};

void TXMLTokenReader::Read(TXMLToken& token) {
  // Between tokens: blanks are passed over.
  int c = NextNotBlank();
  if (c == TXMLInput::endOfFile) return Finish(token, xmlTokenEOF);
  if (c == '>') return Fail(token, c);
  if (c != '<') {
    // A text up to the next "<", which is read again as the next token's
    // start; tabs and line breaks read as blanks, and the text is trimmed.
    // Its first run of plain characters is taken with the character that
    // began it.
    if (c == '\r' || lastAt == std::string_view::npos) {
      token.text += AsAppended(c);
    } else {
      const std::size_t from = lastAt;
      Run([](unsigned char b) { return classes.plain[b]; });
      token.text.assign(reinterpret_cast<const char*>(bytes) + from, pos - from);
    }
    for (;;) {
      const std::string_view plain = Run([](unsigned char b) { return classes.plain[b]; });
      token.text.append(plain.data(), plain.size());
      c = Next();
      if (c == '<') break;
      if (c == '>' || c == TXMLInput::endOfFile) return Fail(token, c);
      token.text += AsAppended(c);
    }
    Finish(token, xmlTokenAttr);
    Trim(token.text);
    pushed = c;
    hasPushed = true;
    return;
  }
  c = NextNotBlank();
  const bool end = c == '/';
  if (end) c = NextNotBlank();
  if (!LetterOrDigit(c)) return Fail(token, c);
  // The name, from the letter just read.
  const std::size_t from = lastAt;
  const std::string_view rest = Run([](unsigned char b) { return classes.of[b] == CharClass::letterOrDigit; });
  if (from != std::string_view::npos) {
    token.name.assign(reinterpret_cast<const char*>(bytes) + from, pos - from);
  } else {
    token.name += static_cast<char>(c);
    token.name.append(rest.data(), rest.size());
  }
  c = Next();
  if (Blank(c)) c = NextNotBlank();
  if (c == '>') return Finish(token, end ? xmlTokenEnd : xmlTokenBegin);
  if (end || c != '/') return Fail(token, c);
  // An empty-element tag.
  c = NextNotBlank();
  if (c == '>') return Finish(token, xmlTokenEmpty);
  Fail(token, c);
}

TXMLToken::TXMLToken() : inBlock(true) {}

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
  blocks = std::make_unique<TBlocks>();
  TXMLToken* first = nullptr;
  TXMLToken* last = nullptr;
  bool afterVersionBegin = false;
  {
    TXMLTokenReader reader(input, runLine, runColumn);
    for (;;) {
      if (blocks->used == TBlocks::size) {
        blocks->blocks.emplace_back(new TXMLToken[TBlocks::size]);
        blocks->used = 0;
      }
      TXMLToken* token = &blocks->blocks.back()[blocks->used++];
      reader.Read(*token);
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
  }
  next = first;
  if (last->TokenKind == xmlTokenError) {
    TokenKind = xmlTokenError;
    errorText = last->errorText;
    DeleteList();
  }
}

TXMLToken::TXMLToken(TXMLInput& input, std::int32_t& runLine, std::int32_t& runColumn) {
  TXMLTokenReader(input, runLine, runColumn).Read(*this);
}

void TXMLToken::DeleteList() {
  if (blocks != nullptr) {
    // The tokens of the blocks go with them (none deletes the ones after it).
    blocks.reset();
    next = nullptr;
  }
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

TXMLToken::~TXMLToken() {
  if (!inBlock) DeleteList();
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
