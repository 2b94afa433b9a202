// The factory of the benchmarks of factory files: a chain of Plus nodes
// between a factory input and output, each node adding an own value to the
// result of the node before it.
#pragma once

#include <string>

#include "factory/sntNodeBuiltin.h"
#include "factory/unitSnt.h"

inline void BuildChainFactory(TUnitSountory& f, int nodeCount) {
  auto* in = new TSountoryInput("In", &f, 0.5, false, true, GHDFactor, 0, "", waveNodeMemNone, true, -1);
  TSountoryInputSource* previous = in;
  for (int i = 1; i <= nodeCount; ++i) {
    const int left = 20 + (i % 40) * 130;
    const int top = 20 + (i / 40) * 90;
    auto* node = new TSountoryNodeBuiltin("Node " + std::to_string(i), builtinPlus, &f,
                                          {left, top, left + 100, top + 60}, false);
    f.MoveNodeToBack(node);
    auto* first = new TSountoryNodeInput("Operand 1", node, 0.25, GHDAllComputable, 0, true);
    auto* second = new TSountoryNodeInput("Operand 2", node, 0.75, GHDAllComputable, 0, true);
    second->SetValue(TSountoryValue(i * 0.001, GHDFactor));
    first->Connect(previous);
    previous = new TSountoryNodeOutput("Result", node, 0.5, GHDAllComputable, 0, true, waveNodeMemNone);
  }
  (new TSountoryOutput("Out", &f, 0.5, false, true, GHDFactor, 0, "", true, -1))->Connect(previous);
}
