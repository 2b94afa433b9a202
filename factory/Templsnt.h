// Templates: which inputs and outputs a thing must or may have. One template
// per factory role says what a factory of that role gets when it is made
// (its description and fixed inputs and outputs) and which repeatable groups
// of inputs or outputs it may carry; one template per builtin action says the
// same for a builtin node. Groups repeat as numbered instances ("Operand 1",
// "Operand 2"; a group of at most one instance keeps the plain names). Every
// list is kept head first: what is added last comes first, and every walk
// goes in list order. Templates are built once at start-up, registered, and
// only read afterwards.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Values/SountoryValue.h"

class TSountoryNode;
class TSountoryNodeBuiltin;
class TSountoryNodeInput;
class TSountoryNodeOutput;
class TTemplateSountoryInOutGroup;
class TUnitSountory;

// One input or output of a template, fixed or a member of a group.
class TTemplateSountoryInOut {
 public:
  TTemplateSountoryInOut(const std::string& name, double position, int valueType, int valueDomain, bool required,
                         const std::string& description, bool mandatory, bool canChangeWaveSubtype, bool isPublic,
                         const std::string& waveRefName, const TTemplateSountoryInOutGroup* group);

  // The default value: the number as a value of the element's type, in that unit.
  void SetDefaultValue(double number, TUnitKind unit);

  // The place on the border, a Factor in percent of domain [0,1].
  unitValue Position;
  std::string Name;
  std::uint8_t ValueType;
  std::uint8_t ValueDomain;
  bool Mandatory;
  // A wave of this template may be mono or stereo whatever its value domain.
  bool CanChangeWaveSubtype;
  // A factory lacking it fails its role's check.
  bool Required;
  bool IsPublic;
  std::string WaveRefName;
  std::string Description;
  // Given to a new node input as its own value; none when null.
  std::unique_ptr<TSountoryValue> DefaultValue;
  // The group it is a member of; none for fixed inputs and outputs.
  const TTemplateSountoryInOutGroup* Group;
};

using TTemplateInOutList = std::vector<std::unique_ptr<TTemplateSountoryInOut>>;

// A named, reusable set of inputs or outputs; several templates may use it.
class TTemplateSountoryInOutGroup {
 public:
  explicit TTemplateSountoryInOutGroup(const std::string& name) : Name(name) {}

  // A member of a node template's group: required, not public, no description.
  TTemplateSountoryInOut* AddMember(const std::string& name, double position, int valueType, int valueDomain,
                                    bool mandatory);
  // A member of a factory template's group, every field given.
  TTemplateSountoryInOut* AddMemberFull(const std::string& name, double position, int valueType, int valueDomain,
                                        bool required, const std::string& description, bool mandatory,
                                        bool canChangeWaveSubtype, bool isPublic, const std::string& waveRefName);
  // The group's instances are made per table column by the column dialog.
  void MarkTableColumnGroup(int columnValueType);

  const std::string& GetName() const { return Name; }
  const TTemplateInOutList& GetMembers() const { return Members; }
  bool IsTableColumnGroup() const { return TableColumn; }
  int GetColumnValueType() const { return ColumnValueType; }

 private:
  TTemplateInOutList Members;
  std::string Name;
  bool TableColumn = false;
  std::uint8_t ColumnValueType = 0;
};

// One template's use of a group: how many instances, and the share of the
// border height each instance takes.
class TTemplateSountoryInOutGroupUse {
 public:
  TTemplateSountoryInOutGroupUse(std::shared_ptr<const TTemplateSountoryInOutGroup> group, double weight, int minCount,
                                 int maxCount);

  int GetMinCount() const { return MinCount; }
  // 0 means no limit.
  int GetMaxCount() const { return MaxCount; }
  double GetWeight() const { return InstanceWeight.GetValue(); }
  const TTemplateSountoryInOutGroup& GetGroup() const { return *Group; }
  const TTemplateSountoryInOut* GetFirstInOut() const;
  const std::string& GetName() const { return Group->GetName(); }
  bool IsTableColumnGroup() const { return Group->IsTableColumnGroup(); }
  bool GetTableColumnGroup(int& columnValueType) const;
  // A single instance whose members keep their plain names.
  bool IsSingle() const { return MaxCount == 1; }
  // The user may add instances: the count is not fixed.
  bool IsAddable() const { return MinCount != MaxCount || MaxCount == 0; }
  // The instance number the name has as a member of this group: the first
  // member that reads a number above 0 from it; 0 when none does.
  int InstanceOf(const std::string& name, const TTemplateSountoryInOut** member = nullptr) const;
  // The name of a member's instance n: plain in a single group.
  std::string InstanceName(const TTemplateSountoryInOut& member, int n) const;

