// The grammar objects of the XML dialect. A grammar, built in memory at
// start-up, validates a token list into an element tree in one pass and states
// itself as DTD text. Grammar objects live until the program ends.
#pragma once

#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/Files/xmlescape.h"

class TXMLComplexElement;
class TXMLToken;

class TDTDItem {
 public:
  virtual ~TDTDItem() = default;
  TDTDItem(const TDTDItem&) = delete;
  TDTDItem& operator=(const TDTDItem&) = delete;

  // Whether the item accepts an element with no children.
  virtual bool CanBeEmpty() const = 0;
  // Checks the tokens at cursor and appends the elements they make to parent.
  // On failure error holds the message; fatal tells whether another way may
  // still be tried (clear: the token at the cursor merely does not fit).
  virtual bool BuildXMLTreeOfXMLTokens(TXMLComplexElement* parent, TXMLToken*& cursor, std::string& error,
                                       bool& fatal) = 0;
  // Reads the tokens a head read (the list from the file's first element)
  // into container: false with the tokenizer's or the grammar's words.
  bool ReadTree(TXMLToken& head, TXMLComplexElement& container, std::string& error);
  // The element declarations of the item, each element once (see written).
  virtual std::string GetDTDText() = 0;
  // The item as a content expression.
  virtual std::string GetContentText() = 0;
  virtual bool IsEmpty() const { return false; }
  virtual bool IsExpression() const { return false; }
  virtual bool IsConcat() const { return false; }
  virtual bool IsChoice() const { return false; }
  // Clears the written flag of every element reachable from the item.
  virtual void ClearWritten() = 0;
  // Appends the items the item is made of (none for a text element).
  virtual void AddParts(std::vector<TDTDItem*>& parts) const { (void)parts; }
  // Whether the item surely takes nothing at the token: an end tag, or a
  // begin or empty tag of a name the item cannot begin with. Asked there,
  // an item that can be empty reads as empty, and any other fails with a
  // message that is no fatal error, adding nothing: the ways of the grammar
  // (optional items, repetitions, choices) pass it over unasked.
  bool PassesOver(const TXMLToken* cursor) const;

 protected:
  // Every grammar object stays reachable until the program ends.
  TDTDItem();
  // The names of the tags the item may begin with, of its parts as made;
  // a part missing (null) leaves them unknown, and the item is always asked.
  void BeginsWith(const std::string& name) { starts.push_back(name); }
  // either: the item is one of its parts (a choice), else them in turn.
  void BeginsAsPartsBegin(std::initializer_list<TDTDItem*> parts, bool either);

 private:
  std::vector<std::string> starts;
  bool startsKnown = true;
};

// An element of a grammar.
class TDTDElement : public TDTDItem {
 public:
  const std::string& GetName() const { return name; }
  bool IsWritten() const { return written; }
  std::string GetContentText() override { return name; }
  // The token at the cursor must be this element's end tag.
  virtual bool ExpectEndOfElement(TXMLToken*& cursor, std::string& error, bool& fatal);

 protected:
  friend void ClearWrittenOfAllDTDItems();
  explicit TDTDElement(std::string elementName) : name(std::move(elementName)) {}

  std::string name;
  bool written = false;
};

// An element whose content is one text.
class TDTDContentText : public TDTDElement {
 public:
  // emptyAllowed: a begin tag directly followed by the end tag is an empty text.
  // form: how the element's writer escapes its text (TXMLTextForm), so how
  // the text is read back.
  TDTDContentText(std::string name, bool emptyAllowed, TXMLTextForm form = TXMLTextForm::lines);

  bool CanBeEmpty() const override { return false; }
  bool BuildXMLTreeOfXMLTokens(TXMLComplexElement* parent, TXMLToken*& cursor, std::string& error,
                               bool& fatal) override;
  std::string GetDTDText() override;
  void ClearWritten() override { written = false; }
  bool EmptyAllowed() const { return emptyAllowed; }
  TXMLTextForm Form() const { return form; }

 private:
  bool emptyAllowed;
  TXMLTextForm form;
};

// An element whose content is given by a content model.
class TDTDCompound : public TDTDElement {
 public:
  TDTDCompound(std::string name, TDTDItem* content);

  bool CanBeEmpty() const override { return false; }
  bool BuildXMLTreeOfXMLTokens(TXMLComplexElement* parent, TXMLToken*& cursor, std::string& error,
                               bool& fatal) override;
  std::string GetDTDText() override;
  void ClearWritten() override;
  void AddParts(std::vector<TDTDItem*>& parts) const override { parts.push_back(content); }

 private:
  TDTDItem* content;
};

// Base of the content models.
class TDTDExpression : public TDTDItem {
 public:
  bool IsExpression() const override { return true; }
};

