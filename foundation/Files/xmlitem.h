// The element tree of the program's XML dialect: complex elements holding an
// ordered list of children, and text elements holding one text.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Files/xmlescape.h"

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

  const std::string& GetElement() const { return name; }
  ItemKind GetKind() const { return kind; }
  std::int32_t GetLine() const { return line; }
  std::int32_t GetColumn() const { return column; }
  // Where the element's begin tag stood in the file it was read from.
  void SetPosition(std::int32_t l, std::int32_t c) {
    line = l;
    column = c;
  }

  // The following sibling in the parent's list; null for the last child and a root.
  TXMLItem* next = nullptr;

 protected:
  TXMLItem(std::string elementName, ItemKind itemKind) : name(std::move(elementName)), kind(itemKind) {}

  std::string name;
  ItemKind kind;
  std::int32_t line = 0;
  std::int32_t column = 0;
};

class TXMLComplexElement : public TXMLItem {
 public:
  explicit TXMLComplexElement(std::string name) : TXMLItem(std::move(name), complexElement) {}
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

 private:
  TXMLItem* firstChild = nullptr;
  TXMLItem* lastChild = nullptr;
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
  std::string text_;  // unescaped
  TXMLTextForm form_;
};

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
