// Small steps the readers of factory and table files share: validating a
// file with the grammar of its version, reading the texts and optional flags
// of the tree, the elements the grammar guarantees, and the place of an
// element as their messages give it.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Files/xmlitem.h"
#include "foundation/Files/xmltoken.h"

class TDTDCompound;

namespace sntxml {

// A text element's text; an element of the other class (which a validated
// tree never holds there) reads as the empty text.
inline const std::string& TextOf(TXMLItem* item) {
  static const std::string none;
  return item != nullptr && item->GetKind() == TXMLItem::stringElement ? static_cast<TXMLStringElement*>(item)->Text()
                                                                        : none;
}

inline bool Named(TXMLItem* item, const char* name) {
  if (item == nullptr) return false;
  const std::string& element = item->GetElement();
  return !element.empty() && element[0] == name[0] && element == name;
}

// Steps over an optional element: true when item is named so (and moves on).
inline bool Skip(TXMLItem*& item, const char* name) {
  if (!Named(item, name)) return false;
  item = item->next;
  return true;
}

// " At line L, column C." for an element read at that place; columns count from 1.
inline std::string PositionText(std::int32_t line, std::int32_t column) { return XMLPlaceText(line, column); }

// Tokenises the file (refused when larger than maxBytes) and validates it
// into container ("Root") with the grammar of its version. A version that
// `known` refuses is not read at all: false with refusal's message, placed at
// the Version element. (A file without a version goes to the grammar, which
// says what is missing.)
bool ValidateXMLFile(const std::string& fileName, std::uint64_t maxBytes, bool (*known)(const std::string&),
                     std::string (*refusal)(const std::string&), TDTDCompound* (*grammarOf)(const std::string&),
                     TXMLComplexElement& container, std::string& error);
// The same for the bytes of a file (header lines included), as a writer
// asks its reader of the bytes it writes.
bool ValidateXMLText(const std::string& bytes, bool (*known)(const std::string&),
                     std::string (*refusal)(const std::string&), TDTDCompound* (*grammarOf)(const std::string&),
                     TXMLComplexElement& container, std::string& error);

// The base of a reader of one tree: where its message and the place of the
// element it refers to go.
class TXMLReaderSteps {
 protected:
  TXMLReaderSteps(std::string& error, std::int32_t& line, std::int32_t& column)
      : error(error), line(line), column(column) {}

  // The element a reader expects at item (after `after`, which places the
  // message when item is missing). The grammar guarantees it, so anything
  // else shows the assertion box; the read then fails with a message.
  bool Expect(TXMLItem* item, TXMLItem* after, const char* name, const char* missingCondition);
  // Fails with the text, placed at the element.
  bool Fail(TXMLItem* at, const std::string& text);
  // An element the grammar does not allow there: the assertion box, then a failure.
  bool Unexpected(TXMLItem* item, const char* condition);
  void At(TXMLItem* item) {
    if (item == nullptr) return;
    line = item->GetLine();
    column = item->GetColumn();
  }

  std::string& error;
  std::int32_t& line;
  std::int32_t& column;
};

}  // namespace sntxml
