// Validation: the grammar objects check a token list and build the element
// tree in the same single pass.
#include "foundation/Files/dtditem.h"
#include "foundation/Files/xmlescape.h"
#include "foundation/Files/xmlitem.h"
#include "foundation/Files/xmltoken.h"
#include "foundation/guialg.h"
#include "foundation/quoted.h"

namespace {

// The kind of the token at the cursor; a list that ends early reads as end of file.
TXMLTokenKind KindAt(const TXMLToken* cursor) { return cursor ? cursor->GetTokenKind() : xmlTokenEOF; }

std::string Position(const TXMLToken* cursor) {
  const int line = cursor ? cursor->GetLine() : 0;
  const int column = cursor ? cursor->GetColumn() : 0;
  return " at line " + std::to_string(line) + ", column " + std::to_string(column) + ".";
}

void Consume(TXMLToken*& cursor) {
  if (cursor) cursor = cursor->Next();
}

// The message of an error token or a list head where a file token should stand.
[[gnu::noinline]] bool BadTokenMessage(TXMLToken* cursor, TXMLTokenKind xmlTokenKind, std::string& error,
                                       bool& fatal) {
  GUI_ASSERT(xmlTokenKind != xmlTokenError);
  error = xmlTokenKind == xmlTokenError ? cursor->GetErrorText() : "unexpected token" + Position(cursor);
  fatal = true;
  return true;
}

// An error token or a list head where a file token should stand: the list was
// not read successfully, or the head was not stepped over.
inline bool BadToken(TXMLToken* cursor, std::string& error, bool& fatal) {
  const TXMLTokenKind xmlTokenKind = KindAt(cursor);
  if (xmlTokenKind != xmlTokenError && xmlTokenKind != xmlTokenUnknown) return false;
  return BadTokenMessage(cursor, xmlTokenKind, error, fatal);
}

// Remembers the cursor (kept in memory meanwhile) and the parent's last
// child, to undo a failed way.
struct Mark {
  Mark(TXMLComplexElement* parent, TXMLToken* cursor)
      : parent(parent), cursor(cursor), last(parent->GetLastChild()), kept(cursor) {}
  void Undo(TXMLToken*& current) const {
    current = cursor;
    parent->DeleteChildrenAfter(last);
  }
  TXMLComplexElement* parent;
  TXMLToken* cursor;
  TXMLItem* last;
  TXMLTokenKept kept;
};

bool Missing(const char* what, std::string& error, bool& fatal) {
  error = what;
  fatal = true;
  return false;
}

// The message of a token that is not the expected one: "unexpected <token>, "
// then the expectation and the position of at. fatal is set as for a missing
// begin tag: text and the end of the file stop the reading, while an element
// may still fit another way of the grammar. Always false.
bool Unexpected(const TXMLToken* cursor, const std::string& expectation, const TXMLToken* at, std::string& error,
                bool& fatal) {
  const std::string tail = ", " + expectation + Position(at);
  switch (KindAt(cursor)) {
    case xmlTokenAttr:
      error = "unexpected text " + Quoted(cursor->Text()) + tail;
      fatal = true;
      break;
    case xmlTokenBegin:
      error = "unexpected begin of element " + Quoted(cursor->Name()) + tail;
      fatal = false;
      break;
    case xmlTokenEnd:
      error = "unexpected end of element " + Quoted(cursor->Name()) + tail;
      fatal = false;
      break;
    case xmlTokenEmpty:
      error = "unexpected empty element " + Quoted(cursor->Name()) + tail;
      fatal = false;
      break;
    default:
      error = "unexpected end-of-file" + tail;
      fatal = true;
      break;
  }
  return false;
}

}  // namespace

bool TDTDElement::ExpectEndOfElement(TXMLToken*& cursor, std::string& error, bool& fatal) {
  if (BadToken(cursor, error, fatal)) return false;
  if (KindAt(cursor) != xmlTokenEnd) {
    Unexpected(cursor, "expect end of element " + Quoted(name) + ",", cursor, error, fatal);
  } else if (cursor->Name() == name) {
    Consume(cursor);
    return true;
  } else {
    error = "end of element " + Quoted(cursor->Name()) + " does not match begin of element " + Quoted(name) +
            "," + Position(cursor);
  }
  fatal = true;
  return false;
}