  // The highest instance number present among the entries; 0 when none.
  int CountOnFactoryInputs(const TUnitSountory& factory) const;
  int CountOnFactoryOutputs(const TUnitSountory& factory) const;
  int CountOnNodeInputs(const TSountoryNode& node) const;
  int CountOnNodeOutputs(const TSountoryNode& node) const;
  // Deletes instance number from the factory's inputs (outputs), with their
  // connections, and renumbers the higher instances one down.
  void DeleteFactoryInputInstance(int number, TUnitSountory& factory) const;
  void DeleteFactoryOutputInstance(int number, TUnitSountory& factory) const;

 private:
  unitValue InstanceWeight;
  int MinCount;
  int MaxCount;
  std::shared_ptr<const TTemplateSountoryInOutGroup> Group;
};

using TTemplateGroupUseList = std::vector<std::unique_ptr<TTemplateSountoryInOutGroupUse>>;

class TTemplateSuperSnt {
 public:
  explicit TTemplateSuperSnt(const std::string& name) : Name(name) {}
  TTemplateSuperSnt(const TTemplateSuperSnt&) = delete;
  TTemplateSuperSnt& operator=(const TTemplateSuperSnt&) = delete;

  // ---- Building ----
  // A fixed input (wave reference empty) or output (not public).
  TTemplateSountoryInOut* AddInput(const std::string& name, double position, int valueType, int valueDomain,
                                   bool required, const std::string& description, bool mandatory,
                                   bool canChangeWaveSubtype, bool isPublic);
  TTemplateSountoryInOut* AddOutput(const std::string& name, double position, int valueType, int valueDomain,
                                    bool required, const std::string& description, bool mandatory,
                                    bool canChangeWaveSubtype, const std::string& waveRefName);
  TTemplateSountoryInOutGroupUse* AddInputGroupUse(std::shared_ptr<const TTemplateSountoryInOutGroup> group,
                                                   double weight, int minCount, int maxCount);
  TTemplateSountoryInOutGroupUse* AddOutputGroupUse(std::shared_ptr<const TTemplateSountoryInOutGroup> group,
                                                    double weight, int minCount, int maxCount);

  // ---- Reading (the lists in list order) ----
  const TTemplateInOutList& GetInputs() const { return Inputs; }
  const TTemplateInOutList& GetOutputs() const { return Outputs; }
  const TTemplateGroupUseList& GetInputGroupUses() const { return InputGroupUses; }
  const TTemplateGroupUseList& GetOutputGroupUses() const { return OutputGroupUses; }
  // The k-th use (from 1), or none.
  const TTemplateSountoryInOutGroupUse* InputGroupUseAt(int k) const;
  const TTemplateSountoryInOutGroupUse* OutputGroupUseAt(int k) const;
  // The first use whose group bears the name.
  const TTemplateSountoryInOutGroupUse* FindInputGroupUse(const std::string& groupName) const;
  const TTemplateSountoryInOutGroupUse* FindOutputGroupUse(const std::string& groupName) const;
  const TTemplateSountoryInOut* FindFixedInput(const std::string& name) const;
  const TTemplateSountoryInOut* FindFixedOutput(const std::string& name) const;
  // The group member a (numbered) name is an instance of.
  const TTemplateSountoryInOut* FindInputOfGroups(const std::string& name) const;
  const TTemplateSountoryInOut* FindOutputOfGroups(const std::string& name) const;
  // The fixed entry of the name, else the group member.
  const TTemplateSountoryInOut* FindInput(const std::string& name) const;
  const TTemplateSountoryInOut* FindOutput(const std::string& name) const;
  // The use of the member a name is an instance of, and the instance number
  // (0 when none is found).
  const TTemplateSountoryInOutGroupUse* FindInputGroupUseOfInOut(const std::string& name) const;
  const TTemplateSountoryInOutGroupUse* FindOutputGroupUseOfInOut(const std::string& name) const;
  const TTemplateSountoryInOutGroupUse* FindInputGroupUseAndNumber(const std::string& name, int& number) const;
  const TTemplateSountoryInOutGroupUse* FindOutputGroupUseAndNumber(const std::string& name, int& number) const;
  // 1 + the sum over the uses of (instances present) x (instance weight).
  double GroupWeightSumOnNodeInputs(const TSountoryNode& node) const;
  double GroupWeightSumOnNodeOutputs(const TSountoryNode& node) const;
  double GroupWeightSumOnFactoryInputs(const TUnitSountory& factory) const;
  double GroupWeightSumOnFactoryOutputs(const TUnitSountory& factory) const;
  // The position (from 1) of the use in its list; 0 when absent.
  int IndexOfInputGroupUse(const TTemplateSountoryInOutGroupUse* use) const;
  int IndexOfOutputGroupUse(const TTemplateSountoryInOutGroupUse* use) const;

