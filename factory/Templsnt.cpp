/*
 * Keeps the templates that say which inputs and outputs a factory role or a builtin node action
 * has, and creates those entries on factories and nodes. A template holds fixed entries plus uses
 * of groups, whose members can occur as numbered instances such as "Result 2". Which instances
 * exist is not stored anywhere: it is read back from the entry names each time, so names and
 * numbering must stay in step. Adding an instance first squeezes the present entries along the
 * border and then places the new ones in the freed share. Templates are registered first and
 * afterwards looked up by role or action.
 */
#include "factory/Templsnt.h"

#include <algorithm>
#include <array>

#include "factory/sntNodeBuiltin.h"
#include "factory/unitSnt.h"
#include "foundation/Values/NumericAlg.h"
#include "foundation/guialg.h"

namespace {

// Puts the item at the front, so a list runs from the last added to the first: adding A and then B
// gives B, A. The returned pointer stays valid while the list grows, because only the unique_ptr
// moves and not the object.
template <class T>
T* PushHead(std::vector<std::unique_ptr<T>>& list, std::unique_ptr<T> item) {
  list.insert(list.begin(), std::move(item));
  return list.front().get();
}

// Compares the whole name and knows nothing of instance numbers; null when no entry matches.
const TTemplateSountoryInOut* FindByName(const TTemplateInOutList& list, const std::string& name) {
  for (const auto& entry : list) {
    if (entry->Name == name) return entry.get();
  }
  return nullptr;
}

// The use whose member the (numbered) name is an instance of, with the
// member and the instance number.
const TTemplateSountoryInOutGroupUse* FindUseOfName(const TTemplateGroupUseList& uses, const std::string& name,
                                                    int& number, const TTemplateSountoryInOut** member) {
  // The first use in list order that recognises the name wins, so when two groups have members of
  // the same name the use added last is found.
  for (const auto& use : uses) {
    number = use->InstanceOf(name, member);
    if (number > 0) return use.get();
  }
  // Gives the caller a defined 0 and a null member when nothing matches, also when there are no
  // uses and the loop never sets them.
  number = 0;
  if (member != nullptr) *member = nullptr;
  return nullptr;
}

// k counts from 1. Anything outside the list gives null, including the 0 with which IndexOfUse
// answers for an unknown use.
const TTemplateSountoryInOutGroupUse* UseAt(const TTemplateGroupUseList& uses, int k) {
  return k >= 1 && k <= static_cast<int>(uses.size()) ? uses[k - 1].get() : nullptr;
}

// Compares addresses and not names, so the use must be the very object held in this list. The
// answer is the k that UseAt takes, or 0 when it is not found.
int IndexOfUse(const TTemplateGroupUseList& uses, const TTemplateSountoryInOutGroupUse* use) {
  for (std::size_t i = 0; i < uses.size(); ++i) {
    if (uses[i].get() == use) return static_cast<int>(i) + 1;
  }
  return 0;
}

// A node's entries that are marked belong to its old action while it changes
// its action: instance counts and re-spacing leave them out. A factory's
// marked entries stay after a change of role and count as any other.
inline bool LeftOut(const TSountoryNodeInput* p) { return p->Marked; }
inline bool LeftOut(const TSountoryNodeOutput* p) { return p->Marked; }
inline bool LeftOut(const TSountoryInput*) { return false; }
inline bool LeftOut(const TSountoryOutput*) { return false; }

// The highest instance number among the entries from first on.
template <class P>
int HighestInstance(const TTemplateSountoryInOutGroupUse& use, const P* first) {
  // This is the highest number and not a count of entries: with "Result 1" and "Result 3" present
  // the answer is 3. The next free number is therefore the answer plus 1, even when there are
  // gaps.
  int count = 0;
  for (const auto& member : use.GetGroup().GetMembers()) {
    for (const P* p = first; p != nullptr; p = p->GetNext()) {
      if (!LeftOut(p)) count = std::max(count, ParseNumberedName(member->Name, p->GetName(), use.IsSingle()));
    }
  }
  return count;
}

// 1 + the sum of instances present times weight, over the uses.
template <class CountOf>
double WeightSum(const TTemplateGroupUseList& uses, CountOf countOf) {
  // The 1 stands for the share of the fixed entries. Two instances of a use with weight 0.5 give 1
  // + 2 * 0.5 = 2, so the fixed entries count for half of the border.
  double sum = 1.0;
  for (const auto& use : uses) sum += countOf(*use) * use->GetWeight();
  return sum;
}

// Deletes instance n of every member from the entries that first() begins,
// restarting after each deletion, then renumbers the higher instances.
template <class First>
void DeleteInstance(const TTemplateSountoryInOutGroupUse& use, int n, First first) {
  // Works through one member at a time: its entries with number n are deleted before its higher
  // ones are renamed, so the number is free by then. The heights of the remaining entries are left
  // as they are.
  for (const auto& member : use.GetGroup().GetMembers()) {
    for (bool found = true; found;) {
      found = false;
      // first is a function and not a pointer because the deleted entry may have been the head of
      // the list. The scan starts afresh after a deletion, since GetNext of a deleted entry can no
      // longer be read.
      for (auto* p = first(); p != nullptr; p = p->GetNext()) {
        if (ParseNumberedName(member->Name, p->GetName(), use.IsSingle()) == n) {
          delete p;
          found = true;
          break;
        }
      }
    }
    for (auto* p = first(); p != nullptr; p = p->GetNext()) {
      const int c = ParseNumberedName(member->Name, p->GetName(), use.IsSingle());
      // Closes the gap: after instance 2 is deleted, "Result 3" becomes "Result 2" and "Result 4"
      // becomes "Result 3".
      if (c > n) p->SetName(member->Name + " " + std::to_string(c - 1));
    }
  }
}

// Room for a new instance of weight w next to the weight sum s: every entry
// already there moves into the top s / (s + w) of the border; answers where
// the new instance's share begins.
template <class P>
double MakeRoom(P* first, double s, double w) {
  // With s = 2 and w = 0.5 the total is 2.5 and the share 0.8: an entry at height 0.5 moves to
  // 0.4, and the new instance gets the range from 0.8 to 1.
  const double t = s + w;
  // A total of zero cannot be divided by; a share of 1 then leaves the heights unchanged.
  const double share = t != 0.0 ? s / t : 1.0;
  for (P* p = first; p != nullptr; p = p->GetNext()) {
    if (!LeftOut(p)) p->SetHeight(p->GetHeight() * share);
  }
  return share;
}

// Instance n of the use (none: nothing), after room was made among the
// entries from first on: make(member, name, height) creates each member's
// entry in the new instance's share of the border.
template <class P, class Make>
void AddGroupInstance(const TTemplateSountoryInOutGroupUse* use, int n, double weightSum, P* first, Make make) {
  // Leaves before any height is touched, so an unknown group number changes nothing.
  if (use == nullptr) return;
  // Room has to be made before the first new entry exists, or the new entries would be squeezed
  // along with the old. For the same reason weightSum must be the sum without the new instance.
  const double share = MakeRoom(first, weightSum, use->GetWeight());
  for (const auto& m : use->GetGroup().GetMembers()) {
    // A member's position is relative to its instance: position 0.5 with a share of 0.8 lands at
    // height 0.9.
    make(*m, use->InstanceName(*m, n), MapRange(m->Position.GetValue(), 0.0, 1.0, share, 1.0));
  }
}

}  // namespace

