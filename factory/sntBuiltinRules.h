// What a builtin node's behaviour depends on beyond the plain node: the
// deletable group instances, the mandatory inputs and outputs, the popup
// items that add group instances and the action's input rules. The builtin
// node functions implement it and install it at start-up with
// SetBuiltinNodeRules. Without it a builtin node answers as a plain node:
// nothing is a group instance, mandatory is each entry's own flag, there are
// no popup items (carrying one out does nothing) and every input combination
// passes.
#pragma once

#include <string>

class TSountoryBothtimeNodeBuiltin;
class TSountoryNodeBuiltin;
class TSountoryNodeInput;
class TSountoryNodeOutput;

class TBuiltinNodeRules {
 public:
  virtual ~TBuiltinNodeRules() = default;

  // 0 the entry may not be deleted; 2 it belongs to a group instance above
  // the group's minimum, which is deleted as a whole.
  virtual int TemplateStateOfInput(const TSountoryNodeBuiltin& node, const TSountoryNodeInput& input) const = 0;
  virtual int TemplateStateOfOutput(const TSountoryNodeBuiltin& node, const TSountoryNodeOutput& output) const = 0;
  // Deletes the entry's group instance and the paired instance of the other side.
  virtual void DeleteInput(TSountoryNodeBuiltin& node, TSountoryNodeInput* input) const = 0;
  virtual void DeleteOutput(TSountoryNodeBuiltin& node, TSountoryNodeOutput* output) const = 0;
  virtual bool IsInputMandatory(const TSountoryNodeBuiltin& node, const TSountoryNodeInput& input) const = 0;
  virtual bool IsOutputMandatory(const TSountoryNodeBuiltin& node, const TSountoryNodeOutput& output) const = 0;
  // Popup item n (from 1) that adds a group instance: false when there is no
  // such item.
  virtual bool GetAddInputMenuText(const TSountoryNodeBuiltin& node, int n, std::string& caption,
                                   bool& enabled) const = 0;
  virtual bool GetAddOutputMenuText(const TSountoryNodeBuiltin& node, int n, std::string& caption,
                                    bool& enabled) const = 0;
  // Carries out popup item n: adds the group instance (an output group's
  // instance with its paired input instance), or lets the user choose table
  // columns for a group made per column.
  virtual void ExecuteAddInputMenuItem(TSountoryNodeBuiltin& node, int n) const = 0;
  virtual void ExecuteAddOutputMenuItem(TSountoryNodeBuiltin& node, int n) const = 0;
  virtual int GetGroupInstanceCount(const TSountoryNodeBuiltin& node, const std::string& groupName) const = 0;
  // The action's rules on inputs used together, for a design-time or a
  // run-time node.
  virtual bool CheckInputs(const TSountoryBothtimeNodeBuiltin& node, std::string& error, bool runTime) const = 0;
};

// Installs the rules (null: none); returns the previous ones.
const TBuiltinNodeRules* SetBuiltinNodeRules(const TBuiltinNodeRules* rules);
// The installed rules, or null.
const TBuiltinNodeRules* GetBuiltinNodeRules();