  // A node template's action caption; a role template's description text.
  std::string Name;

 private:
  TTemplateInOutList Inputs;
  TTemplateInOutList Outputs;
  TTemplateGroupUseList InputGroupUses;
  TTemplateGroupUseList OutputGroupUses;
};

// The template of a factory role.
class TTemplateSountory : public TTemplateSuperSnt {
 public:
  TTemplateSountory(int role, const std::string& description)
      : TTemplateSuperSnt(description), Role(static_cast<std::uint8_t>(role)) {}

  int GetRole() const { return Role; }
  // The factory's description becomes the template's text; a factory input
  // (output) is made for every fixed input (output). The previous template
  // is not consulted.
  void ApplyTo(TUnitSountory& factory, const TTemplateSountory* previous) const;
  // Instance n of the k-th input (output) group use (from 1) on the factory,
  // with its inputs (outputs) re-spaced along the border; nothing without a
  // k-th use.
  void AddInputGroupInstance(int n, int k, TUnitSountory& factory) const;
  void AddOutputGroupInstance(int n, int k, TUnitSountory& factory) const;
  // Whether the factory fits the template: the fixed inputs, the fixed
  // outputs, then every present instance of the input and output groups.
  // false with the first misfit's message; the factory is not changed.
  bool Check(const TUnitSountory& factory, std::string& message) const;

  // Puts the template at the head of the role templates; returns it.
  static const TTemplateSountory* Register(std::unique_ptr<TTemplateSountory> tmpl);

 private:
  std::uint8_t Role;
};

// The template of a builtin action.
class TTemplateSountoryNode : public TTemplateSuperSnt {
 public:
  TTemplateSountoryNode(int action, const std::string& name)
      : TTemplateSuperSnt(name), Action(static_cast<std::uint8_t>(action)) {}

  int GetAction() const { return Action; }
  // The node's fixed inputs and outputs and the least instances of every
  // group that is not made per table column.
  void ApplyTo(TSountoryNodeBuiltin& node) const;
  // Instance n of the k-th input (output) group use (from 1) on the node,
  // with its inputs (outputs) re-spaced; nothing without a k-th use. While
  // the node changes its action its old (marked) entries are on their way
  // out or keep their own places: they are neither counted nor moved.
  void AddInputGroupInstance(int n, int k, TSountoryNode& node) const;
  void AddOutputGroupInstance(int n, int k, TSountoryNode& node) const;
  TSountoryNodeInput* CreateNodeInput(TSountoryNode& node, const TTemplateSountoryInOut& input) const;
  TSountoryNodeOutput* CreateNodeOutput(TSountoryNode& node, const TTemplateSountoryInOut& output) const;

  // Keeps the template as the one of its action (0..130); returns it.
  static const TTemplateSountoryNode* Register(std::unique_ptr<TTemplateSountoryNode> tmpl);

 private:
  std::uint8_t Action;
};

// The template of a role, walking the role templates from the head; none
// when no template has that role.
const TTemplateSountory* FindTemplateSountory(int role);
// The role templates from the head on.
std::vector<const TTemplateSountory*> TemplatesSountoryInListOrder();
// The template of an action; none before it was registered. A code outside
// 0..130 shows the assertion box.
const TTemplateSountoryNode* FindTemplateSountoryNode(int action);
