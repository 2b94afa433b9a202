#include "foundation/Files/xmlitem.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

#include "foundation/Files/xmlblocks.h"
#include "foundation/Files/xmlescape.h"
#include "foundation/Files/xmlexpect.h"
#include "foundation/guialg.h"

void* TXMLArena::AllocateInNewBlock(std::size_t size) {
  // A small tree takes little; a large one the blocks of the files (xmlblocks.h).
  constexpr std::size_t firstBlock = 1024;
  const std::size_t grown = firstBlock << std::min<std::size_t>(blocks.size(), 6);
  TBlock block{nullptr, std::max(size, std::min(grown, xmlBlockSize))};
  block.memory = block.size == xmlBlockSize ? TakeXMLBlock() : new std::byte[block.size];
  blocks.push_back(block);
  free = block.memory + size;
  left = block.size - size;
  return block.memory;
}

TXMLArena::~TXMLArena() {
  // The elements added from elsewhere first: their subtrees may hold elements of this memory.
  for (TXMLItem* item : adopted) TXMLItem::Delete(item);
  for (TXMLItem* item : ended) item->~TXMLItem();
  for (const TBlock& block : blocks) {
    if (block.size == xmlBlockSize) {
      GiveXMLBlock(block.memory);
    } else {
      delete[] block.memory;
    }
  }
}

void TXMLItem::Delete(TXMLItem* item) {
  // One in its tree's memory ends with that memory.
  if (item != nullptr && !item->InTreeMemory()) delete item;
}

TXMLComplexElement::~TXMLComplexElement() {
  // The subtree of an element in tree memory ends with that memory.
  if (inTreeMemory || !firstChild) return;
  // Deletes the subtree made elsewhere without a recursion per level: the
  // complex children of every complex element are taken over before it is
  // deleted, its text elements deleted at once; the elements in tree memory
  // are passed over. An element that holds a tree's memory goes after every
  // other element of the subtree, whose lists may still lead through that
  // memory.
  std::vector<TXMLComplexElement*> pending{this};
  std::vector<TXMLComplexElement*> holders;
  while (!pending.empty()) {
    TXMLComplexElement* complex = pending.back();
    pending.pop_back();
    TXMLItem* c = complex->firstChild;
    complex->firstChild = complex->lastChild = nullptr;
    while (c) {
      TXMLItem* following = c->next;
      if (c->InTreeMemory()) {
        // Ends with its tree's memory.
      } else if (c->GetKind() == complexElement && static_cast<TXMLComplexElement*>(c)->firstChild) {
        pending.push_back(static_cast<TXMLComplexElement*>(c));
      } else {
        delete c;
      }
      c = following;
    }
    if (complex == this) continue;
    if (complex->ownArena) {
      holders.push_back(complex);
    } else {
      delete complex;
    }
  }
  for (TXMLComplexElement* holder : holders) delete holder;
}

TXMLArena& TXMLComplexElement::Arena() {
  if (!arena) {
    ownArena = std::make_unique<TXMLArena>();
    arena = ownArena.get();
  }
  return *arena;
}

template <class Element>
Element* TXMLComplexElement::InTree(Element* element) {
  element->inTreeMemory = true;
  if constexpr (std::is_same_v<Element, TXMLComplexElement>) element->arena = arena;
  // A name or text too long for the string itself holds memory of its own.
  const auto holds = [](const std::string& text) { return text.capacity() > std::string().capacity(); };
  bool holdsMemory = holds(element->ownName);
  if constexpr (std::is_same_v<Element, TXMLStringElement>) holdsMemory = holdsMemory || holds(element->text_);
  if (holdsMemory) arena->EndWithMemory(element);
  return element;
}

TXMLComplexElement* TXMLComplexElement::NewComplex(std::string elementName) {
  return InTree(new (Arena().Allocate(sizeof(TXMLComplexElement)))
                    TXMLComplexElement(TTakeOver{}, std::move(elementName)));
}

TXMLStringElement* TXMLComplexElement::NewText(std::string elementName, std::string text, TXMLTextForm form) {
  return InTree(new (Arena().Allocate(sizeof(TXMLStringElement)))
                    TXMLStringElement(TTakeOver{}, std::move(elementName), std::move(text), form));
}

TXMLComplexElement* TXMLComplexElement::NewReadComplex(const std::string& grammarName) {
  auto* element = new (Arena().Allocate(sizeof(TXMLComplexElement))) TXMLComplexElement(TTakeOver{}, std::string());
  element->name = &grammarName;
  return InTree(element);
}

