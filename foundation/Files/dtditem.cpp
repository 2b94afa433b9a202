/*
 * Makes the grammar objects, works out which tags each can begin with, and states them as DTD
 * text. A constructor copies the starts and asks the emptiness of its parts, so parts are made
 * before the whole. DTD text comes from two walks: GetContentText gives an element's content
 * expression, GetDTDText its declaration followed by those of its content. The written flags last
 * between calls, so elements already declared are left out of a later text until they are cleared.
 */
#include "foundation/Files/dtditem.h"

#include "foundation/Files/xmltoken.h"

#include <mutex>
#include <vector>

namespace {
// Grammar objects are made once and never deleted; this list keeps them reachable.
std::mutex registryMutex;
std::vector<TDTDItem*>& Registry() {
  static auto* items = new std::vector<TDTDItem*>();
  return *items;
}

std::string ElementLine(const std::string& name, const std::string& content) {
  return "  <!ELEMENT " + name + "\t " + content + ">\r\n";
}

std::string DTDTextOf(TDTDItem* item) { return item ? item->GetDTDText() : std::string(); }
// The text of a followed by that of b. Each text sets written flags, so a's
// is taken first: an element both contain is declared under a.
std::string DTDTextsInOrder(TDTDItem* a, TDTDItem* b) {
  std::string text = DTDTextOf(a);
  text += DTDTextOf(b);
  return text;
}
std::string ContentTextOf(TDTDItem* item) { return item ? item->GetContentText() : std::string(); }
void ClearWrittenOf(TDTDItem* item) {
  if (item) item->ClearWritten();
}
}  // namespace

TDTDItem::TDTDItem() {
  std::lock_guard<std::mutex> lock(registryMutex);
  Registry().push_back(this);
}

// For an optional A followed by B the starts are A and B; for a plain A followed by B only A, as A
// cannot be empty.
void TDTDItem::BeginsAsPartsBegin(std::initializer_list<TDTDItem*> parts, bool either) {
  // A choice begins as any of its parts; a sequence as its first part, and
  // where that can be empty as the next as well.
  bool reached = true;
  for (TDTDItem* part : parts) {
    if (part == nullptr) {
      startsKnown = false;
      return;
    }
    // Parts out of reach are still walked, since a null one among them must leave the starts
    // unknown.
    if (!reached) continue;
    startsKnown = startsKnown && part->startsKnown;
    starts.insert(starts.end(), part->starts.begin(), part->starts.end());
    reached = either || part->CanBeEmpty();
  }
}

bool TDTDItem::PassesOver(const TXMLToken* cursor) const {
  if (!startsKnown || cursor == nullptr) return false;
  switch (cursor->GetTokenKind()) {
    case xmlTokenEnd: return true;
    case xmlTokenBegin:
    case xmlTokenEmpty: {
      const std::string_view tag = cursor->Name();
      // Sizes and first characters are compared first, so most other names are told apart without
      // a full comparison; the empty check guards tag[0].
      for (const std::string& name : starts)
        if (name.size() == tag.size() && (tag.empty() || name[0] == tag[0]) && name == tag) return false;
      return true;
    }
    default: return false;  // text and the end of the file end the reading
  }
}

void ClearWrittenOfAllDTDItems() {
  std::lock_guard<std::mutex> lock(registryMutex);
  for (TDTDItem* item : Registry())
    if (auto* element = dynamic_cast<TDTDElement*>(item)) element->written = false;
}

TDTDContentText::TDTDContentText(std::string name, bool emptyAllowed, TXMLTextForm form)
    : TDTDElement(std::move(name)), emptyAllowed(emptyAllowed), form(form) {
  // The member is meant: the parameter of the same name has been moved from by now.
  BeginsWith(this->name);
}

std::string TDTDContentText::GetDTDText() {
  if (written) return std::string();
  written = true;
  return ElementLine(name, "(#PCDATA)");
}

