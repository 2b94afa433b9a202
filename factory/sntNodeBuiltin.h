// TSountoryNodeBuiltin: a node that carries out one of the builtin actions.
// Its inputs and outputs come from the action's template; what depends on the
// action beyond that (group instances, mandatory entries, popup items, input
// rules) goes through the installed builtin node rules.
#pragma once

#include <cstdint>
#include <string>

#include "factory/sntNode.h"

class TSountoryNodeBuiltin : public TSountoryNode, public TSountoryBothtimeNodeBuiltin {
 public:
  // Mandatory inputs and outputs; with applyTemplate the action's template
  // gives the node its inputs and outputs (the file reader makes them itself).
  TSountoryNodeBuiltin(const std::string& name, std::uint8_t action, TUnitSountory* factory, const TSntRect& rectangle,
                       bool applyTemplate);

  sntNodeKind GetSntNodeKind() const override { return sntNodeBuiltin; }
  int TemplateStateOfInput(const TSountoryNodeInput& input) const override;
  int TemplateStateOfOutput(const TSountoryNodeOutput& output) const override;
  void DeleteInput(TSountoryNodeInput* input) override;
  void DeleteOutput(TSountoryNodeOutput* output) override;
  // The action's caption.
  std::string GetDisplayName() const override;
  int GetImageIndex() const override;
  // Mandatory inputs, then the action's rules, then the wave names.
  bool ValidateInputs(std::string& message) const override;
  bool ValidateNode(std::string& message) const override;
  bool IsInputMandatory(const TSountoryNodeInput& input) const override;
  bool IsOutputMandatory(const TSountoryNodeOutput& output) const override;
  bool GetAddInputMenuText(int n, std::string& caption, bool& enabled) const override;
  bool GetAddOutputMenuText(int n, std::string& caption, bool& enabled) const override;
  int GetGroupInstanceCount(const std::string& groupName) const override;
  // Carries out the popup item n that GetAddInputMenuText (GetAddOutputMenuText) offers.
  void ExecuteAddInputMenuItem(int n);
  void ExecuteAddOutputMenuItem(int n);
  // "BuiltinNode": the action's identifier, and "MandatoryIOs" when the
  // action has operands and the flag is on.
  TXMLComplexElement* CreateXMLElement(TXMLComplexElement* tree) const override;

  // The action's template makes the node's inputs and outputs.
  void ApplyTemplate();
  // Changes the action: the old inputs and outputs are marked, the new
  // template applied, and the merge keeps each old one that matches a new one.
  void SetAction(std::uint8_t action);

  // For the operand actions: whether the operands and the result are mandatory.
  std::uint8_t MandatoryIOs = 1;
};
