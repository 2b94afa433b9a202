/*
 * Answers a builtin node's questions by passing them to the rules installed for builtin nodes, and
 * falls back to the shared node behaviour or the entry's own flag when no rules are installed. The
 * action number selects the caption, the image and the template that makes the inputs and outputs.
 * Changing the action rebuilds the entries through the mark, apply and merge steps of the base
 * class, so connections survive where old and new entries match.
 */
#include "factory/sntNodeBuiltin.h"

#include "factory/Templsnt.h"
#include "factory/sntBuiltinRules.h"

TSountoryNodeBuiltin::TSountoryNodeBuiltin(const std::string& name, std::uint8_t action, TUnitSountory* factory,
                                           const TSntRect& rectangle, bool applyTemplate)
    : TSountoryNode(name, factory, rectangle), TSountoryBothtimeNodeBuiltin(action) {
  // Both bases are complete here, so the template can add entries and read the action. Virtual
  // calls made meanwhile reach this class's versions, not those of a class derived from it.
  if (applyTemplate) ApplyTemplate();
}

int TSountoryNodeBuiltin::TemplateStateOfInput(const TSountoryNodeInput& input) const {
  const TBuiltinNodeRules* rules = GetBuiltinNodeRules();
  // Without rules the answer is the base's 0, so no entry counts as deletable.
  return rules != nullptr ? rules->TemplateStateOfInput(*this, input) : TSountoryNode::TemplateStateOfInput(input);
}

int TSountoryNodeBuiltin::TemplateStateOfOutput(const TSountoryNodeOutput& output) const {
  const TBuiltinNodeRules* rules = GetBuiltinNodeRules();
  return rules != nullptr ? rules->TemplateStateOfOutput(*this, output) : TSountoryNode::TemplateStateOfOutput(output);
}

void TSountoryNodeBuiltin::DeleteInput(TSountoryNodeInput* input) {
  if (const TBuiltinNodeRules* rules = GetBuiltinNodeRules()) {
    // The rules take over the whole deletion and may remove more than this one entry, so callers
    // should hold on to neither the input nor its neighbours in the list.
    rules->DeleteInput(*this, input);
  } else {
    TSountoryNode::DeleteInput(input);
  }
}

void TSountoryNodeBuiltin::DeleteOutput(TSountoryNodeOutput* output) {
  if (const TBuiltinNodeRules* rules = GetBuiltinNodeRules()) {
    rules->DeleteOutput(*this, output);
  } else {
    TSountoryNode::DeleteOutput(output);
  }
}

std::string TSountoryNodeBuiltin::GetDisplayName() const {
  // The bound keeps an unknown action number from reading past the table; it gives an empty
  // caption here and image index -1 below.
  return Action < BuiltinActionCount ? BuiltinActionCaptions[Action] : std::string();
}

int TSountoryNodeBuiltin::GetImageIndex() const {
  return Action < BuiltinActionCount ? BuiltinActionImageIndex[Action] : -1;
}

bool TSountoryNodeBuiltin::ValidateInputs(std::string& message) const {
  // The first check that fails ends the chain, so the message is that of the earliest failure.
  return CheckMandatoryInputs(message) && CheckInputs(message, false) && CheckWaveNames(message);
}

bool TSountoryNodeBuiltin::ValidateNode(std::string&) const { return true; }

bool TSountoryNodeBuiltin::IsInputMandatory(const TSountoryNodeInput& input) const {
  const TBuiltinNodeRules* rules = GetBuiltinNodeRules();
  return rules != nullptr ? rules->IsInputMandatory(*this, input) : input.GetMandatoryFlag();
}

bool TSountoryNodeBuiltin::IsOutputMandatory(const TSountoryNodeOutput& output) const {
  const TBuiltinNodeRules* rules = GetBuiltinNodeRules();
  return rules != nullptr ? rules->IsOutputMandatory(*this, output) : output.GetMandatoryFlag();
}

bool TSountoryNodeBuiltin::GetAddInputMenuText(int n, std::string& caption, bool& enabled) const {
  if (const TBuiltinNodeRules* rules = GetBuiltinNodeRules())
    return rules->GetAddInputMenuText(*this, n, caption, enabled);
  return TSountoryNode::GetAddInputMenuText(n, caption, enabled);
}

bool TSountoryNodeBuiltin::GetAddOutputMenuText(int n, std::string& caption, bool& enabled) const {
  if (const TBuiltinNodeRules* rules = GetBuiltinNodeRules()) {
    return rules->GetAddOutputMenuText(*this, n, caption, enabled);
  }
  return TSountoryNode::GetAddOutputMenuText(n, caption, enabled);
}

int TSountoryNodeBuiltin::GetGroupInstanceCount(const std::string& groupName) const {
  const TBuiltinNodeRules* rules = GetBuiltinNodeRules();
  return rules != nullptr ? rules->GetGroupInstanceCount(*this, groupName) : 0;
}

void TSountoryNodeBuiltin::ExecuteAddInputMenuItem(int n) {
  // Without rules the base offers no popup item, so there is nothing to carry out.
  if (const TBuiltinNodeRules* rules = GetBuiltinNodeRules()) rules->ExecuteAddInputMenuItem(*this, n);
}

void TSountoryNodeBuiltin::ExecuteAddOutputMenuItem(int n) {
  if (const TBuiltinNodeRules* rules = GetBuiltinNodeRules()) rules->ExecuteAddOutputMenuItem(*this, n);
}

void TSountoryNodeBuiltin::ApplyTemplate() {
  // An action without a template leaves the inputs and outputs as they are.
  if (const TTemplateSountoryNode* tmpl = FindTemplateSountoryNode(Action)) tmpl->ApplyTo(*this);
}

// The order matters: marking comes first so that the template's entries stand out as new, and
// Action is set before ApplyTemplate, which looks the template up by it. If the new action has no
// template, no old entry finds a twin and the merge deletes them all.
void TSountoryNodeBuiltin::SetAction(std::uint8_t action) {
  MarkAllInputsOutputs();
  Action = action;
  ApplyTemplate();
  MergeAfterSynchronise();
}
