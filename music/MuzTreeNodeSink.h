// Where music parts and turn items put the nodes of the parts tree. The music
// parts dialog fills a tree widget through it; tests record the calls.
#pragma once

#include <string>

class TMusTreeItem;

// An opaque node of the receiving tree; null stands for the top level.
struct TMusTreeNode;

// Images of the parts tree.
enum : int {
  musTreeImageRepeat = 0,
  musTreeImageSingle = 1,
  musTreeImageTurnItem = 2,
  musTreeImageTurns = 3,
};

class TMusTreeNodeSink {
 public:
  virtual ~TMusTreeNodeSink() = default;
  // A new last child of parent (the top level when null) showing text and
  // image (also when selected), carrying item; returns the new node.
  virtual TMusTreeNode* AddNode(TMusTreeNode* parent, const std::string& text, TMusTreeItem* item, int image) = 0;
  virtual void SetExpanded(TMusTreeNode* node, bool expanded) = 0;
  virtual void SelectNode(TMusTreeNode* node) = 0;
};