// ---- Entries and groups ----

TTemplateSountoryInOut::TTemplateSountoryInOut(const std::string& name, double position, int valueType, int valueDomain,
                                               bool required, const std::string& description, bool mandatory,
                                               bool canChangeWaveSubtype, bool isPublic, const std::string& waveRefName,
                                               const TTemplateSountoryInOutGroup* group)
    : Position(GHDFactor, position, EHPerc, VDZeroInclOneIncl),
      Name(name),
      ValueType(static_cast<std::uint8_t>(valueType)),
      ValueDomain(static_cast<std::uint8_t>(valueDomain)),
      Mandatory(mandatory),
      CanChangeWaveSubtype(canChangeWaveSubtype),
      Required(required),
      IsPublic(isPublic),
      WaveRefName(waveRefName),
      Description(description),
      Group(group) {}

// The number takes the kind of the entry's own ValueType, and a second call replaces the earlier
// default.
void TTemplateSountoryInOut::SetDefaultValue(double number, TUnitKind unit) {
  DefaultValue = std::make_unique<TSountoryValue>(number, static_cast<TValueKind>(ValueType), unit);
}

// For groups used by nodes, which need none of the factory fields. The wave reference filled in
// here is not empty, and AddOutputGroupInstance of a role template would set it on the factory
// output, so output groups of roles need AddMemberFull.
TTemplateSountoryInOut* TTemplateSountoryInOutGroup::AddMember(const std::string& name, double position, int valueType,
                                                               int valueDomain, bool mandatory) {
  return PushHead(
      Members, std::make_unique<TTemplateSountoryInOut>(name, position, valueType, valueDomain, true, "(nvt bij Node)",
                                                        mandatory, false, false, "(nvt geen waveref)", this));
}

