#include "foundation/Files/xmltoken.h"

#include <bit>
#include <climits>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "foundation/Files/RegularFile.h"
#include "foundation/Files/xmlblocks.h"
#include "foundation/guialg.h"

void TXMLInput::SkipLine(int maxChars) {
  bool reread;
  for (int i = 0; i < maxChars; ++i) {
    const int c = Read(reread);
    if (c == endOfFile || c == '\n') return;
  }
}

namespace {

// The bytes that may stand in a name (letters and digits), and those that
// may stand in a run of text (none of "<", ">", tab, line feed, carriage
// return).
struct TClasses {
  bool name[256];
  bool plain[256];
  constexpr TClasses() : name(), plain() {
    for (int c = 0; c < 256; ++c) {
      name[c] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
      plain[c] = c != '<' && c != '>' && c != '\t' && c != '\n' && c != '\r';
    }
  }
};
constexpr TClasses classes;

// The runs most of a file is made of, sixteen bytes at a time where the
// processor compares them so: each gives the end of its run from q on.
const char* EndOfName(const char* q, const char* end) {
#if defined(__SSE2__)
  while (end - q >= 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    const __m128i digit = _mm_sub_epi8(x, _mm_set1_epi8('0'));
    const __m128i letter = _mm_sub_epi8(_mm_or_si128(x, _mm_set1_epi8(0x20)), _mm_set1_epi8('a'));
    const __m128i isDigit = _mm_cmpeq_epi8(_mm_min_epu8(digit, _mm_set1_epi8(9)), digit);
    const __m128i isLetter = _mm_cmpeq_epi8(_mm_min_epu8(letter, _mm_set1_epi8(25)), letter);
    const unsigned other = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(isDigit, isLetter))) ^ 0xFFFFu;
    if (other != 0) return q + std::countr_zero(other);
    q += 16;
  }
#endif
  while (q != end && classes.name[static_cast<unsigned char>(*q)]) ++q;
  return q;
}

const char* EndOfPlain(const char* q, const char* end) {
#if defined(__SSE2__)
  while (end - q >= 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    const __m128i stop = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('<')), _mm_cmpeq_epi8(x, _mm_set1_epi8('>'))),
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('\t')), _mm_cmpeq_epi8(x, _mm_set1_epi8('\n'))),
                     _mm_cmpeq_epi8(x, _mm_set1_epi8('\r'))));
    const unsigned stops = static_cast<unsigned>(_mm_movemask_epi8(stop));
    if (stops != 0) return q + std::countr_zero(stops);
    q += 16;
  }
#endif
  while (q != end && classes.plain[static_cast<unsigned char>(*q)]) ++q;
  return q;
}

const char* EndOfSpaces(const char* q, const char* end) {
#if defined(__SSE2__)
  while (end - q >= 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    const unsigned other = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8(' ')))) ^ 0xFFFFu;
    if (other != 0) return q + std::countr_zero(other);
    q += 16;
  }
#endif
  while (q != end && *q == ' ') ++q;
  return q;
}

char AsAppended(int c) {
  if (c == '\t' || c == '\n' || c == '\r') return ' ';
  return static_cast<char>(c);
}

bool Blank(int c) { return c == ' ' || c == '\t' || c == '\n'; }

// Trim of the class library: drops leading and trailing characters up to 32.
std::string_view Trimmed(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
  return s.substr(b, e - b);
}

// A counter as a token holds it: counters saturate instead of overflowing
// on absurdly long files.
std::int32_t Saturated(std::int64_t n) { return n < INT32_MAX ? static_cast<std::int32_t>(n) : INT32_MAX; }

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

// The tokens of a list are made in blocks that the head holds, in the
// order of the list: the blocks of the files (xmlblocks.h), or smaller ones
// for a list read on demand, which holds few at a time. Their tokens hold
// nothing to let go of: the blocks are given back as they are.
struct TXMLToken::TBlocks {
  explicit TBlocks(std::size_t bytes = xmlBlockSize) : blockBytes(bytes), size(bytes / sizeof(TXMLToken)), used(size) {}
  TBlocks(const TBlocks&) = delete;
  TBlocks& operator=(const TBlocks&) = delete;
  ~TBlocks() {
    for (std::byte* block : blocks) {
      if (blockBytes == xmlBlockSize) {
        GiveXMLBlock(block);
      } else {
        delete[] block;
      }
    }
  }
  // A new token of the list.
  TXMLToken* NewToken();
  // Whether the token stands in a block after the first one.
  bool AfterFirstBlock(const TXMLToken* token) const {
    const auto* at = reinterpret_cast<const std::byte*>(token);
    const std::less<const std::byte*> before;  // an order of any two places
    for (std::size_t b = 1; b < blocks.size(); ++b)
      if (!before(at, blocks[b]) && before(at, blocks[b] + blockBytes)) return true;
    return false;
  }
  const std::size_t blockBytes;
  const std::size_t size;  // tokens a block holds
  std::deque<std::byte*> blocks;
  std::size_t used;
  // Where the list is read on demand, the reading that takes its first
  // block again once the grammar is done with it.
  TOnDemand* demand = nullptr;
};

