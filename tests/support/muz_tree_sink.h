// A parts-tree sink for tests: records the nodes and renders them as text,
// one node a line, indented two blanks per level, with its image, "+" when
// expanded and "*" when selected.
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "music/MuzTreeNodeSink.h"

class RecordingTreeSink : public TMusTreeNodeSink {
 public:
  struct Node {
    Node* parent;
    std::string text;
    TMusTreeItem* item;
    int image;
    bool expanded = false;
    bool selected = false;
  };

  TMusTreeNode* AddNode(TMusTreeNode* parent, const std::string& text, TMusTreeItem* item, int image) override {
    nodes.push_back(std::make_unique<Node>(Node{reinterpret_cast<Node*>(parent), text, item, image}));
    return reinterpret_cast<TMusTreeNode*>(nodes.back().get());
  }
  void SetExpanded(TMusTreeNode* node, bool expanded) override { reinterpret_cast<Node*>(node)->expanded = expanded; }
  void SelectNode(TMusTreeNode* node) override { reinterpret_cast<Node*>(node)->selected = true; }

  std::string Render() const {
    std::ostringstream out;
    for (const auto& node : nodes) {
      int depth = 0;
      for (const Node* p = node->parent; p; p = p->parent) ++depth;
      out << std::string(2 * depth, ' ') << node->text << " [" << node->image << ']' << (node->expanded ? " +" : "")
          << (node->selected ? " *" : "") << '\n';
    }
    return out.str();
  }

  std::vector<std::unique_ptr<Node>> nodes;
};
