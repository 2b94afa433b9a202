/*
 * Answers what a builtin node asks about its inputs and outputs: which are surplus to the
 * template, which are mandatory, what the add items say and do, and how an entry is deleted. One
 * object without state serves all actions and is handed over by InstallBuiltinNodeRules. Its
 * methods find the template from the node's action at each call and work on the entries present
 * then. Deletion and captions are left to the group functions, and the alternatives among inputs
 * to CheckBuiltinInputs. Adding goes to the template or, for groups made per table column, through
 * the column dialog.
 */
#include "factory/nodes/sntBuiltinNodeRules.h"

#include "factory/FactoryMainWindow.h"
#include "factory/nodes/NodeColumnDialog.h"
#include "factory/nodes/sntBuiltinGroups.h"
#include "factory/sntBuiltinRules.h"
#include "factory/sntNodeBuiltin.h"
#include "factory/unitSnt.h"
#include "foundation/guialg.h"

namespace {

// Names compared per input whenever a node is checked: held as texts, so a
// name of another length is told apart without looking at its characters.
const std::string kPositionBegin = "Position Begin";
const std::string kPositionEnd = "Position End";
// These are member names without an instance number. They are compared with the template member an
// entry belongs to, so "Wave 3" is recognised through "Wave".
const std::string kOperand = "Operand";
const std::string kWaveMember = "Wave";
const std::string kTargetPosition = "Target Position";
const std::string kAlignmentPosition = "Alignment Position";
const std::string kChoiceWave = "Choice Wave";
const std::string kChoiceValue = "Choice Value";

// IsInputMandatory disregards the mandatory flag of these two inputs.
bool IsPositionOfSelection(const std::string& name) { return name == kPositionBegin || name == kPositionEnd; }

// The actions whose "Operand" group follows the node's MandatoryIOs.
bool HasOperandGroup(int action) {
  // The ranges rest on the order of the action codes: a code inserted between two end points joins
  // the group without a change here.
  return (action >= builtinPlus && action <= builtinDivide) || (action >= builtinAnd && action <= builtinImp) ||
         (action >= builtinUnequal && action <= builtinMaximum) || action == builtinMeanValue ||
         action == builtinLogMeanValue || (action >= builtinLesser && action <= builtinStrConcat);
}

// Accepts a null member, so the result of a failed lookup can be passed straight in.
bool MemberIs(const TTemplateSountoryInOut* member, const std::string& name) {
  return member != nullptr && member->Name == name;
}

// A group made per table column: the user chooses the columns of the node's
// table in the column dialog, placed in the bottom share the group's weight
// would take next to the node's instances of that side.
void ChooseColumns(TSountoryNodeBuiltin& node, const TTemplateSountoryInOutGroupUse& use, double weightSum,
                   bool outputs, bool pairedInput) {
  TUnitTable* table = FactoryMainWindow().FindTableDocument(node.GetNameTable());
  if (table == nullptr) {
    ShowSinkMessage("Cannot find Table \"" + node.GetNameTable() + "\".", "Unable add Column Inputs and Outputs",
                    TMessageIcon::information);
    return;
  }
  TNodeColumnDialog* dialog = GetNodeColumnDialog();
  if (dialog == nullptr) return;
  TNodeColumnRequest request;
  request.node = &node;
  request.groupUse = &use;
  request.table = table;
  request.addOutputs = outputs;
  // A choice from the input popup adds inputs only; one from the output popup adds inputs too when
  // the group is paired.
  request.addInputs = !outputs || pairedInput;
  request.bottom = 1.0;
  // The sum covers the groups already on the node, without the new one. With a sum of 3 and a
  // weight of 1, top is 1 - 1/4 = 0.75, so the new entries get the lowest quarter.
  request.top = 1.0 - use.GetWeight() / (weightSum + use.GetWeight());
  // The factory is marked as modified only when the dialog reports success.
  if (dialog->Run(request)) node.GetFactory()->SetModified();
}

// Holds no data and has only const methods, so one instance can serve all nodes.
class TBuiltinActionRules : public TBuiltinNodeRules {
 public:
  // Gives 2 while the input's group has more instances than its minimum, otherwise 0. With a
  // minimum of 2, the inputs of a node with three instances all give 2, and after one instance is
  // deleted they give 0. An input of no group gives 0.
  int TemplateStateOfInput(const TSountoryNodeBuiltin& node, const TSountoryNodeInput& input) const override {
    const TTemplateSountoryNode* tmpl = TemplateOfNode(node);
    const TTemplateSountoryInOutGroupUse* use =
        tmpl != nullptr ? tmpl->FindInputGroupUseOfInOut(input.GetName()) : nullptr;
    return use != nullptr && use->CountOnNodeInputs(node) > use->GetMinCount() ? 2 : 0;
  }