// What a list read on demand (TXMLTokensOnDemand) goes on with.
struct TXMLToken::TOnDemand {
  TOnDemand(std::string_view bytes, TXMLToken& head, TXMLTokensOnDemand& scope)
      : input(bytes), head(head), scope(scope) {}
  // The first block when the grammar looks at none of its tokens any more;
  // null otherwise. The two newest blocks stay (the grammar looks back a
  // token or two), and so does every block from the one of the oldest token
  // kept (TXMLTokenKept): the head, in no block, keeps them all.
  std::byte* Reusable(TBlocks& blocks) {
    if (blocks.blocks.size() < 3) return nullptr;
    for (const TXMLToken* token : kept) {
      if (token == nullptr) continue;  // the list ended there: nothing to go back to
      if (!blocks.AfterFirstBlock(token)) return nullptr;
      break;
    }
    std::byte* block = blocks.blocks.front();
    blocks.blocks.pop_front();
    // The first tokens are gone: nothing steps from the head any more.
    head.next = nullptr;
    return block;
  }
  // Reads a block's worth of tokens after the last one read.
  void ReadMore();

  TXMLInput input;
  std::int32_t line = 3;
  std::int32_t column = 0;
  TXMLToken& head;
  TXMLTokensOnDemand& scope;
  TXMLToken* last = nullptr;  // the last token read
  std::string version;        // the text of the first Version element
  bool afterVersionBegin = false;
  bool ended = false;  // the end of the file, or a lexical error, was read
  bool lexicalError = false;
  bool otherVersion = false;  // a Version element of another text was read
  bool finished = false;      // read to its end after the grammar
  // The tokens kept for the grammar (TXMLTokenKept), the oldest first.
  std::vector<const TXMLToken*> kept;
};

TXMLToken* TXMLToken::TBlocks::NewToken() {
  if (used == size) {
    std::byte* block = demand != nullptr ? demand->Reusable(*this) : nullptr;
    if (block == nullptr) block = blockBytes == xmlBlockSize ? TakeXMLBlock() : new std::byte[blockBytes];
    blocks.push_back(block);
    used = 0;
  }
  return new (blocks.back() + used++ * sizeof(TXMLToken)) TXMLToken();
}

// What a head holds: its error text, the blocks of its list, the bytes of a
// file it read, the texts that are not their bytes as they stand (a line
// break or tab in them reads as a blank), and the reading of a list read on
// demand.
struct TXMLToken::THead {
  std::string errorText;
  std::unique_ptr<TBlocks> blocks;
  std::string bytes;
  std::deque<std::string> texts;
  std::unique_ptr<TOnDemand> demand;
};

namespace {

// Where a reading stands, held in hand by the runs below.
struct TScan {
  const char* p;
  const char* end;
  std::int64_t line;
  std::int64_t column;
};

// Passes over blanks and line breaks at once.
[[gnu::always_inline]] inline void SkipBlanksIn(TScan& s) {
  while (s.p != s.end) {
    const char b = *s.p;
    if (b == ' ' || b == '\t') {
      // An indentation, its spaces at once.
      const char* const from = s.p;
      for (;;) {
        s.p = EndOfSpaces(s.p, s.end);
        if (s.p == s.end || *s.p != '\t') break;
        ++s.p;
      }
      s.column += s.p - from;
    } else if (b == '\n' || (b == '\r' && s.end - s.p >= 2 && s.p[1] == '\n')) {
      s.p += b == '\n' ? 1 : 2;
      ++s.line;
      s.column = 0;
    } else {
      return;
    }
  }
}

}  // namespace

