// The tokens of the program's XML dialect: a file is read into a singly linked
// list of begin, end and empty-element tags and the texts between them. The
// names and most texts of a list's tokens stand in the bytes read: a list
// read from an input lives no longer than the input's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

enum TXMLTokenKind : std::uint8_t {
  xmlTokenAttr = 0,     // text between tags
  xmlTokenBegin = 1,    // <Name>
  xmlTokenEnd = 2,      // </Name>
  xmlTokenEmpty = 3,    // <Name/> or <Name />
  xmlTokenEOF = 4,      // end of the file
  xmlTokenError = 5,    // lexical error, the error text says what and where
  xmlTokenUnknown = 6,  // head of a token list before anything was read
};

// The characters of a file as the tokenizer sees them: a carriage return
// directly before a line feed is dropped, and one character can be pushed back.
class TXMLInput {
 public:
  // Reads a copy of the bytes.
  explicit TXMLInput(std::string bytes) : owned_(std::move(bytes)), bytes_(owned_) {}
  // Reads the bytes themselves, which the caller keeps unchanged meanwhile.
  explicit TXMLInput(std::string_view bytes) : bytes_(bytes) {}
  TXMLInput(const TXMLInput&) = delete;
  TXMLInput& operator=(const TXMLInput&) = delete;

  static constexpr int endOfFile = -1;
  // The next character (0..255) or endOfFile; reread tells whether it is a
  // pushed-back character that was counted already.
  int Read(bool& reread) {
    if (hasPushed_) {
      hasPushed_ = false;
      reread = true;
      return pushed_;
    }
    reread = false;
    if (pos_ >= bytes_.size()) return endOfFile;
    const auto c = static_cast<unsigned char>(bytes_[pos_++]);
    if (c == '\r' && pos_ < bytes_.size() && bytes_[pos_] == '\n') {
      ++pos_;
      return '\n';
    }
    return c;
  }
  // Skips one header line: up to and including the next line feed, at most maxChars characters.
  void SkipLine(int maxChars);

 private:
  friend struct TXMLTokenReader;
  std::string owned_;
  std::string_view bytes_;
  std::size_t pos_ = 0;
  int pushed_ = endOfFile;
  bool hasPushed_ = false;
};

class TXMLToken {
 public:
  // Reads a whole file into a list; the constructed token is the list head.
  // version keeps its value unless the file holds a Version element. A file
  // larger than maxBytes (the bound of its kind, FileSizeBounds.h) is refused
  // before it is read, with its size and the bound in the error text.
  TXMLToken(const std::string& fileName, std::string& version, std::uint64_t maxBytes);
  // The same for a file already in memory (its header lines included).
  TXMLToken(TXMLInput& input, std::string& version);
  // The same for the bytes themselves, which the caller keeps unchanged
  // while the list lives: its tokens stand in them. While a
  // TXMLTokensOnDemand stands on the thread, the list is read on demand.
  TXMLToken(std::string_view bytes, std::string& version);
  // Reads one token at the current position of input; line and column are the
  // running counters of the reader.
  TXMLToken(TXMLInput& input, std::int32_t& line, std::int32_t& column);
  // Deletes every token that follows too.
  ~TXMLToken();
  TXMLToken(const TXMLToken&) = delete;
  TXMLToken& operator=(const TXMLToken&) = delete;

  TXMLTokenKind GetTokenKind() const { return TokenKind; }
  std::string GetText() const;
  std::string GetName() const;
  std::string GetErrorText() const;
  // The text of a text token, the name of a tag (empty for other tokens),
  // for the grammar objects, which know the kind they ask.
  std::string_view Text() const { return TokenKind == xmlTokenAttr ? word : std::string_view(); }
  std::string_view Name() const {
    return TokenKind == xmlTokenBegin || TokenKind == xmlTokenEnd || TokenKind == xmlTokenEmpty ? word
                                                                                                : std::string_view();
  }
  std::int32_t GetLine() const { return line; }
  std::int32_t GetColumn() const { return column; }