TDTDCompound::TDTDCompound(std::string name, TDTDItem* content) : TDTDElement(std::move(name)), content(content) {
  BeginsWith(this->name);
}

std::string TDTDCompound::GetDTDText() {
  if (written) return std::string();
  written = true;
  std::string text = ContentTextOf(content);
  // A sequence of A and B gives "(A,B)", while the EMPTY keyword stands without parentheses.
  if (!content || !content->IsEmpty()) text = "(" + text + ")";
  return ElementLine(name, text) + DTDTextOf(content);
}

void TDTDCompound::ClearWritten() {
  written = false;
  ClearWrittenOf(content);
}

TDTDConcat::TDTDConcat(TDTDItem* first, TDTDItem* last) : first(first), last(last) {
  BeginsAsPartsBegin({first, last}, false);
  if (!first || !last) return;  // read as it stands, to say what is missing
  const auto* sequence = first->IsConcat() ? static_cast<const TDTDConcat*>(first) : nullptr;
  // With a sequence of a and b as first and c as last, inTurn becomes a, b, c. A first sequence
  // that lacks a part has an empty inTurn and is kept whole, so that reading it still reports what
  // is missing.
  if (sequence && !sequence->inTurn.empty()) {
    inTurn = sequence->inTurn;
  } else {
    inTurn.push_back(first);
  }
  inTurn.push_back(last);
}

bool TDTDConcat::CanBeEmpty() const { return first && last && first->CanBeEmpty() && last->CanBeEmpty(); }
std::string TDTDConcat::GetDTDText() { return DTDTextsInOrder(first, last); }
std::string TDTDConcat::GetContentText() {
  auto operand = [](TDTDItem* item) {
    // A choice of A and B followed by C gives "(A|B),C"; a nested sequence needs no parentheses.
    return item && item->IsChoice() ? "(" + item->GetContentText() + ")" : ContentTextOf(item);
  };
  return operand(first) + "," + operand(last);
}
void TDTDConcat::ClearWritten() {
  ClearWrittenOf(first);
  ClearWrittenOf(last);
}

bool TDTDChoice::CanBeEmpty() const { return (first && first->CanBeEmpty()) || (second && second->CanBeEmpty()); }
std::string TDTDChoice::GetDTDText() { return DTDTextsInOrder(first, second); }
std::string TDTDChoice::GetContentText() {
  auto operand = [](TDTDItem* item) {
    return item && item->IsConcat() ? "(" + item->GetContentText() + ")" : ContentTextOf(item);
  };
  return operand(first) + "|" + operand(second);
}
void TDTDChoice::ClearWritten() {
  ClearWrittenOf(first);
  ClearWrittenOf(second);
}

std::string TDTDQuantified::GetDTDText() { return DTDTextOf(item); }
std::string TDTDQuantified::TextWithSign(const char* sign) {
  // An optional sequence of A and B gives "(A,B)?", a single element just "A?".
  if (item && item->IsExpression()) return "(" + item->GetContentText() + ")" + sign;
  return ContentTextOf(item) + sign;
}
void TDTDQuantified::ClearWritten() { ClearWrittenOf(item); }

std::string TDTDOptional::GetContentText() { return TextWithSign("?"); }
std::string TDTDRepeatMin0::GetContentText() { return TextWithSign("*"); }
// The item must be read once, so the repeat can be empty only where the item itself can.
bool TDTDRepeatMin1::CanBeEmpty() const { return item && item->CanBeEmpty(); }
std::string TDTDRepeatMin1::GetContentText() { return TextWithSign("+"); }

TDTDItem* ConcatOfDTDItemList(TDTDItem* item1, TDTDItem* item2, std::initializer_list<TDTDItem*> further) {
  TDTDItem* chain = new TDTDConcat(item1, item2);
  for (TDTDItem* item : further)
    if (item) chain = new TDTDConcat(chain, item);
  return chain;
}