bool TDTDItem::ReadTree(TXMLToken& head, TXMLComplexElement& container, std::string& error) {
  if (head.GetTokenKind() == xmlTokenError) {
    error = head.GetErrorText();
    return false;
  }
  TXMLTokenReading reading(head);
  TXMLToken* cursor = &head;
  bool fatal = false;
  const bool read = BuildXMLTreeOfXMLTokens(&container, cursor, error, fatal);
  // A lexical error after the tokens the grammar took fails the read, as it
  // fails the list read at once.
  return reading.Finish(error) && read;
}

bool TDTDContentText::BuildXMLTreeOfXMLTokens(TXMLComplexElement* parent, TXMLToken*& cursor, std::string& error,
                                              bool& fatal) {
  if (BadToken(cursor, error, fatal)) return false;
  TXMLToken* const begin = cursor;
  if (KindAt(cursor) != xmlTokenBegin || cursor->Name() != name)
    return Unexpected(cursor, "expect begin of element " + Quoted(name) + ".", begin, error, fatal);
  Consume(cursor);
  if (BadToken(cursor, error, fatal)) return false;
  auto appendText = [&](std::string text) {
    parent->AddReadText(name, std::move(text), form, begin->GetLine(), begin->GetColumn());
  };
  fatal = true;
  switch (KindAt(cursor)) {
    case xmlTokenAttr:
      // A text of control characters alone trims to nothing: the empty text,
      // taken even where the element's writer writes no empty text, as files
      // of earlier versions hold it (the writers refuse such a text now).
      appendText(UnescapeXMLText(cursor->Text(), form));
      Consume(cursor);
      return ExpectEndOfElement(cursor, error, fatal);
    case xmlTokenEnd:
      if (emptyAllowed) {
        appendText(std::string());
        return ExpectEndOfElement(cursor, error, fatal);
      }
      break;
    default: break;
  }
  Unexpected(cursor, "expect text,", begin, error, fatal);
  fatal = true;  // no other way reads an element whose begin tag was seen
  return false;
}

bool TDTDCompound::BuildXMLTreeOfXMLTokens(TXMLComplexElement* parent, TXMLToken*& cursor, std::string& error,
                                           bool& fatal) {
  if (KindAt(cursor) == xmlTokenUnknown) Consume(cursor);  // the head of the list
  if (BadToken(cursor, error, fatal)) return false;
  TXMLToken* const begin = cursor;
  const TXMLTokenKind kind = KindAt(cursor);
  if ((kind != xmlTokenBegin && kind != xmlTokenEmpty) || cursor->Name() != name)
    return Unexpected(cursor, "expect begin of element " + Quoted(name) + ",", begin, error, fatal);
  if (kind == xmlTokenEmpty) {
    if (content && !content->CanBeEmpty()) {
      error = "element " + Quoted(name) + " should not be empty," + Position(begin);
      fatal = true;
      return false;
    }
    Consume(cursor);
    TXMLComplexElement* element = parent->NewReadComplex(name);
    element->SetPosition(begin->GetLine(), begin->GetColumn());
    parent->Add(element);
    return true;
  }
  Consume(cursor);
  TXMLComplexElement* element = parent->NewReadComplex(name);
  element->SetPosition(begin->GetLine(), begin->GetColumn());
  if (content && !content->BuildXMLTreeOfXMLTokens(element, cursor, error, fatal)) {
    TXMLItem::Delete(element);
    fatal = true;
    return false;
  }
  parent->Add(element);
  return ExpectEndOfElement(cursor, error, fatal);
}

bool TDTDEmpty::BuildXMLTreeOfXMLTokens(TXMLComplexElement*, TXMLToken*&, std::string&, bool&) { return true; }