void TXMLComplexElement::AddReadText(const std::string& grammarName, std::string text, TXMLTextForm form,
                                     std::int32_t line, std::int32_t column) {
  auto* element = InTree(new (Arena().Allocate(sizeof(TXMLStringElement)))
                             TXMLStringElement(&grammarName, std::move(text), form));
  element->SetPosition(line, column);
  if (lastChild) {
    lastChild->next = element;
  } else {
    firstChild = element;
  }
  lastChild = element;
}

TXMLItem* TXMLComplexElement::GetChild(const std::string& childName) {
  for (TXMLItem* c = firstChild; c; c = c->next)
    if (c->GetElement() == childName) return c;
  return nullptr;
}

std::string TXMLComplexElement::GetText() {
  GUI_ASSERT(false);
  return "0";
}

void TXMLComplexElement::Add(TXMLItem* xmlChild) {
  TXMLItem* last = lastChild;
  GUI_ASSERT(last != xmlChild);
  if (last == xmlChild || !xmlChild) return;
  xmlChild->next = nullptr;
  if (inTreeMemory && !xmlChild->InTreeMemory()) arena->Adopt(xmlChild);
  if (last) {
    last->next = xmlChild;
  } else {
    firstChild = xmlChild;
  }
  lastChild = xmlChild;
}

void TXMLComplexElement::DeleteChildrenAfter(TXMLItem* child) {
  TXMLItem* doomed;
  if (child) {
    doomed = child->next;
    child->next = nullptr;
    lastChild = child;
  } else {
    doomed = firstChild;
    firstChild = lastChild = nullptr;
  }
  while (doomed) {
    TXMLItem* following = doomed->next;
    doomed->next = nullptr;
    // Under an element of tree memory every child ends with that memory.
    if (!inTreeMemory) Delete(doomed);
    doomed = following;
  }
}

namespace {

// Appends the lines of an element to a file's text: the room of all its
// lines measured and taken at once, then the lines written into it.
class TLines {
 public:
  // textsToCheck (where given) is set when a text of the element may read
  // back otherwise than as itself (LookAtXMLText).
  static void Append(std::string& file, TXMLItem& item, int indent, bool* textsToCheck = nullptr) {
    TLines lines;
    const std::size_t size = lines.Measure(item, indent);
    if (textsToCheck) *textsToCheck = lines.textsToCheck;
    const std::size_t at = file.size();
    // Short pieces are laid down sixteen bytes at a time, into room to spare.
    file.resize(at + size + slack);
    lines.p = file.data() + at;
    lines.Write(item, indent);
    file.resize(at + size);
  }

 private:
  TLines() = default;

  // The bytes of the element's lines; whether each text of its text
  // elements is escaped is kept in the order of the lines.
  std::size_t Measure(TXMLItem& item, int indent) {
    const std::size_t name = item.GetElement().size();
    if (item.GetKind() == TXMLItem::complexElement) {
      TXMLItem* child = static_cast<TXMLComplexElement&>(item).TXMLComplexElement::GetFirstChild();
      if (!child) return Width(indent) + name + 6;  // <name />
      std::size_t size = 2 * Width(indent) + 2 * name + 9;  // <name> and </name>
      for (; child; child = child->next) size += Measure(*child, indent + 1);
      return size;
    }
    const auto& element = static_cast<TXMLStringElement&>(item);
    const TXMLTextLook look = LookAtXMLText(element.Text(), element.Form());
    textsToCheck = textsToCheck || look.mayReadBackOtherwise;
    escapes.push_back(!look.asItIs);
    const std::size_t text = look.asItIs ? element.Text().size() : EscapedXMLTextSize(element.Text(), element.Form());
    return Width(indent) + 2 * name + text + 7;  // <name>text</name>
  }

  void Write(TXMLItem& item, int indent) {
    const std::string& name = item.GetElement();
    if (item.GetKind() == TXMLItem::complexElement) {
      TXMLItem* child = static_cast<TXMLComplexElement&>(item).TXMLComplexElement::GetFirstChild();
      if (!child) {
        Put(Put(Put(Blanks(indent), "<"), name), " />\r\n");
        return;
      }
      Put(Put(Put(Blanks(indent), "<"), name), ">\r\n");
      for (; child; child = child->next) Write(*child, indent + 1);
      Put(Put(Put(Blanks(indent), "</"), name), ">\r\n");
      return;
    }
    const auto& element = static_cast<TXMLStringElement&>(item);
    char* at = Put(Put(Put(Blanks(indent), "<"), name), ">");
    at = escapes[next++] ? (p = WriteEscapedXMLText(at, element.Text(), element.Form())) : Put(at, element.Text());
    Put(Put(Put(at, "</"), name), ">\r\n");
  }