// The member stores a plain pointer to this group, so the group has to stay at its address for as
// long as its members are used.
TTemplateSountoryInOut* TTemplateSountoryInOutGroup::AddMemberFull(const std::string& name, double position,
                                                                   int valueType, int valueDomain, bool required,
                                                                   const std::string& description, bool mandatory,
                                                                   bool canChangeWaveSubtype, bool isPublic,
                                                                   const std::string& waveRefName) {
  return PushHead(
      Members, std::make_unique<TTemplateSountoryInOut>(name, position, valueType, valueDomain, required, description,
                                                        mandatory, canChangeWaveSubtype, isPublic, waveRefName, this));
}

// A node template's ApplyTo creates no instances of a group marked this way, whatever its minimum
// count.
void TTemplateSountoryInOutGroup::MarkTableColumnGroup(int columnValueType) {
  TableColumn = true;
  ColumnValueType = static_cast<std::uint8_t>(columnValueType);
}

// The group is shared, so several uses can refer to the same members while each has its own weight
// and counts.
TTemplateSountoryInOutGroupUse::TTemplateSountoryInOutGroupUse(std::shared_ptr<const TTemplateSountoryInOutGroup> group,
                                                               double weight, int minCount, int maxCount)
    : InstanceWeight(GHDFactor, weight, EHNone, VDZeroInclOneIncl),
      MinCount(minCount),
      MaxCount(maxCount),
      Group(std::move(group)) {}

// Members are added at the front, so this is the member added last; null for a group without
// members.
const TTemplateSountoryInOut* TTemplateSountoryInOutGroupUse::GetFirstInOut() const {
  return Group->GetMembers().empty() ? nullptr : Group->GetMembers().front().get();
}

// columnValueType is written in either case; it means something only when the answer is true.
bool TTemplateSountoryInOutGroupUse::GetTableColumnGroup(int& columnValueType) const {
  columnValueType = Group->GetColumnValueType();
  return Group->IsTableColumnGroup();
}

// The number is above 0 exactly when a member matches. A caller that passes member gets null there
// for a name that belongs to no member, so an old pointer never survives the call.
int TTemplateSountoryInOutGroupUse::InstanceOf(const std::string& name, const TTemplateSountoryInOut** member) const {
  for (const auto& m : Group->GetMembers()) {
    const int n = ParseNumberedName(m->Name, name, IsSingle());
    if (n > 0) {
      if (member != nullptr) *member = m.get();
      return n;
    }
  }
  if (member != nullptr) *member = nullptr;
  return 0;
}

// A single use ignores n and gives the bare member name; otherwise member "Result" and n = 2 give
// "Result 2". InstanceOf has to recognise what is made here, so the two must change together.
std::string TTemplateSountoryInOutGroupUse::InstanceName(const TTemplateSountoryInOut& member, int n) const {
  return IsSingle() ? member.Name : member.Name + " " + std::to_string(n);
}

// Entries marked on a factory are counted here, unlike those marked on a node.
int TTemplateSountoryInOutGroupUse::CountOnFactoryInputs(const TUnitSountory& factory) const {
  return HighestInstance(*this, factory.FirstInput());
}
int TTemplateSountoryInOutGroupUse::CountOnFactoryOutputs(const TUnitSountory& factory) const {
  return HighestInstance(*this, factory.FirstOutput());
}
// During a change of action the marked entries of the old action are left out, so an old "Result
// 2" does not raise the count for the new template.
int TTemplateSountoryInOutGroupUse::CountOnNodeInputs(const TSountoryNode& node) const {
  return HighestInstance(*this, node.FirstInput());
}
int TTemplateSountoryInOutGroupUse::CountOnNodeOutputs(const TSountoryNode& node) const {
  return HighestInstance(*this, node.FirstOutput());
}

