// The builtin action executor: carries out the action of a runtime builtin
// node once its inputs have been pulled and checked. The frame every action
// shares is here (the trace label of new waves, the inputs "Wave", "Position
// Begin" and "Position End" with their checks, the empty sound of the create
// actions, the output "Result" with its handle and the position outputs);
// what each action computes comes from its family (BuiltinActions.h).
#pragma once

#include <string>

class TSountoryRuntimeNodeBuiltin;

class TBuiltinExecutor {
 public:
  // True: the action was carried out and its computed outputs are set.
  // False: error says why (without the node's name, which the caller adds);
  // outputs set before the failure keep what they got.
  static bool RunFactory(TSountoryRuntimeNodeBuiltin& node, std::string& error);
};
