// The element tree of the program's XML dialect: complex elements holding an
// ordered list of children, and text elements holding one text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Files/xmlescape.h"

class TXMLComplexElement;
class TXMLItem;
class TXMLStringElement;

// The memory of the elements made in a tree's memory (a writer's or the
// grammar's): taken in blocks, and given back at once when the element that
// holds the tree goes. Its elements end with it, not one by one: those that
// hold memory of their own (a long name or text) are ended then, and so are
// the elements made elsewhere that were added under one of them.
class TXMLArena {
 public:
  TXMLArena() = default;
  ~TXMLArena();
  TXMLArena(const TXMLArena&) = delete;
  TXMLArena& operator=(const TXMLArena&) = delete;
  // An element of this memory that holds memory of its own.
  void EndWithMemory(TXMLItem* item) { ended.push_back(item); }
  // An element made elsewhere, added under an element of this memory.
  void Adopt(TXMLItem* item) { adopted.push_back(item); }
  void* Allocate(std::size_t size) {
    size = (size + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);
    if (size > left) return AllocateInNewBlock(size);
    void* memory = free;
    free += size;
    left -= size;
    return memory;
  }

 private:
  void* AllocateInNewBlock(std::size_t size);

  struct TBlock {
    std::byte* memory;
    std::size_t size;
  };
  std::vector<TBlock> blocks;
  std::byte* free = nullptr;
  std::size_t left = 0;
  std::vector<TXMLItem*> ended;
  std::vector<TXMLItem*> adopted;
};

class TXMLItem {
 public:
  enum ItemKind : std::uint8_t { complexElement = 0, stringElement = 1 };

  virtual ~TXMLItem() = default;
  TXMLItem(const TXMLItem&) = delete;
  TXMLItem& operator=(const TXMLItem&) = delete;

  // The first child of that name (complex elements only).
  virtual TXMLItem* GetChild(const std::string& name) = 0;
  // The text (text elements only).
  virtual std::string GetText() = 0;
  virtual TXMLItem* GetFirstChild() = 0;
  virtual TXMLItem* GetChildren() = 0;
  // Appends the element's lines, each indented by indent times two blanks and
  // ending in a carriage return and a line feed.
  virtual void WriteXML(std::string& file, int indent) = 0;

  const std::string& GetElement() const { return *name; }
  ItemKind GetKind() const { return kind; }
  std::int32_t GetLine() const { return line; }
  std::int32_t GetColumn() const { return column; }
  // Whether the element lives in the memory of its tree (NewComplex, NewText).
  // Such an element, and every element added under it, ends when that
  // memory goes: deleted before, it only leaves its parent's list.
  bool InTreeMemory() const { return inTreeMemory; }
  // Where the element's begin tag stood in the file it was read from.
  void SetPosition(std::int32_t l, std::int32_t c) {
    line = l;
    column = c;
  }

  // The following sibling in the parent's list; null for the last child and a root.
  TXMLItem* next = nullptr;

  // Deletes an element that is no child (any more), wherever it lives (one
  // in its tree's memory ends with that memory).
  static void Delete(TXMLItem* item);

 protected:
  friend class TXMLComplexElement;
  TXMLItem(std::string elementName, ItemKind itemKind) : ownName(std::move(elementName)), kind(itemKind) {}
  // The texts taken over as they are (the elements made in a tree's memory).
  struct TTakeOver {};
  TXMLItem(TTakeOver, std::string&& elementName, ItemKind itemKind) : ownName(std::move(elementName)), kind(itemKind) {}
  // An element named as a grammar names it: the grammar's name outlives
  // every tree.
  TXMLItem(const std::string* grammarName, ItemKind itemKind) : name(grammarName), kind(itemKind) {}

  std::string ownName;
  const std::string* name = &ownName;
  ItemKind kind;
  bool inTreeMemory = false;
  std::int32_t line = 0;
  std::int32_t column = 0;
};

class TXMLComplexElement : public TXMLItem {
 public:
  explicit TXMLComplexElement(std::string name) : TXMLItem(std::move(name), complexElement) {}
  TXMLComplexElement(TTakeOver, std::string&& name) : TXMLItem(TTakeOver{}, std::move(name), complexElement) {}
  // Deletes the whole subtree.
  ~TXMLComplexElement() override;

