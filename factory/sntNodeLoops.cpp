// The loop check of a factory's nodes: every node input is followed upstream
// through the node outputs that feed it, depth first; coming back to an input
// that is still being followed is a loop. The walk keeps its path on a stack
// of its own (a long chain of nodes cannot exhaust the call stack), and a
// node whose whole upstream was found free of loops within the same check is
// not walked again: no loop can be reached through it, so the first loop
// found and its message are those of the plain walk, in linear time.
#include <atomic>
#include <vector>

#include "factory/sntNode.h"

namespace {
std::atomic<unsigned> lastCheck{0};

unsigned NewCheck() {
  unsigned check = ++lastCheck;
  if (check == 0) check = ++lastCheck;  // 0 marks nodes never found free
  return check;
}
}  // namespace

class TLoopWalk {
 public:
  explicit TLoopWalk(unsigned check) : check(check) {}

  // Follows node's inputs (only `only` when given) upstream.
  bool Run(TSountoryNode* node, TSountoryNodeInput* only, std::string& message) {
    if (node->LoopFreeCheck == check) return true;
    path.push_back({node, only != nullptr ? only : node->FirstInput(), nullptr, only != nullptr});
    while (!path.empty()) {
      Step& top = path.back();
      TSountoryNodeInput* input = top.next;
      if (input == nullptr) {
        if (!top.single) top.node->LoopFreeCheck = check;
        if (top.via != nullptr) --top.via->LoopVisits;
        path.pop_back();
        continue;
      }
      top.next = top.single ? nullptr : input->GetNext();
      if (input->LoopVisits >= 1) {
        message = "Loop found at Input \"" + input->GetName() + "\" at Node \"" + input->GetNode()->GetName() + "\".";
        Unwind();
        return false;
      }
      ++input->LoopVisits;
      TSountoryNode* upstream = UpstreamNode(*input);
      if (upstream != nullptr && upstream->LoopFreeCheck != check) {
        path.push_back({upstream, upstream->FirstInput(), input, false});
      } else {
        --input->LoopVisits;
      }
    }
    return true;
  }

 private:
  struct Step {
    TSountoryNode* node;
    TSountoryNodeInput* next;  // the next input of node to follow
    TSountoryNodeInput* via;   // the input whose source led to node, counted while node is walked
    bool single;               // only one input of node is followed
  };

  static TSountoryNode* UpstreamNode(const TSountoryNodeInput& input) {
    const TSountoryInputSource* source = input.GetSource();
    if (source == nullptr || source->GetSntSountorySourceKind() != sntSountoryObjectNodeOutput) return nullptr;
    return source->GetPort().GetNode();
  }

  // A loop ends the walk: every input on the path is back at rest.
  void Unwind() {
    for (const Step& step : path) {
      if (step.via != nullptr) --step.via->LoopVisits;
    }
    path.clear();
  }

  unsigned check;
  std::vector<Step> path;
};

bool TSountoryNode::CheckLoops(std::string& message) { return TLoopWalk(NewCheck()).Run(this, nullptr, message); }

bool TSountoryNode::CheckLoopsFrom(TSountoryNodeInput* input, std::string& message) {
  return TLoopWalk(NewCheck()).Run(this, input, message);
}

bool TSountoryNode::CheckLoopsOfNodes(TSountoryNode* first, std::string& message) {
  TLoopWalk walk(NewCheck());
  for (TSountoryNode* node = first; node != nullptr; node = node->GetNext()) {
    if (!walk.Run(node, nullptr, message)) return false;
  }
  return true;
}
