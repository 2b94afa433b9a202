// Small steps the readers of factory and table files share: reading the
// texts and optional flags of a tree their grammar has validated, and the
// place of an element as their messages give it.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Files/xmlitem.h"
#include "foundation/Files/xmltoken.h"

namespace sntxml {

// A text element's text; an element of the other class (which a validated
// tree never holds there) reads as the empty text.
inline std::string TextOf(TXMLItem* item) {
  return item != nullptr && item->GetKind() == TXMLItem::stringElement ? item->GetText() : std::string();
}

inline bool Named(TXMLItem* item, const char* name) { return item != nullptr && item->GetElement() == name; }

// Steps over an optional element: true when item is named so (and moves on).
inline bool Skip(TXMLItem*& item, const char* name) {
  if (!Named(item, name)) return false;
  item = item->next;
  return true;
}

// " At line L, column C." for an element read at that place; columns count from 1.
inline std::string PositionText(std::int32_t line, std::int32_t column) {
  return " At line " + std::to_string(line) + ", column " + std::to_string(static_cast<long long>(column) + 1) + ".";
}

// Where the Version element of a token list begins, as PositionText gives it
// (empty without one).
inline std::string VersionPosition(const TXMLToken& head) {
  for (const TXMLToken* token = head.next; token != nullptr; token = token->next) {
    if (token->GetTokenKind() == xmlTokenBegin && token->GetName() == "Version")
      return PositionText(token->GetLine(), token->GetColumn());
  }
  return std::string();
}

}  // namespace sntxml