// Members of higher instances are renamed as well, so instance numbers the caller noted before the
// call may no longer fit.
void TTemplateSountoryInOutGroupUse::DeleteFactoryInputInstance(int number, TUnitSountory& factory) const {
  DeleteInstance(*this, number, [&factory] { return factory.FirstInput(); });
}
void TTemplateSountoryInOutGroupUse::DeleteFactoryOutputInstance(int number, TUnitSountory& factory) const {
  DeleteInstance(*this, number, [&factory] { return factory.FirstOutput(); });
}

// ---- Templates ----

TTemplateSountoryInOut* TTemplateSuperSnt::AddInput(const std::string& name, double position, int valueType,
                                                    int valueDomain, bool required, const std::string& description,
                                                    bool mandatory, bool canChangeWaveSubtype, bool isPublic) {
  // A fixed entry has no group, which the null at the end records, and an input carries no wave
  // reference.
  return PushHead(
      Inputs, std::make_unique<TTemplateSountoryInOut>(name, position, valueType, valueDomain, required, description,
                                                       mandatory, canChangeWaveSubtype, isPublic, "", nullptr));
}

TTemplateSountoryInOut* TTemplateSuperSnt::AddOutput(const std::string& name, double position, int valueType,
                                                     int valueDomain, bool required, const std::string& description,
                                                     bool mandatory, bool canChangeWaveSubtype,
                                                     const std::string& waveRefName) {
  // An output template is never public: the flag is fixed to false here, and ApplyTo passes it on
  // to the factory output.
  return PushHead(
      Outputs, std::make_unique<TTemplateSountoryInOut>(name, position, valueType, valueDomain, required, description,
                                                        mandatory, canChangeWaveSubtype, false, waveRefName, nullptr));
}

// A new use goes to the front and takes number 1, so the numbers of the uses already there rise by
// one. A number k can be relied on only once all uses have been added.
TTemplateSountoryInOutGroupUse* TTemplateSuperSnt::AddInputGroupUse(
    std::shared_ptr<const TTemplateSountoryInOutGroup> group, double weight, int minCount, int maxCount) {
  return PushHead(InputGroupUses,
                  std::make_unique<TTemplateSountoryInOutGroupUse>(std::move(group), weight, minCount, maxCount));
}

TTemplateSountoryInOutGroupUse* TTemplateSuperSnt::AddOutputGroupUse(
    std::shared_ptr<const TTemplateSountoryInOutGroup> group, double weight, int minCount, int maxCount) {
  return PushHead(OutputGroupUses,
                  std::make_unique<TTemplateSountoryInOutGroupUse>(std::move(group), weight, minCount, maxCount));
}

const TTemplateSountoryInOutGroupUse* TTemplateSuperSnt::InputGroupUseAt(int k) const {
  return UseAt(InputGroupUses, k);
}
const TTemplateSountoryInOutGroupUse* TTemplateSuperSnt::OutputGroupUseAt(int k) const {
  return UseAt(OutputGroupUses, k);
}

// Looks for the name of the group itself, not for the name of one of its entries;
// FindInputGroupUseOfInOut does the latter.
const TTemplateSountoryInOutGroupUse* TTemplateSuperSnt::FindInputGroupUse(const std::string& groupName) const {
  for (const auto& use : InputGroupUses) {
    if (use->GetName() == groupName) return use.get();
  }
  return nullptr;
}

const TTemplateSountoryInOutGroupUse* TTemplateSuperSnt::FindOutputGroupUse(const std::string& groupName) const {
  for (const auto& use : OutputGroupUses) {
    if (use->GetName() == groupName) return use.get();
  }
  return nullptr;
}

const TTemplateSountoryInOut* TTemplateSuperSnt::FindFixedInput(const std::string& name) const {
  return FindByName(Inputs, name);
}
const TTemplateSountoryInOut* TTemplateSuperSnt::FindFixedOutput(const std::string& name) const {
  return FindByName(Outputs, name);
}

// Finds the member behind an instance name, so "Result 2" leads to the member "Result". The
// instance number is dropped.
const TTemplateSountoryInOut* TTemplateSuperSnt::FindInputOfGroups(const std::string& name) const {
  int number = 0;
  const TTemplateSountoryInOut* member = nullptr;
  FindUseOfName(InputGroupUses, name, number, &member);
  return member;
}