bool TDTDConcat::BuildXMLTreeOfXMLTokens(TXMLComplexElement* parent, TXMLToken*& cursor, std::string& error,
                                         bool& fatal) {
  if (!last) return Missing("TDTDConcat::BuildXMLTreeOfXMLTokens: Last == NULL", error, fatal);
  if (!first) return Missing("TDTDConcat::BuildXMLTreeOfXMLTokens: First == NULL", error, fatal);
  for (TDTDItem* item : inTurn)
    if (!item->BuildXMLTreeOfXMLTokens(parent, cursor, error, fatal)) return false;
  return true;
}

bool TDTDOptional::BuildXMLTreeOfXMLTokens(TXMLComplexElement* parent, TXMLToken*& cursor, std::string& error,
                                           bool& fatal) {
  if (!item) return Missing("TDTDOptional::BuildXMLTreeOfXMLTokens: Item == NULL", error, fatal);
  if (item->PassesOver(cursor)) {
    error.clear();
    return true;
  }
  const Mark mark(parent, cursor);
  if (item->BuildXMLTreeOfXMLTokens(parent, cursor, error, fatal)) return true;
  if (fatal) return false;
  // The item is absent: its message is no longer an error.
  mark.Undo(cursor);
  error.clear();
  return true;
}

bool TDTDChoice::BuildXMLTreeOfXMLTokens(TXMLComplexElement* parent, TXMLToken*& cursor, std::string& error,
                                         bool& fatal) {
  if (!first || !second) return Missing("TDTDChoice::BuildXMLTreeOfXMLTokens: Choice == NULL", error, fatal);
  if (!first->CanBeEmpty() && first->PassesOver(cursor)) {
    // The first way fails at once: the second is asked, and where it fails
    // too the message names both, as when the first was asked before it.
    TXMLToken* const at = cursor;
    const TXMLTokenKept kept(at);
    std::string e;
    if (second->BuildXMLTreeOfXMLTokens(parent, cursor, e, fatal)) {
      error.clear();
      return true;
    }
    const bool secondFatal = fatal;
    TXMLToken* asked = at;
    std::string firstError;
    first->BuildXMLTreeOfXMLTokens(parent, asked, firstError, fatal);
    error = "Try choices( first choice: " + firstError + ", Second choice: " + e + ")";
    fatal = secondFatal;
    return false;
  }
  const Mark mark(parent, cursor);
  std::string e;
  if (first->BuildXMLTreeOfXMLTokens(parent, cursor, e, fatal)) return true;
  error = "Try choices( first choice: " + e + ", Second choice: ";
  if (fatal) return false;
  mark.Undo(cursor);
  if (second->BuildXMLTreeOfXMLTokens(parent, cursor, e, fatal)) {
    error.clear();
    return true;
  }
  error += e + ")";
  return false;
}

bool TDTDRepeatMin0::BuildXMLTreeOfXMLTokens(TXMLComplexElement* parent, TXMLToken*& cursor, std::string& error,
                                             bool& fatal) {
  if (!item) return Missing("TDTDRepeatMin0::BuildXMLTreeOfXMLTokens: Item == NULL", error, fatal);
  for (;;) {
    if (item->PassesOver(cursor)) {
      error.clear();
      return true;
    }
    const Mark mark(parent, cursor);
    if (item->BuildXMLTreeOfXMLTokens(parent, cursor, error, fatal)) {
      // An item that took nothing would take nothing for ever.
      if (cursor == mark.cursor) return true;
      continue;
    }
    if (fatal) return false;
    // No further item: the last attempt's message is no longer an error.
    mark.Undo(cursor);
    error.clear();
    return true;
  }
}

bool TDTDRepeatMin1::BuildXMLTreeOfXMLTokens(TXMLComplexElement* parent, TXMLToken*& cursor, std::string& error,
                                             bool& fatal) {
  if (!item) return Missing("TDTDRepeatMin1::BuildXMLTreeOfXMLTokens: Item == NULL", error, fatal);
  if (!item->BuildXMLTreeOfXMLTokens(parent, cursor, error, fatal)) return false;
  return TDTDRepeatMin0::BuildXMLTreeOfXMLTokens(parent, cursor, error, fatal);
}
