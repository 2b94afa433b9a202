#include "foundation/Files/xmlreadback.h"

#include <map>
#include <set>
#include <vector>

#include "foundation/Files/dtditem.h"
#include "foundation/Files/xmlescape.h"
#include "foundation/Files/xmlitem.h"

namespace {

// Every text element of the grammar by its name. A name may stand for
// several elements in different places: a text must then suit each of them.
std::multimap<std::string, const TDTDContentText*> TextElementsOf(TDTDItem* grammar) {
  std::multimap<std::string, const TDTDContentText*> texts;
  std::set<TDTDItem*> seen;
  std::vector<TDTDItem*> pending{grammar};
  while (!pending.empty()) {
    TDTDItem* item = pending.back();
    pending.pop_back();
    if (item == nullptr || !seen.insert(item).second) continue;
    if (const auto* text = dynamic_cast<const TDTDContentText*>(item)) texts.emplace(text->GetName(), text);
    item->AddParts(pending);
  }
  return texts;
}

// Whether the text could read back otherwise than as itself (LookAtXMLText);
// whether the element of any other is one of the grammar the reader of the
// bytes tells.
bool NeedsCheck(const std::string& text) { return LookAtXMLText(text, TXMLTextForm::lines).mayReadBackOtherwise; }

// Why the grammar would not read the text element back as its text; empty when it would.
std::string Refusal(TXMLItem* element, const std::multimap<std::string, const TDTDContentText*>& texts) {
  const auto [first, end] = texts.equal_range(element->GetElement());
  if (first == end) return "its file has no such text element";
  auto* written = static_cast<TXMLStringElement*>(element);
  for (auto it = first; it != end; ++it) {
    if (it->second->Form() != written->Form()) return "it is written in another form than its reader reads";
    std::string refusal = XMLTextRefusal(written->Text(), written->Form(), it->second->EmptyAllowed());
    if (!refusal.empty()) return refusal;
  }
  return std::string();
}

// "\"Node\" 2 (\"Osc\")": the element's name, its number among the children of
// its parent of that name when there are several, and its own name text.
std::string Designation(TXMLItem* parent, TXMLItem* element) {
  std::string text = "\"" + element->GetElement() + "\"";
  int number = 0, count = 0;
  for (TXMLItem* c = parent->GetFirstChild(); c != nullptr; c = c->next) {
    if (c->GetElement() != element->GetElement()) continue;
    ++count;
    if (c == element) number = count;
  }
  if (count > 1) text += " " + std::to_string(number);
  if (element->GetKind() == TXMLItem::complexElement) {
    for (TXMLItem* c = element->GetFirstChild(); c != nullptr; c = c->next) {
      if (c->GetKind() == TXMLItem::stringElement && (c->GetElement() == "Name" || c->GetElement() == "NamePlayer") &&
          !c->GetText().empty()) {
        text += " (\"" + c->GetText() + "\")";
        break;
      }
    }
  }
  return text;
}

}  // namespace

bool XMLTextsReadBack(TXMLComplexElement* root, TDTDItem* grammar, std::string& error) {
  // The grammar's text elements, gathered once a text needs them.
  std::multimap<std::string, const TDTDContentText*> texts;
  bool gathered = false;
  // The elements from the root down to the one in hand, each with its next child.
  struct Level {
    TXMLItem* element;
    TXMLItem* next;
  };
  std::vector<Level> path{{root, root->GetFirstChild()}};
  while (!path.empty()) {
    TXMLItem* item = path.back().next;
    if (item == nullptr) {
      path.pop_back();
      continue;
    }
    path.back().next = item->next;
    if (item->GetKind() == TXMLItem::complexElement) {
      path.push_back({item, item->GetFirstChild()});
      continue;
    }
    if (!NeedsCheck(static_cast<TXMLStringElement*>(item)->Text())) continue;
    if (!gathered) {
      texts = TextElementsOf(grammar);
      gathered = true;
    }
    const std::string refusal = Refusal(item, texts);
    if (refusal.empty()) continue;
    error = "The text of " + Designation(path.back().element, item);
    for (std::size_t i = path.size() - 1; i > 0; --i)
      error += " in " + Designation(path[i - 1].element, path[i].element);
    error += " cannot be saved: " + refusal + ".";
    return false;
  }
  return true;
}
