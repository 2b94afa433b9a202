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

// Why the grammar's text elements of the name would not read the text,
// written in the form, back as it is kept; empty when they would.
std::string Refusal(const std::string& name, const std::string& text, TXMLTextForm form,
                    const std::multimap<std::string, const TDTDContentText*>& texts) {
  const auto [first, end] = texts.equal_range(name);
  if (first == end) return "its file has no such text element";
  for (auto it = first; it != end; ++it) {
    if (it->second->Form() != form) return "it is written in another form than its reader reads";
    std::string refusal = XMLTextRefusal(text, form, it->second->EmptyAllowed());
    if (!refusal.empty()) return refusal;
  }
  return std::string();
}
std::string Refusal(TXMLItem* element, const std::multimap<std::string, const TDTDContentText*>& texts) {
  auto* written = static_cast<TXMLStringElement*>(element);
  return Refusal(element->GetElement(), written->Text(), written->Form(), texts);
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

bool TakeXMLText(TDTDItem* grammar, const std::string& element, const std::string& text, const std::string& fieldName,
                 std::string& kept, std::string& error) {
  const std::multimap<std::string, const TDTDContentText*> texts = TextElementsOf(grammar);
  const auto found = texts.find(element);
  const TXMLTextForm form = found != texts.end() ? found->second->Form() : TXMLTextForm::lines;
  const std::string refusal = Refusal(element, text, form, texts);
  if (refusal.empty()) {
    kept = XMLTextAsKept(text, form);
    return true;
  }
  error = "In " + fieldName + ": " +
          (text.empty() ? std::string("Field should not be empty.") : "The text cannot be saved: " + refusal + ".");
  return false;
}
