// For tests: the program's own templates of the factory roles and builtin
// actions, with the builtin node rules, put in place as the main window does
// at start-up (once per test program; later calls change nothing).
#pragma once

#include "factory/nodes/TemplsntNodes.h"
#include "factory/nodes/TemplsntRoles.h"
#include "factory/nodes/sntBuiltinNodeRules.h"

inline void InstallBuiltinTemplates() {
  BuildSountoryTemplates();
  BuildSountoryNodeTemplates();
  InstallBuiltinNodeRules();
}
