// The templates of the 131 builtin actions: which inputs and outputs a new
// builtin node of each action gets, where they sit, their types, domains,
// mandatory flags and defaults, and the repeatable groups it may carry.
// BuildSountoryNodeTemplates makes and registers them once at start-up,
// after the factory-role templates; FindTemplateSountoryNode answers them.
#pragma once

#include "factory/Templsnt.h"

// Builds the shared groups and the template of every action, in ascending
// order of the code. A second call does nothing.
void BuildSountoryNodeTemplates();

// ---- The builder operations of the actions' templates ----
// A fixed input: required and public, no description; mandatory means the
// node input must get a value.
TTemplateSountoryInOut* AddNodeTemplateInput(TTemplateSountoryNode& tmpl, const std::string& name, double position,
                                             int valueType, int valueDomain, bool mandatory);
// The same with a default value: the number as a value of the input's type,
// in that unit.
TTemplateSountoryInOut* AddNodeTemplateInputWithDefault(TTemplateSountoryNode& tmpl, const std::string& name,
                                                        double position, int valueType, int valueDomain, bool mandatory,
                                                        double defaultNumber, TUnitKind unit);
// A fixed output: always mandatory.
TTemplateSountoryInOut* AddNodeTemplateOutput(TTemplateSountoryNode& tmpl, const std::string& name, double position,
                                              int valueType, int valueDomain);
