// The rules of builtin nodes that depend on their action: deletable group
// instances, the popup items that add instances and carrying them out, the
// mandatory inputs and outputs, and the action's rules on inputs used
// together. InstallBuiltinNodeRules puts them in place at start-up, after
// the templates are built.
#pragma once

#include <string>

class TSountoryBothtimeNodeBuiltin;

// Installs the rules for every builtin node (a second call changes nothing).
void InstallBuiltinNodeRules();

// The action's rules on inputs used together, design time or run time: true
// when they hold (an action without rules passes), else false with the
// message of the first one broken.
bool CheckBuiltinInputs(const TSountoryBothtimeNodeBuiltin& node, std::string& error, bool runTime);