  TXMLItem* GetChild(const std::string& name) override;
  std::string GetText() override;
  TXMLItem* GetFirstChild() override { return firstChild; }
  TXMLItem* GetChildren() override { return firstChild; }
  void WriteXML(std::string& file, int indent) override;

  // Appends the child, which the element then owns.
  void Add(TXMLItem* xmlChild);
  TXMLItem* GetLastChild() const { return lastChild; }
  // Removes and deletes every child after child; all children when child is null.
  void DeleteChildrenAfter(TXMLItem* child);

  // A complex or text element to be added to this element's tree, under it
  // or below: made in the memory of the tree, which its root (the first
  // element above not made so) gives back at once when it goes. A tree of
  // thousands of elements is made and deleted in a fraction of the time.
  TXMLComplexElement* NewComplex(std::string name);
  TXMLStringElement* NewText(std::string name, std::string text, TXMLTextForm form = TXMLTextForm::lines);
  // The same for the elements a grammar reads, named by the grammar's name
  // (which outlives every tree).
  TXMLComplexElement* NewReadComplex(const std::string& grammarName);
  // A text element read at line and column, added as this element's last child.
  void AddReadText(const std::string& grammarName, std::string text, TXMLTextForm form, std::int32_t line,
                   std::int32_t column);

 private:
  TXMLArena& Arena();
  // The element made in the memory of this element's tree.
  template <class Element>
  Element* InTree(Element* element);

  TXMLItem* firstChild = nullptr;
  TXMLItem* lastChild = nullptr;
  // The memory of the elements read under this one: its own when it holds
  // the tree.
  TXMLArena* arena = nullptr;
  std::unique_ptr<TXMLArena> ownArena;
};

class TXMLStringElement final : public TXMLItem {
 public:
  // form: how the text is written (TXMLTextForm); a reader builds the element
  // with the form its grammar read the text in.
  TXMLStringElement(std::string name, std::string text, TXMLTextForm form = TXMLTextForm::lines)
      : TXMLItem(std::move(name), stringElement), text_(std::move(text)), form_(form) {}

  TXMLItem* GetChild(const std::string& name) override;
  std::string GetText() override { return text_; }
  const std::string& Text() const { return text_; }
  TXMLItem* GetFirstChild() override;
  TXMLItem* GetChildren() override;
  void WriteXML(std::string& file, int indent) override;
  TXMLTextForm Form() const { return form_; }

 private:
  friend class TXMLComplexElement;
  TXMLStringElement(const std::string* grammarName, std::string&& text, TXMLTextForm form)
      : TXMLItem(grammarName, stringElement), text_(std::move(text)), form_(form) {}
  TXMLStringElement(TTakeOver, std::string&& name, std::string&& text, TXMLTextForm form)
      : TXMLItem(TTakeOver{}, std::move(name), stringElement), text_(std::move(text)), form_(form) {}

  std::string text_;  // unescaped
  TXMLTextForm form_;
};

// Appends the lines of root as WriteXML(file, 0) does; textsToCheck tells
// whether a text of the tree may read back otherwise than as itself
// (LookAtXMLText), which XMLTextsReadBack then looks at.
void AppendXMLLines(std::string& file, TXMLComplexElement& root, bool& textsToCheck);

// Steps over an optional element: true and next = the following sibling when
// element is named name; false and next = element otherwise (null stays null).
bool IsXMLElement(TXMLItem* element, const std::string& name, TXMLItem*& next);

// The element a reader expects at a place of a tree that its grammar has
// validated: a missing element or one of another name shows the assertion
// box (with missingCondition or nameCondition) and ends the read with a
// message in error.
bool ExpectXMLElement(TXMLItem* item, const char* name, const char* missingCondition, const char* nameCondition,
                      const char* file, int line, std::string& error);
#define EXPECT_XML_ELEMENT(var, name, missingCondition) \
  ExpectXMLElement(var, name, missingCondition, #var "->GetElement() == \"" name "\"", __FILE__, __LINE__, error)

// Reads the element's text as a hexadecimal number (colours, for instance).
bool HexOfXMLElement(TXMLItem* element, const std::string& nameElement, std::uint32_t& value, std::string& error,
                     std::int32_t& line, std::int32_t& column);
