// The common base of music parts, turn items and the nodes of the expanded
// result, so that one tree view can hold all three.
#pragma once

#include <cstdint>
#include <string>

class TXMLComplexElement;

enum MusTreeItemKind : std::uint8_t {
  musTreeItemPartMuz = 0,
  musTreeItemTurn = 1,
  musTreeItemResult = 2,
};

class TMusTreeItem {
 public:
  TMusTreeItem() = default;
  TMusTreeItem(const TMusTreeItem&) = delete;
  TMusTreeItem& operator=(const TMusTreeItem&) = delete;
  virtual MusTreeItemKind GetMusTreeItemKind() const = 0;
  virtual ~TMusTreeItem() = default;

  // The label the user gave; empty for the default label of the item's kind.
  const std::string& GetPartLabel() const { return PartLabel; }
  void SetPartLabel(const std::string& label) { PartLabel = label; }
  // Appends the item's "PartNode" of a music file: its label when it has
  // one, then a marker for each flag that is set.
  void WritePartNode(TXMLComplexElement* parent, bool expanded, bool selected, bool enablePlayAndDraw) const;

 protected:
  std::string PartLabel;
};