  static constexpr std::size_t slack = 16;
  static std::size_t Width(int indent) { return indent > 0 ? static_cast<std::size_t>(indent) * 2 : 0; }
  char* Blanks(int indent) {
    static constexpr char blanks[slack + 1] = "                ";
    std::size_t n = Width(indent);
    for (; n > slack; n -= slack, p += slack) std::memcpy(p, blanks, slack);
    std::memcpy(p, blanks, slack);
    return p += n;
  }
  // A string's bytes: sixteen of them can be read whatever its size (its
  // own room holds as many).
  char* Put(char* at, const std::string& s) {
    if (s.size() <= slack && s.capacity() >= slack - 1) {
      std::memcpy(at, s.data(), slack);
    } else {
      std::memcpy(at, s.data(), s.size());
    }
    return p = at + s.size();
  }
  template <std::size_t N>
  char* Put(char* at, const char (&s)[N]) {
    std::memcpy(at, s, N - 1);
    return p = at + N - 1;
  }

  char* p = nullptr;
  bool textsToCheck = false;
  std::vector<bool> escapes;
  std::size_t next = 0;
};

}  // namespace

void TXMLComplexElement::WriteXML(std::string& file, int indent) { TLines::Append(file, *this, indent); }

void AppendXMLLines(std::string& file, TXMLComplexElement& root, bool& textsToCheck) {
  TLines::Append(file, root, 0, &textsToCheck);
}

TXMLItem* TXMLStringElement::GetChild(const std::string&) {
  GUI_ASSERT(false);
  return nullptr;
}

TXMLItem* TXMLStringElement::GetFirstChild() {
  GUI_ASSERT(false);
  return nullptr;
}

TXMLItem* TXMLStringElement::GetChildren() {
  GUI_ASSERT(false);
  return nullptr;
}

void TXMLStringElement::WriteXML(std::string& file, int indent) { TLines::Append(file, *this, indent); }

bool IsXMLElement(TXMLItem* element, const std::string& name, TXMLItem*& next) {
  if (!element) {
    next = nullptr;
    return false;
  }
  if (element->GetElement() == name) {
    next = element->next;
    return true;
  }
  next = element;
  return false;
}

namespace {
// lead: the message's first words, before the element's name.
bool ExpectElement(const std::string& lead, TXMLItem* item, const char* name, const char* missingCondition,
                   const char* nameCondition, const char* file, int line, std::string& error) {
  if (!item) {
    TGuiAlg().AssertionFailed(missingCondition, file, line);
    error = lead + " \"" + name + "\" is missing.";
    return false;
  }
  if (item->GetElement() != name) {
    TGuiAlg().AssertionFailed(nameCondition, file, line);
    error = lead + " \"" + name + "\" expected instead of \"" + item->GetElement() + "\".";
    return false;
  }
  return true;
}
}  // namespace

bool ExpectXMLElement(TXMLItem* item, const char* name, const char* missingCondition, const char* nameCondition,
                      const char* file, int line, std::string& error) {
  if (item && item->GetElement() == name) return true;
  return ExpectElement("Element", item, name, missingCondition, nameCondition, file, line, error);
}

bool ExpectXMLElementOf(const char* reader, TXMLItem* item, const char* name, const char* missingCondition,
                        const char* nameCondition, const char* file, int line, std::string& error) {
  if (item && item->GetElement() == name) return true;
  return ExpectElement(std::string(reader) + ": element", item, name, missingCondition, nameCondition, file, line,
                       error);
}

bool HexOfXMLElement(TXMLItem* element, const std::string& nameElement, std::uint32_t& value, std::string& error,
                     std::int32_t& line, std::int32_t& column) {
  if (!element) {
    TGuiAlg().AssertionFailed("this", __FILE__, __LINE__);
    error = "In " + nameElement + ": Invalid Hexdecimal value: \"\".";
    return false;
  }
  if (element->GetElement() != nameElement)
    TGuiAlg().AssertionFailed("GetElement() == nameElement", __FILE__, __LINE__);
  line = element->GetLine();
  column = element->GetColumn();
  const std::string text = element->GetText();  // a complex element asserts and reads as "0"
  // The integer conversion of "0x" and the text: hexadecimal digits only, at most 32 bits.
  std::uint64_t number = 0;
  bool ok = !text.empty();
  for (char c : text) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      ok = false;
      break;
    }
    number = number * 16 + static_cast<std::uint64_t>(digit);
    if (number > 0xFFFFFFFFull) {
      ok = false;
      break;
    }
  }
  if (!ok) {
    error = "In " + nameElement + ": Invalid Hexdecimal value: \"" + text + "\".";
    return false;
  }
  value = static_cast<std::uint32_t>(number);
  return true;
}