  int TemplateStateOfOutput(const TSountoryNodeBuiltin& node, const TSountoryNodeOutput& output) const override {
    const TTemplateSountoryNode* tmpl = TemplateOfNode(node);
    const TTemplateSountoryInOutGroupUse* use =
        tmpl != nullptr ? tmpl->FindOutputGroupUseOfInOut(output.GetName()) : nullptr;
    return use != nullptr && use->CountOnNodeOutputs(node) > use->GetMinCount() ? 2 : 0;
  }

  // Inputs with higher numbers are renamed as well, so names and pointers read before the call may
  // no longer hold.
  void DeleteInput(TSountoryNodeBuiltin& node, TSountoryNodeInput* input) const override {
    DeleteInputWithItsInstance(node, input);
  }

  void DeleteOutput(TSountoryNodeBuiltin& node, TSountoryNodeOutput* output) const override {
    DeleteOutputWithItsInstance(node, output);
  }

  // Starts from the input's own flag and lets the action override it for certain group members.
  // The template is searched only in the cases that need a member, which matters because this is
  // asked per sample.
  bool IsInputMandatory(const TSountoryNodeBuiltin& node, const TSountoryNodeInput& input) const override {
    const std::string& name = input.GetName();
    const bool own = input.GetMandatoryFlag() && !IsPositionOfSelection(name);
    const int action = node.GetAction();
    const auto memberOf = [&node](const std::string& entry) -> const TTemplateSountoryInOut* {
      const TTemplateSountoryNode* tmpl = TemplateOfNode(node);
      return tmpl != nullptr ? GroupMemberOf(tmpl->GetInputGroupUses(), entry) : nullptr;
    };
    switch (action) {
      case builtinNot:
      case builtinAbs:
        // The whole name is compared here, so a numbered name such as "Operand 1" falls back to
        // its own flag.
        return name == kOperand ? node.MandatoryIOs != 0 : own;
      case builtinMultiMix: {
        const TTemplateSountoryInOut* member = memberOf(name);
        // Members of these three kinds are mandatory in each instance, whatever their own flag
        // says.
        return MemberIs(member, kWaveMember) || MemberIs(member, kTargetPosition) || MemberIs(member, kAlignmentPosition) ||
               own;
      }
      case builtinMultiConcat:
        return MemberIs(memberOf(name), kWaveMember) || own;
      case builtinIntegerSwitchWave:
        return MemberIs(memberOf(name), kChoiceWave) || own;
      case builtinIntegerSwitchValue:
        // The reverse of the wave switch: a choice value is not mandatory even when its flag is
        // set.
        return !MemberIs(memberOf(name), kChoiceValue) && own;
      default:
        // The action is tested first, so that other actions are spared the search through the
        // template's members.
        if (HasOperandGroup(action) && MemberIs(memberOf(name), kOperand)) {
          return node.MandatoryIOs != 0;
        }
        return own;
    }
  }

  bool IsOutputMandatory(const TSountoryNodeBuiltin& node, const TSountoryNodeOutput&) const override {
    // The answer depends on the node alone: operand kinds follow MandatoryIOs, and outputs of
    // other actions are always mandatory.
    return IsOperandKind(node.GetAction()) ? node.MandatoryIOs != 0 : true;
  }