// Reads the tokens of an input: the characters as TXMLInput gives them
// (a carriage return before a line feed dropped, one character pushed back
// and not counted again), each counted into the running line and column,
// with the runs most of a file is made of (blanks, plain text, names)
// taken at once. A name and a text stand in the bytes where they can; a
// text that differs from its bytes is kept by keeper's list.
struct TXMLTokenReader {
  TXMLTokenReader(TXMLInput& input, std::int32_t& line, std::int32_t& column, TXMLToken& keeper)
      : input(input),
        p(input.bytes_.data() + input.pos_),
        end(input.bytes_.data() + input.bytes_.size()),
        pushed(input.pushed_),
        hasPushed(input.hasPushed_),
        runLine(line),
        runColumn(column),
        line(line),
        column(column),
        keeper(keeper) {}
  // Hands the position and the counters back.
  ~TXMLTokenReader() {
    input.pos_ = static_cast<std::size_t>(p - input.bytes_.data());
    input.pushed_ = pushed;
    input.hasPushed_ = hasPushed;
    runLine = Saturated(line);
    runColumn = Saturated(column);
  }
  TXMLTokenReader(const TXMLTokenReader&) = delete;
  TXMLTokenReader& operator=(const TXMLTokenReader&) = delete;

  // Reads the next token into token (a new one).
  void Read(TXMLToken& token);
  // Reads tokens into the blocks, linked after last (first gets the first
  // of them when last is null), up to the end of the file or the first
  // error, or up to the token after which goOn(token) answers false.
  template <class GoOn>
  void ReadTokens(TXMLToken::TBlocks& blocks, TXMLToken*& first, TXMLToken*& last, GoOn goOn);

 private:
  static bool NameByte(char b) { return classes.name[static_cast<unsigned char>(b)]; }
  static bool PlainByte(char b) { return classes.plain[static_cast<unsigned char>(b)]; }

  // The next character, counted, and where it stands (null for one pushed
  // back, and at the end); endOfFile at the end.
  int Next(const char*& at) {
    at = nullptr;
    if (hasPushed) {
      hasPushed = false;
      return pushed;
    }
    if (p == end) return TXMLInput::endOfFile;
    at = p;
    int c = static_cast<unsigned char>(*p++);
    if (c == '\r' && p != end && *p == '\n') {
      ++p;
      c = '\n';
    }
    if (c == '\n') {
      ++line;
      column = 0;
    } else {
      ++column;
    }
    return c;
  }
  // Passes over blanks and line breaks at once.
  void SkipBlanks() {
    TScan scan{p, end, line, column};
    SkipBlanksIn(scan);
    p = scan.p;
    line = scan.line;
    column = scan.column;
  }
  // The next character that is no blank.
  int NextNotBlank(const char*& at) {
    for (;;) {
      if (!hasPushed) SkipBlanks();
      const int c = Next(at);
      if (!Blank(c)) return c;
    }
  }
  // Steps over the bytes from the position while they are of the class
  // (none a line break), a column each.
  template <class InClass>
  void Run(InClass inClass) {
    if (hasPushed) return;
    const char* const from = p;
    while (p != end && inClass(*p)) ++p;
    column += p - from;
  }
  void Finish(TXMLToken& token, TXMLTokenKind kind) const {
    token.TokenKind = kind;
    token.line = Saturated(line);
    token.column = Saturated(column);
  }
  // The error token ends the list: its text goes to the head (keeper).
  void Fail(TXMLToken& token, int c) const {
    Finish(token, xmlTokenError);
    std::string& errorText = keeper.Head().errorText;
    errorText = "unexpected ";
    if (c == TXMLInput::endOfFile) {
      errorText += "end-of-file ";
    } else {
      errorText += '\'';
      errorText += static_cast<char>(c);
      errorText += '\'';
    }
    errorText += " found in line " + std::to_string(token.line) + ", column " + std::to_string(token.column) + ".";
  }
  // A text or name the bytes do not hold as it is: kept by the list.
  std::string_view Keep(std::string text) { return keeper.Head().texts.emplace_back(std::move(text)); }
  // The text that c, read at at, begins, up to the next "<", which is read
  // again as the next token's start.
  void ReadText(TXMLToken& token, int c, const char* at);
  void ReadAnyToken(TXMLToken& token);
  // The tokens most of a file is made of, on one line each: "<Name>",
  // "</Name>", "<Name />" and a text of plain bytes up to the next "<"
  // (which is counted and read again as the next token's start: pushed).
  // False with nothing read for any other, which ReadAnyToken reads.
  [[gnu::always_inline]] static bool TakeCommonTokenIn(TScan& s, bool& hasPushed, int& pushed, TXMLToken& token) {
    const char* q = s.p;
    if (hasPushed) {
      // The "<" that ended a text, counted then.
      if (pushed != '<') return false;
    } else {
      if (q == s.end) return false;
      if (*q != '<') {
        // A text: plain bytes up to the "<" after it.
        if (!PlainByte(*q)) return false;
        const char* const from = q;
        q = EndOfPlain(q, s.end);
        if (q == s.end || *q != '<') return false;
        ++q;
        s.column += q - s.p;
        s.p = q;
        Finish(token, xmlTokenAttr, s);
        token.word = Trimmed(std::string_view(from, static_cast<std::size_t>(q - 1 - from)));
        pushed = '<';
        hasPushed = true;
        return true;
      }
      ++q;
    }
    const bool endTag = q != s.end && *q == '/';
    if (endTag) ++q;
    const char* const from = q;
    q = EndOfName(q, s.end);
    const char* const nameEnd = q;
    if (nameEnd == from) return false;
    while (q != s.end && *q == ' ') ++q;
    if (q == s.end) return false;
    TXMLTokenKind kind = endTag ? xmlTokenEnd : xmlTokenBegin;
    if (*q == '/' && !endTag) {
      ++q;
      while (q != s.end && *q == ' ') ++q;
      if (q == s.end) return false;
      kind = xmlTokenEmpty;
    }
    if (*q != '>') return false;
    ++q;
    // Every byte taken is a column of its line.
    s.column += q - s.p;
    s.p = q;
    hasPushed = false;
    token.word = std::string_view(from, static_cast<std::size_t>(nameEnd - from));
    Finish(token, kind, s);
    return true;
  }
  static void Finish(TXMLToken& token, TXMLTokenKind kind, const TScan& s) {
    token.TokenKind = kind;
    token.line = Saturated(s.line);
    token.column = Saturated(s.column);
  }