  // The following token of the list; the grammar objects step along it.
  TXMLToken* next = nullptr;
  // The following token, read first where the list is read on demand and
  // this is the last token read so far (TXMLTokenReading).
  TXMLToken* Next() { return next != nullptr ? next : ReadOn(); }

 private:
  struct TBlocks;
  struct THead;
  struct TOnDemand;
  friend struct TXMLTokenReader;
  friend class TXMLTokenReading;
  friend class TXMLTokenKept;
  // A token of a block, which the block's head lets go of.
  TXMLToken();
  void ReadList(TXMLInput& input, std::string& version);
  // ReadList up to the first text of a Version element; the rest is read
  // on demand.
  void ReadListOnDemand(std::string_view bytes, std::string& version);
  // Reads the next tokens of a list read on demand after this, its last
  // token read; the first of them, or null at the end.
  TXMLToken* ReadOn();
  // The list read on demand that the grammar reads on this thread.
  static thread_local TOnDemand* reading;
  // Lets go of the list's tokens.
  void DeleteList();
  // What a head (or a token read alone) holds, made when first needed.
  THead& Head();

  TXMLTokenKind TokenKind = xmlTokenUnknown;
  std::int32_t line = 0;
  std::int32_t column = 0;
  // A tag's name or a text: in the bytes read, or in the texts the list
  // keeps (THead).
  std::string_view word;
  // The error text of a head or a token read alone; the tokens of the list
  // a head read, made in blocks, with the bytes of a file the head read and
  // the texts that differ from their bytes. Tokens of a block have none.
  std::unique_ptr<THead> head;
};

// The place a file reader adds to its message: " At line L, column C." with
// the column counted from 1.
std::string XMLPlaceText(std::int32_t line, std::int32_t column);
// That place of the list's first Version element; empty without one.
std::string VersionPlaceText(const TXMLToken& head);

// While it stands on a thread, the token lists it reads from bytes in memory
// (the reading back of what a writer writes) are read on demand: the tokens
// up to the first text of a Version element at once, the others as the
// grammar steps on to them (TDTDItem::ReadTree), in memory that the tokens
// the grammar has passed leave to those after them, so that the tokens of a
// file never stand in memory all at once. Such a list reads as the list of
// the whole file would read when it holds no lexical error and names no
// other version after that first text: Sure tells whether every list read
// meanwhile was read to its end by the grammar so. A reader whose read is
// not sure reads the bytes again without it.
class TXMLTokensOnDemand {
 public:
  TXMLTokensOnDemand();
  ~TXMLTokensOnDemand();
  TXMLTokensOnDemand(const TXMLTokensOnDemand&) = delete;
  TXMLTokensOnDemand& operator=(const TXMLTokensOnDemand&) = delete;

  bool Sure() const { return sure; }

 private:
  friend class TXMLToken;
  friend class TXMLTokenReading;
  TXMLTokensOnDemand* previous;
  bool sure = true;
};

// The grammar's reading of the list of head (TDTDItem::ReadTree) while it
// stands: a list read on demand is read further as the grammar steps past
// its last token read, and Finish reads the rest of it.
class TXMLTokenReading {
 public:
  explicit TXMLTokenReading(TXMLToken& head);
  ~TXMLTokenReading();
  TXMLTokenReading(const TXMLTokenReading&) = delete;
  TXMLTokenReading& operator=(const TXMLTokenReading&) = delete;

  // Reads the rest of a list read on demand, after the grammar: false with
  // the tokenizer's words in error where the list holds a lexical error (the
  // list read at once would have failed so), which makes the head an error.
  bool Finish(std::string& error);

 private:
  TXMLToken& head;
  TXMLToken::TOnDemand* previous;
};

// A token the grammar may go back to (a way it tries and may undo): while
// it stands, the tokens of a list read on demand from it on stay in memory.
// Tokens kept so are let go of in the reverse order.
class TXMLTokenKept {
 public:
  explicit TXMLTokenKept(const TXMLToken* token);
  ~TXMLTokenKept();
  TXMLTokenKept(const TXMLTokenKept&) = delete;
  TXMLTokenKept& operator=(const TXMLTokenKept&) = delete;

 private:
  TXMLToken::TOnDemand* demand;
};