  bool GetAddInputMenuText(const TSountoryNodeBuiltin& node, int n, std::string& caption,
                           bool& enabled) const override {
    return AddInputMenuText(TemplateOfNode(node), node, n, caption, enabled);
  }

  bool GetAddOutputMenuText(const TSountoryNodeBuiltin& node, int n, std::string& caption,
                            bool& enabled) const override {
    return AddOutputMenuText(TemplateOfNode(node), node, n, caption, enabled);
  }

  // The item number n leaves out paired groups, so the template is given k, the place among all
  // input groups. The maximum is not compared here; AddInputMenuText reports whether the item can
  // be chosen.
  void ExecuteAddInputMenuItem(TSountoryNodeBuiltin& node, int n) const override {
    const TTemplateSountoryNode* tmpl = TemplateOfNode(node);
    int k = 0;
    const TTemplateSountoryInOutGroupUse* use = tmpl != nullptr ? InputMenuItemUse(*tmpl, n, &k) : nullptr;
    if (use == nullptr) return;
    if (use->IsTableColumnGroup()) {
      ChooseColumns(node, *use, tmpl->GroupWeightSumOnNodeInputs(node), false, false);
    } else if (!IsFixedCountGroup(*use)) {
      tmpl->AddInputGroupInstance(use->CountOnNodeInputs(node) + 1, k, node);
    }
  }

  void ExecuteAddOutputMenuItem(TSountoryNodeBuiltin& node, int n) const override {
    const TTemplateSountoryNode* tmpl = TemplateOfNode(node);
    int k = 0;
    const TTemplateSountoryInOutGroupUse* use = tmpl != nullptr ? OutputMenuItemUse(*tmpl, n, &k) : nullptr;
    if (use == nullptr) return;
    // An input group of the same name makes this a pair, and the one item then adds to both sides.
    // Such a group has no item in the input popup.
    const TTemplateSountoryInOutGroupUse* paired = tmpl->FindInputGroupUse(use->GetName());
    if (use->IsTableColumnGroup()) {
      ChooseColumns(node, *use, tmpl->GroupWeightSumOnNodeOutputs(node), true, paired != nullptr);
      return;
    }
    if (IsFixedCountGroup(*use)) return;
    tmpl->AddOutputGroupInstance(use->CountOnNodeOutputs(node) + 1, k, node);
    if (paired == nullptr) return;
    // Unlike a factory's, the paired input instance is numbered by the inputs.
    const int groupNumber = tmpl->IndexOfInputGroupUse(paired);
    // The paired use was found in this same template, so it must have a place in its list, counted
    // from 1.
    GUI_ASSERT(groupNumber > 0);
    // A node with two output and three input instances thus gets output instance 3 and input
    // instance 4.
    tmpl->AddInputGroupInstance(paired->CountOnNodeInputs(node) + 1, groupNumber, node);
  }

  // Looks among the input groups only: a name used just by an output group gives 0, as does a node
  // without a template.
  int GetGroupInstanceCount(const TSountoryNodeBuiltin& node, const std::string& groupName) const override {
    const TTemplateSountoryNode* tmpl = TemplateOfNode(node);
    const TTemplateSountoryInOutGroupUse* use = tmpl != nullptr ? tmpl->FindInputGroupUse(groupName) : nullptr;
    return use != nullptr ? use->CountOnNodeInputs(node) : 0;
  }

  bool CheckInputs(const TSountoryBothtimeNodeBuiltin& node, std::string& error, bool runTime) const override {
    return CheckBuiltinInputs(node, error, runTime);
  }
};

}  // namespace

// The object is static because only its address is handed over, and it must outlive the nodes that
// use it. A second call passes the same address again.
void InstallBuiltinNodeRules() {
  static const TBuiltinActionRules rules;
  SetBuiltinNodeRules(&rules);
}