  TXMLInput& input;
  const char* p;
  const char* const end;
  int pushed;
  bool hasPushed;
  std::int32_t& runLine;
  std::int32_t& runColumn;
  std::int64_t line;
  std::int64_t column;
  TXMLToken& keeper;
};

void TXMLTokenReader::ReadText(TXMLToken& token, int c, const char* at) {
  // Tabs and line breaks read as blanks, and the text is trimmed. Its first
  // run of plain characters is taken with the character that began it (a
  // text of that run alone, up to a "<", was taken by TakeCommonTokenIn).
  std::string text;
  if (c == '\r' || at == nullptr) {
    text += AsAppended(c);
  } else {
    const char* const from = at;
    Run(PlainByte);
    text.assign(from, p);
  }
  for (;;) {
    const char* const run = p;
    Run(PlainByte);
    text.append(run, p);
    c = Next(at);
    if (c == '<') break;
    if (c == '>' || c == TXMLInput::endOfFile) return Fail(token, c);
    text += AsAppended(c);
  }
  Finish(token, xmlTokenAttr);
  const std::string_view trimmed = Trimmed(text);
  token.word = trimmed.size() == text.size() ? Keep(std::move(text)) : Keep(std::string(trimmed));
  pushed = c;
  hasPushed = true;
}

void TXMLTokenReader::Read(TXMLToken& token) {
  TScan scan{p, end, line, column};
  if (!hasPushed) SkipBlanksIn(scan);
  const bool taken = TakeCommonTokenIn(scan, hasPushed, pushed, token);
  p = scan.p;
  line = scan.line;
  column = scan.column;
  if (!taken) ReadAnyToken(token);
}

template <class GoOn>
void TXMLTokenReader::ReadTokens(TXMLToken::TBlocks& blocks, TXMLToken*& first, TXMLToken*& last, GoOn goOn) {
  // The state of the reading stays in hand; ReadAnyToken takes it for the
  // tokens of other forms.
  TScan scan{p, end, line, column};
  for (;;) {
    TXMLToken* token = blocks.NewToken();
    if (!hasPushed) SkipBlanksIn(scan);
    if (!TakeCommonTokenIn(scan, hasPushed, pushed, *token)) {
      p = scan.p;
      line = scan.line;
      column = scan.column;
      ReadAnyToken(*token);
      scan = TScan{p, end, line, column};
    }
    if (last) {
      last->next = token;
    } else {
      first = token;
    }
    last = token;
    const TXMLTokenKind kind = token->TokenKind;
    if (kind == xmlTokenEOF || kind == xmlTokenError || !goOn(*token)) break;
  }
  p = scan.p;
  line = scan.line;
  column = scan.column;
}