const TTemplateSountoryInOut* TTemplateSuperSnt::FindOutputOfGroups(const std::string& name) const {
  int number = 0;
  const TTemplateSountoryInOut* member = nullptr;
  FindUseOfName(OutputGroupUses, name, number, &member);
  return member;
}

// Fixed entries go first: one whose name also reads as a group instance hides that instance.
const TTemplateSountoryInOut* TTemplateSuperSnt::FindInput(const std::string& name) const {
  const TTemplateSountoryInOut* fixed = FindFixedInput(name);
  return fixed != nullptr ? fixed : FindInputOfGroups(name);
}

const TTemplateSountoryInOut* TTemplateSuperSnt::FindOutput(const std::string& name) const {
  const TTemplateSountoryInOut* fixed = FindFixedOutput(name);
  return fixed != nullptr ? fixed : FindOutputOfGroups(name);
}

const TTemplateSountoryInOutGroupUse* TTemplateSuperSnt::FindInputGroupUseOfInOut(const std::string& name) const {
  int number = 0;
  return FindUseOfName(InputGroupUses, name, number, nullptr);
}

const TTemplateSountoryInOutGroupUse* TTemplateSuperSnt::FindOutputGroupUseOfInOut(const std::string& name) const {
  int number = 0;
  return FindUseOfName(OutputGroupUses, name, number, nullptr);
}

// number is 0 when the answer is null.
const TTemplateSountoryInOutGroupUse* TTemplateSuperSnt::FindInputGroupUseAndNumber(const std::string& name,
                                                                                    int& number) const {
  return FindUseOfName(InputGroupUses, name, number, nullptr);
}

const TTemplateSountoryInOutGroupUse* TTemplateSuperSnt::FindOutputGroupUseAndNumber(const std::string& name,
                                                                                     int& number) const {
  return FindUseOfName(OutputGroupUses, name, number, nullptr);
}

// Worked out anew from the entry names at each call. It has to be taken before an instance is
// added, as AddInputGroupInstance does.
double TTemplateSuperSnt::GroupWeightSumOnNodeInputs(const TSountoryNode& node) const {
  return WeightSum(InputGroupUses, [&](const TTemplateSountoryInOutGroupUse& u) { return u.CountOnNodeInputs(node); });
}
double TTemplateSuperSnt::GroupWeightSumOnNodeOutputs(const TSountoryNode& node) const {
  return WeightSum(OutputGroupUses,
                   [&](const TTemplateSountoryInOutGroupUse& u) { return u.CountOnNodeOutputs(node); });
}
// Marked entries count here too, as they keep their place on the border of a factory.
double TTemplateSuperSnt::GroupWeightSumOnFactoryInputs(const TUnitSountory& factory) const {
  return WeightSum(InputGroupUses,
                   [&](const TTemplateSountoryInOutGroupUse& u) { return u.CountOnFactoryInputs(factory); });
}
double TTemplateSuperSnt::GroupWeightSumOnFactoryOutputs(const TUnitSountory& factory) const {
  return WeightSum(OutputGroupUses,
                   [&](const TTemplateSountoryInOutGroupUse& u) { return u.CountOnFactoryOutputs(factory); });
}

int TTemplateSuperSnt::IndexOfInputGroupUse(const TTemplateSountoryInOutGroupUse* use) const {
  return IndexOfUse(InputGroupUses, use);
}
int TTemplateSuperSnt::IndexOfOutputGroupUse(const TTemplateSountoryInOutGroupUse* use) const {
  return IndexOfUse(OutputGroupUses, use);
}

// ---- Role templates ----

