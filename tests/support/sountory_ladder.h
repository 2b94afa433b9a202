// For tests and benchmarks: factories shaped as a ladder of diamonds. Each
// level splits into two nodes that join again, so the paths upstream double
// with every level while the nodes grow by three.
#pragma once

#include <string>

#include "factory/sntNodeBuiltin.h"
#include "factory/unitSnt.h"

namespace sountory_ladder {

inline TSountoryNode* AddNode(TUnitSountory& f, const std::string& name) {
  return new TSountoryNodeBuiltin(name, builtinPlus, &f, {20, 20, 120, 80}, false);
}

inline TSountoryNodeOutput* AddOutput(TSountoryNode* node) {
  return new TSountoryNodeOutput("Expression", node, 0.5, GHDAllComputable, 0, true, waveNodeMemNone);
}

// A mandatory input of the node fed by source.
inline void Feed(TSountoryNode* node, const std::string& name, TSountoryInputSource* source) {
  (new TSountoryNodeInput(name, node, 0.5, GHDAllComputable, 0, true))->Connect(source);
}

}  // namespace sountory_ladder

// Adds a node "start" and the levels below it; answers the last node's output.
inline TSountoryNodeOutput* BuildDiamondLadder(TUnitSountory& f, int levels) {
  using namespace sountory_ladder;
  TSountoryNodeOutput* top = AddOutput(AddNode(f, "start"));
  for (int level = 0; level < levels; ++level) {
    const std::string n = std::to_string(level);
    TSountoryNode* left = AddNode(f, "left " + n);
    TSountoryNode* right = AddNode(f, "right " + n);
    TSountoryNode* join = AddNode(f, "join " + n);
    Feed(left, "Operand 1", top);
    Feed(right, "Operand 1", top);
    Feed(join, "Operand 1", AddOutput(left));
    Feed(join, "Operand 2", AddOutput(right));
    top = AddOutput(join);
  }
  return top;
}