namespace {
// Whether the token is a Version element's begin tag (the text after it is the version).
bool IsVersionBegin(TXMLTokenKind kind, std::string_view word) { return kind == xmlTokenBegin && word == "Version"; }
}  // namespace

void TXMLTokenReader::ReadAnyToken(TXMLToken& token) {
  // Between tokens: blanks are passed over.
  const char* at = nullptr;
  int c = NextNotBlank(at);
  if (c == TXMLInput::endOfFile) return Finish(token, xmlTokenEOF);
  if (c == '>') return Fail(token, c);
  if (c != '<') return ReadText(token, c, at);
  c = NextNotBlank(at);
  const bool endTag = c == '/';
  if (endTag) c = NextNotBlank(at);
  if (c < 0 || !classes.name[c]) return Fail(token, c);
  // The name, from the letter just read.
  if (at != nullptr) {
    const char* const from = at;
    Run(NameByte);
    token.word = std::string_view(from, static_cast<std::size_t>(p - from));
  } else {
    std::string name(1, static_cast<char>(c));
    const char* const from = p;
    Run(NameByte);
    name.append(from, p);
    token.word = Keep(std::move(name));
  }
  c = Next(at);
  if (Blank(c)) c = NextNotBlank(at);
  if (c == '>') return Finish(token, endTag ? xmlTokenEnd : xmlTokenBegin);
  if (endTag || c != '/') return Fail(token, c);
  // An empty-element tag.
  c = NextNotBlank(at);
  if (c == '>') return Finish(token, xmlTokenEmpty);
  Fail(token, c);
}

TXMLToken::TXMLToken() = default;

TXMLToken::THead& TXMLToken::Head() {
  if (!head) head = std::make_unique<THead>();
  return *head;
}

TXMLToken::TXMLToken(const std::string& fileName, std::string& version, std::uint64_t maxBytes) {
  Head().errorText = "Unknown Error";
  std::string bytes;
  std::string openError;
  if (!ReadWholeFile(fileName, maxBytes, bytes, openError)) {
    TokenKind = xmlTokenError;
    head->errorText = openError;
    return;
  }
  // The tokens stand in the bytes, which the head keeps.
  head->bytes = std::move(bytes);
  TXMLInput input{std::string_view(head->bytes)};
  ReadList(input, version);
}

TXMLToken::TXMLToken(TXMLInput& input, std::string& version) {
  Head().errorText = "Unknown Error";
  ReadList(input, version);
}

namespace {
// The lists read on demand on this thread.
thread_local TXMLTokensOnDemand* onDemand = nullptr;
}  // namespace

thread_local TXMLToken::TOnDemand* TXMLToken::reading = nullptr;

TXMLToken::TXMLToken(std::string_view bytes, std::string& version) {
  Head().errorText = "Unknown Error";
  if (onDemand != nullptr) {
    ReadListOnDemand(bytes, version);
    return;
  }
  TXMLInput input{bytes};
  ReadList(input, version);
}

void TXMLToken::ReadList(TXMLInput& input, std::string& version) {
  input.SkipLine(98);
  input.SkipLine(98);
  std::int32_t runLine = 3, runColumn = 0;
  THead& list = Head();
  if (!list.blocks) list.blocks = std::make_unique<TBlocks>();
  TXMLToken* first = nullptr;
  TXMLToken* last = nullptr;
  bool afterVersionBegin = false;
  TXMLTokenReader(input, runLine, runColumn, *this).ReadTokens(*list.blocks, first, last, [&](const TXMLToken& token) {
    if (afterVersionBegin && token.TokenKind == xmlTokenAttr) version.assign(token.word);
    afterVersionBegin = IsVersionBegin(token.TokenKind, token.word);
    return true;
  });
  next = first;
  // An error token's text is the head's already.
  if (last->TokenKind == xmlTokenError) {
    TokenKind = xmlTokenError;
    DeleteList();
  }
}