void TTemplateSountory::ApplyTo(TUnitSountory& factory, const TTemplateSountory*) const {
  factory.SetDescription(Name);
  // Only the fixed entries are created. Unlike ApplyTo of a node template, no group instances are
  // added for their minimum counts; they need AddInputGroupInstance or AddOutputGroupInstance.
  for (const auto& in : GetInputs()) {
    // The entry is given the factory it belongs to and is not deleted here; the pointer is needed
    // only for the flag the constructor does not take.
    auto* input = new TSountoryInput(in->Name, &factory, in->Position.GetValue(), false, in->IsPublic, in->ValueType,
                                     in->ValueDomain, in->Description, waveNodeMemNone, in->Mandatory, -1);
    input->CanChangeWaveSubtype = in->CanChangeWaveSubtype;
  }
  for (const auto& out : GetOutputs()) {
    auto* output = new TSountoryOutput(out->Name, &factory, out->Position.GetValue(), false, out->IsPublic,
                                       out->ValueType, out->ValueDomain, out->Description, out->Mandatory, -1);
    if (!out->WaveRefName.empty()) output->SetWaveRefName(out->WaveRefName);
    output->CanChangeWaveSubtype = out->CanChangeWaveSubtype;
  }
}

void TTemplateSountory::AddInputGroupInstance(int n, int k, TUnitSountory& factory) const {
  // The weight sum and the first input are taken as arguments, so both describe the factory before
  // the new instance exists.
  AddGroupInstance(InputGroupUseAt(k), n, GroupWeightSumOnFactoryInputs(factory), factory.FirstInput(),
                   [&](const TTemplateSountoryInOut& m, const std::string& name, double height) {
                     new TSountoryInput(name, &factory, height, false, m.IsPublic, m.ValueType, m.ValueDomain,
                                        m.Description, waveNodeMemNone, m.Mandatory, -1);
                   });
}

void TTemplateSountory::AddOutputGroupInstance(int n, int k, TUnitSountory& factory) const {
  // use is null for an unknown k. The function below reads it, but AddGroupInstance returns before
  // calling that function in this case.
  const TTemplateSountoryInOutGroupUse* use = OutputGroupUseAt(k);
  AddGroupInstance(use, n, GroupWeightSumOnFactoryOutputs(factory), factory.FirstOutput(),
                   [&](const TTemplateSountoryInOut& m, const std::string& name, double height) {
                     auto* output = new TSountoryOutput(name, &factory, height, false, m.IsPublic, m.ValueType,
                                                        m.ValueDomain, m.Description, m.Mandatory, -1);
                     // Without a wave reference the output keeps what its constructor gave it.
                     if (m.WaveRefName.empty()) return;
                     // The window of the same instance: "Result 2" for the second.
                     const bool numbered = n > 0 && !use->IsSingle();
                     output->SetWaveRefName(numbered ? m.WaveRefName + " " + std::to_string(n) : m.WaveRefName);
                   });
}

// ---- Node templates ----

void TTemplateSountoryNode::ApplyTo(TSountoryNodeBuiltin& node) const {
  // The fixed entries come first, at the positions of the template, because each group instance
  // added afterwards squeezes whatever is already there. In the other order they would overlap the
  // instances.
  for (const auto& in : GetInputs()) CreateNodeInput(node, *in);
  for (const auto& out : GetOutputs()) CreateNodeOutput(node, *out);
  int k = 0;
  for (const auto& use : GetInputGroupUses()) {
    // Counted before the skip below, so that k stays the position in the whole list, which is what
    // InputGroupUseAt expects.
    ++k;
    if (use->IsTableColumnGroup()) continue;
    // Two instances of weight 0.5 show the effect: the first leaves the fixed entries 1 / 1.5 of
    // the border, the second squeezes all by 1.5 / 2. The fixed entries end with half and each
    // instance with a quarter.
    for (int n = 1; n <= use->GetMinCount(); ++n) AddInputGroupInstance(n, k, node);
  }
  k = 0;
  for (const auto& use : GetOutputGroupUses()) {
    ++k;
    if (use->IsTableColumnGroup()) continue;
    // Starts above the highest unmarked instance present: with a minimum of 2 and instance 1 on
    // the node only instance 2 is added, and with 2 or more nothing is.
    for (int n = use->CountOnNodeOutputs(node) + 1; n <= use->GetMinCount(); ++n) AddOutputGroupInstance(n, k, node);
  }
}

void TTemplateSountoryNode::AddInputGroupInstance(int n, int k, TSountoryNode& node) const {
  // Marked inputs neither add to the weight sum nor move, so those of the old action keep their
  // heights while the new ones are laid out.
  AddGroupInstance(InputGroupUseAt(k), n, GroupWeightSumOnNodeInputs(node), node.FirstInput(),
                   [&](const TTemplateSountoryInOut& m, const std::string& name, double height) {
                     new TSountoryNodeInput(name, &node, height, m.ValueType, m.ValueDomain, m.Mandatory);
                   });
}