// No content at all.
class TDTDEmpty : public TDTDExpression {
 public:
  TDTDEmpty() = default;
  bool CanBeEmpty() const override { return true; }
  bool BuildXMLTreeOfXMLTokens(TXMLComplexElement* parent, TXMLToken*& cursor, std::string& error,
                               bool& fatal) override;
  std::string GetDTDText() override { return std::string(); }
  std::string GetContentText() override { return "EMPTY"; }
  bool IsEmpty() const override { return true; }
  void ClearWritten() override {}
};

// A sequence of two items.
class TDTDConcat : public TDTDExpression {
 public:
  TDTDConcat(TDTDItem* first, TDTDItem* last);
  bool CanBeEmpty() const override;
  bool BuildXMLTreeOfXMLTokens(TXMLComplexElement* parent, TXMLToken*& cursor, std::string& error,
                               bool& fatal) override;
  std::string GetDTDText() override;
  std::string GetContentText() override;
  bool IsConcat() const override { return true; }
  void ClearWritten() override;
  void AddParts(std::vector<TDTDItem*>& parts) const override { parts.insert(parts.end(), {first, last}); }

 private:
  TDTDItem* first;
  TDTDItem* last;
  // The items read in turn: a sequence that begins with a sequence (as a
  // chain of items is made) is read as one, without a call per item.
  std::vector<TDTDItem*> inTurn;
};

// One of two items.
class TDTDChoice : public TDTDExpression {
 public:
  TDTDChoice(TDTDItem* first, TDTDItem* second) : first(first), second(second) {
    BeginsAsPartsBegin({first, second}, true);
  }
  bool CanBeEmpty() const override;
  bool BuildXMLTreeOfXMLTokens(TXMLComplexElement* parent, TXMLToken*& cursor, std::string& error,
                               bool& fatal) override;
  std::string GetDTDText() override;
  std::string GetContentText() override;
  bool IsChoice() const override { return true; }
  void ClearWritten() override;
  void AddParts(std::vector<TDTDItem*>& parts) const override { parts.insert(parts.end(), {first, second}); }

 private:
  TDTDItem* first;
  TDTDItem* second;
};

// An item followed by a sign that says how often it stands: "?", "*" or "+".
class TDTDQuantified : public TDTDExpression {
 public:
  explicit TDTDQuantified(TDTDItem* item) : item(item) { BeginsAsPartsBegin({item}, false); }
  std::string GetDTDText() override;
  void ClearWritten() override;
  void AddParts(std::vector<TDTDItem*>& parts) const override { parts.push_back(item); }

 protected:
  // The item's text followed by the sign, in parentheses when it is no element.
  std::string TextWithSign(const char* sign);

  TDTDItem* item;
};

// Zero or one of an item.
class TDTDOptional : public TDTDQuantified {
 public:
  explicit TDTDOptional(TDTDItem* item) : TDTDQuantified(item) {}
  bool CanBeEmpty() const override { return true; }
  bool BuildXMLTreeOfXMLTokens(TXMLComplexElement* parent, TXMLToken*& cursor, std::string& error,
                               bool& fatal) override;
  std::string GetContentText() override;
};

// Zero or more of an item (an element, or a choice of elements), read as a
// loop (tables hold thousands of rows).
class TDTDRepeatMin0 : public TDTDQuantified {
 public:
  explicit TDTDRepeatMin0(TDTDItem* item) : TDTDQuantified(item) {}
  bool CanBeEmpty() const override { return true; }
  bool BuildXMLTreeOfXMLTokens(TXMLComplexElement* parent, TXMLToken*& cursor, std::string& error,
                               bool& fatal) override;
  // The element's name followed by "*"; an item that is no element stands in
  // parentheses before it, "(A|B)*".
  std::string GetContentText() override;
};

// One or more of an item.
class TDTDRepeatMin1 : public TDTDRepeatMin0 {
 public:
  explicit TDTDRepeatMin1(TDTDItem* item) : TDTDRepeatMin0(item) {}
  bool CanBeEmpty() const override;
  bool BuildXMLTreeOfXMLTokens(TXMLComplexElement* parent, TXMLToken*& cursor, std::string& error,
                               bool& fatal) override;
  std::string GetContentText() override;
};

// Clears the written flag of every element of every grammar made so far, so
// that the next DTD text declares each element it reaches.
void ClearWrittenOfAllDTDItems();

// The sequence of the non-null items as a left-nested chain of TDTDConcat:
// item1 and item2, then each further item (at most 41 of them).
TDTDItem* ConcatOfDTDItemList(TDTDItem* item1, TDTDItem* item2, std::initializer_list<TDTDItem*> further);

template <typename... Further>
TDTDItem* ConcatOfDTDItems(TDTDItem* item1, TDTDItem* item2, Further... further) {
  static_assert(sizeof...(Further) <= 41, "ConcatOfDTDItems takes at most 43 items");
  static_assert((std::is_convertible_v<Further, TDTDItem*> && ...), "ConcatOfDTDItems takes grammar objects");
  return ConcatOfDTDItemList(item1, item2, {static_cast<TDTDItem*>(further)...});
}