void TXMLToken::ReadListOnDemand(std::string_view bytes, std::string& version) {
  THead& list = Head();
  // A few blocks of a hundred and seventy tokens each are read into in turn.
  list.blocks = std::make_unique<TBlocks>(8 * 1024);
  auto demand = std::make_unique<TOnDemand>(bytes, *this, *onDemand);
  demand->input.SkipLine(98);
  demand->input.SkipLine(98);
  TXMLToken* first = nullptr;
  bool afterVersionBegin = false;
  TXMLTokenReader(demand->input, demand->line, demand->column, *this)
      .ReadTokens(*list.blocks, first, demand->last, [&](const TXMLToken& token) {
        if (afterVersionBegin && token.TokenKind == xmlTokenAttr) {
          version.assign(token.word);
          demand->version = version;
          return false;
        }
        afterVersionBegin = IsVersionBegin(token.TokenKind, token.word);
        return true;
      });
  next = first;
  switch (demand->last->TokenKind) {
    case xmlTokenError:
      // As the list read at once: its text is the head's already.
      TokenKind = xmlTokenError;
      DeleteList();
      return;
    case xmlTokenEOF: return;  // read whole: nothing is left to read on demand
    default: break;
  }
  list.blocks->demand = demand.get();
  list.demand = std::move(demand);
}

void TXMLToken::TOnDemand::ReadMore() {
  TXMLToken* first = nullptr;
  std::size_t left = head.head->blocks->size;
  TXMLTokenReader(input, line, column, head).ReadTokens(*head.head->blocks, first, last, [&](const TXMLToken& token) {
    if (afterVersionBegin && token.TokenKind == xmlTokenAttr && token.word != version) otherVersion = true;
    afterVersionBegin = IsVersionBegin(token.TokenKind, token.word);
    return --left > 0;
  });
  switch (last->TokenKind) {
    case xmlTokenError:
      // The grammar reads the end of the file there; the list fails when it
      // is finished (TXMLTokenReading::Finish).
      lexicalError = true;
      last->TokenKind = xmlTokenEOF;
      ended = true;
      break;
    case xmlTokenEOF: ended = true; break;
    default: break;
  }
}

TXMLToken* TXMLToken::ReadOn() {
  TOnDemand* demand = reading;
  if (demand == nullptr || demand->ended || demand->last != this) return nullptr;
  demand->ReadMore();
  return next;
}

TXMLTokensOnDemand::TXMLTokensOnDemand() : previous(onDemand) { onDemand = this; }

TXMLTokensOnDemand::~TXMLTokensOnDemand() { onDemand = previous; }

TXMLTokenReading::TXMLTokenReading(TXMLToken& head) : head(head), previous(TXMLToken::reading) {
  TXMLToken::reading = head.head != nullptr ? head.head->demand.get() : nullptr;
}

TXMLTokenReading::~TXMLTokenReading() { TXMLToken::reading = previous; }

bool TXMLTokenReading::Finish(std::string& error) {
  TXMLToken::TOnDemand* demand = head.head != nullptr ? head.head->demand.get() : nullptr;
  if (demand == nullptr || demand->finished) return true;
  while (!demand->ended) demand->ReadMore();
  demand->finished = true;
  if (demand->lexicalError || demand->otherVersion) demand->scope.sure = false;
  if (!demand->lexicalError) return true;
  // As the list read at once would have been.
  head.TokenKind = xmlTokenError;
  head.next = nullptr;
  error = head.head->errorText;
  return false;
}

TXMLTokenKept::TXMLTokenKept(const TXMLToken* token) : demand(TXMLToken::reading) {
  if (demand != nullptr) demand->kept.push_back(token);
}

TXMLTokenKept::~TXMLTokenKept() {
  if (demand != nullptr) demand->kept.pop_back();
}

TXMLToken::TXMLToken(TXMLInput& input, std::int32_t& runLine, std::int32_t& runColumn) {
  TXMLTokenReader(input, runLine, runColumn, *this).Read(*this);
}

void TXMLToken::DeleteList() {
  // The tokens of the blocks go with them (none deletes the ones after it).
  if (head != nullptr) {
    head->blocks.reset();
    head->bytes.clear();
    head->texts.clear();
  }
  next = nullptr;
}

TXMLToken::~TXMLToken() {
  // A list read on demand that the grammar did not read to its end does not
  // tell what the whole list reads as.
  if (head != nullptr && head->demand != nullptr && !head->demand->finished) head->demand->scope.sure = false;
}

std::string TXMLToken::GetText() const {
  GUI_ASSERT(TokenKind == xmlTokenAttr);
  return std::string(Text());
}

std::string TXMLToken::GetName() const {
  GUI_ASSERT(TokenKind == xmlTokenBegin || TokenKind == xmlTokenEnd || TokenKind == xmlTokenEmpty);
  return std::string(Name());
}

std::string TXMLToken::GetErrorText() const {
  GUI_ASSERT(TokenKind == xmlTokenError);
  return head ? head->errorText : std::string();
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