void TTemplateSountoryNode::AddOutputGroupInstance(int n, int k, TSountoryNode& node) const {
  AddGroupInstance(OutputGroupUseAt(k), n, GroupWeightSumOnNodeOutputs(node), node.FirstOutput(),
                   [&](const TTemplateSountoryInOut& m, const std::string& name, double height) {
                     new TSountoryNodeOutput(name, &node, height, m.ValueType, m.ValueDomain, m.Mandatory,
                                             waveNodeMemNone);
                   });
}

TSountoryNodeInput* TTemplateSountoryNode::CreateNodeInput(TSountoryNode& node,
                                                           const TTemplateSountoryInOut& in) const {
  auto* input =
      new TSountoryNodeInput(in.Name, &node, in.Position.GetValue(), in.ValueType, in.ValueDomain, in.Mandatory);
  // Without a default in the template the input keeps the value its constructor gave it.
  if (in.DefaultValue != nullptr) input->SetValue(*in.DefaultValue);
  return input;
}

TSountoryNodeOutput* TTemplateSountoryNode::CreateNodeOutput(TSountoryNode& node,
                                                             const TTemplateSountoryInOut& out) const {
  return new TSountoryNodeOutput(out.Name, &node, out.Position.GetValue(), out.ValueType, out.ValueDomain,
                                 out.Mandatory, waveNodeMemNone);
}

// ---- Registries ----

namespace {

// The role templates, the head (the last registered) at the back.
std::vector<std::unique_ptr<TTemplateSountory>>& RoleTemplates() {
  // Made at the first call, so the list exists whichever code registers first.
  static std::vector<std::unique_ptr<TTemplateSountory>> templates;
  return templates;
}

std::array<std::unique_ptr<TTemplateSountoryNode>, BuiltinActionCount>& NodeTemplates() {
  // One slot per action, with the action as index; a slot holds null until a template is
  // registered for it.
  static std::array<std::unique_ptr<TTemplateSountoryNode>, BuiltinActionCount> templates;
  return templates;
}

}  // namespace

// Takes over the template and returns a pointer that stays valid when later registrations make the
// vector grow.
const TTemplateSountory* TTemplateSountory::Register(std::unique_ptr<TTemplateSountory> tmpl) {
  RoleTemplates().push_back(std::move(tmpl));
  return RoleTemplates().back().get();
}

const TTemplateSountory* FindTemplateSountory(int role) {
  const auto& templates = RoleTemplates();
  // Runs from the back, so of two templates with the same role the one registered last is found.
  // The earlier one stays registered and still appears in TemplatesSountoryInListOrder.
  for (auto it = templates.rbegin(); it != templates.rend(); ++it) {
    if ((*it)->GetRole() == role) return it->get();
  }
  return nullptr;
}

// Last registered first. The list is a fresh copy of pointers, while the templates still belong to
// the registry.
std::vector<const TTemplateSountory*> TemplatesSountoryInListOrder() {
  const auto& templates = RoleTemplates();
  std::vector<const TTemplateSountory*> list;
  for (auto it = templates.rbegin(); it != templates.rend(); ++it) list.push_back(it->get());
  return list;
}

const TTemplateSountoryNode* TTemplateSountoryNode::Register(std::unique_ptr<TTemplateSountoryNode> tmpl) {
  // Read before the move below, which leaves tmpl empty.
  const int action = tmpl->GetAction();
  GUI_ASSERT(action < BuiltinActionCount);
  // A refused template is destroyed with the parameter, so the caller must not go on using a
  // pointer to it.
  if (action >= BuiltinActionCount) return nullptr;
  // Registering an action a second time destroys the template that was there, along with the
  // validity of pointers returned for it earlier.
  NodeTemplates()[action] = std::move(tmpl);
  return NodeTemplates()[action].get();
}

const TTemplateSountoryNode* FindTemplateSountoryNode(int action) {
  GUI_ASSERT(action >= 0 && action < BuiltinActionCount);
  // Null also comes back for an action in range that has no template yet, so callers have to test
  // the result in both cases.
  if (action < 0 || action >= BuiltinActionCount) return nullptr;
  return NodeTemplates()[action].get();
}
