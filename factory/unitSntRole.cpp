// The factory's role: its template's inputs and outputs, the merge after a
// change of role, and the repeatable groups of the template that the user
// adds instances of and deletes them again.
#include "factory/Templsnt.h"
#include "factory/sntMerge.h"
#include "factory/unitSnt.h"

namespace {

// The n-th (from 1) addable use of the list, leaving out those skip names.
template <class Skip>
const TTemplateSountoryInOutGroupUse* NthAddable(const TTemplateGroupUseList& uses, int n, Skip skip, int* index) {
  // k counts every use from 1, item only the ones on offer. With the uses A (not addable), B and
  // C, n = 2 returns C and sets *index to 3. If n is 0 or larger than the number on offer, the
  // result is null and *index keeps its value.
  int k = 0;
  int item = 0;
  for (const auto& use : uses) {
    ++k;
    if (!use->IsAddable() || skip(*use)) continue;
    if (++item == n) {
      if (index != nullptr) *index = k;
      return use.get();
    }
  }
  return nullptr;
}

// Input groups offered in the input popup: those without an output group of
// the same name (those come with the output popup).
const TTemplateSountoryInOutGroupUse* NthAddableInput(const TTemplateSountory& tmpl, int n, int* index) {
  // Skipping the paired groups closes the gaps in the popup's numbering: n counts only what is
  // left, while index still gives the place in the whole list of input groups.
  return NthAddable(
      tmpl.GetInputGroupUses(), n,
      [&tmpl](const TTemplateSountoryInOutGroupUse& use) { return tmpl.FindOutputGroupUse(use.GetName()) != nullptr; },
      index);
}

// Nothing is skipped by name here, so a group with both sides appears once over the two popups, on
// the output side.
const TTemplateSountoryInOutGroupUse* NthAddableOutput(const TTemplateSountory& tmpl, int n, int* index) {
  return NthAddable(
      tmpl.GetOutputGroupUses(), n, [](const TTemplateSountoryInOutGroupUse&) { return false; }, index);
}

// The result says whether there is an n-th item at all, enabled whether it may be chosen. A
// maximum of 0 means no limit. With a maximum of 3 the item is enabled while 2 instances are
// present and disabled once there are 3.
bool MenuItem(const TTemplateSountoryInOutGroupUse* use, const std::string& caption, int present, std::string& text,
              bool& enabled) {
  text.clear();
  enabled = false;
  if (use == nullptr) return false;
  text = caption + use->GetName();
  enabled = use->GetMaxCount() == 0 || present < use->GetMaxCount();
  return true;
}

// One of the finders of the role's template; none without a template.
const TTemplateSountoryInOut* FindInRoleTemplate(
    int role, const TTemplateSountoryInOut* (TTemplateSuperSnt::*find)(const std::string&) const,
    const std::string& name) {
  const TTemplateSountory* tmpl = FindTemplateSountory(role);
  return tmpl != nullptr ? (tmpl->*find)(name) : nullptr;
}

// 0 not deletable, 1 free, 2 a group instance above its minimum.
int DeleteMode(const TTemplateSountoryInOutGroupUse* use, int present, bool inTemplate) {
  // Belonging to a group decides before inTemplate is looked at. With a minimum of 1, two
  // instances present give 2, but a single one gives 0 and has to stay.
  if (use != nullptr) return present > use->GetMinCount() ? 2 : 0;
  return inTemplate ? 0 : 1;
}

}  // namespace

const TTemplateSountory* TUnitSountory::GetRoleTemplate() const { return FindTemplateSountory(Role); }

// ApplyTo gets the template of the role still held in Role as its second argument, so the callers'
// order of setting Role and calling this matters. A role without a template changes nothing.
void TUnitSountory::ApplyRoleTemplate(sntRoleKind role) {
  if (const TTemplateSountory* tmpl = FindTemplateSountory(role)) tmpl->ApplyTo(*this, GetRoleTemplate());
}

// Role is set first, so ApplyTo sees the new template as the previous one too: there is no earlier
// role to move away from. Modified is cleared last, so that filling in the template does not count
// as a change to save.
void TUnitSountory::InitRole(sntRoleKind role) {
  Role = role;
  ApplyRoleTemplate(role);
  Modified = 0;
}

// The reverse order of InitRole: Role must still name the old role while the template is applied,
// or ApplyTo would be given the new template twice and could not tell what the old one had
// brought.
void TUnitSountory::ChangeRole(sntRoleKind role) {
  ApplyRoleTemplate(role);
  Role = role;
}

// The mark separates the entries that exist now from those added later. It has to be set before a
// template is applied, since afterwards old and new entries stand in the same lists.
void TUnitSountory::MarkAllInputsOutputs() {
  for (TSountoryInput* input = FirstInput(); input != nullptr; input = input->GetNext()) input->Marked = true;
  for (TSountoryOutput* output = FirstOutput(); output != nullptr; output = output->GetNext()) output->Marked = true;
}

// Two entries count as duplicates here only if their signatures agree, and takeDescription copies
// the description from the second entry of the pair to the first. Compare
// AddMissingRoleInputsOutputs, which accepts a pair whatever its signatures and copies nothing.
void TUnitSountory::MergeDuplicateInputsOutputs() {
  const auto same = [](const TSountoryInputOutput& x, const TSountoryInputOutput& y) { return x.SameSignature(y); };
  const auto takeDescription = [](TSountoryInputOutput& x, const TSountoryInputOutput& y) {
    x.SetDescription(y.GetDescription());
  };
  MergeMarkedEntries([this] { return FirstInput(); }, same, takeDescription, false);
  MergeMarkedEntries([this] { return FirstOutput(); }, same, takeDescription, false);
}

void TUnitSountory::AddMissingRoleInputsOutputs() {
  const TTemplateSountory* tmpl = GetRoleTemplate();
  if (tmpl == nullptr) return;
  // Everything the factory has now is marked before ApplyTo adds the template's entries, so the
  // merge can tell the two apart.
  MarkAllInputsOutputs();
  const std::string description = Description;
  // The same template is passed as new and as previous, because the role does not change. The
  // description is saved before and put back after, so that the factory keeps its own text
  // whatever the template does to it.
  tmpl->ApplyTo(*this, tmpl);
  Description = description;
  // The factory's own entry stays and the template's of its name goes.
  const auto always = [](const TSountoryInputOutput&, const TSountoryInputOutput&) { return true; };
  const auto keep = [](TSountoryInputOutput&, const TSountoryInputOutput&) {};
  MergeMarkedEntries([this] { return FirstInput(); }, always, keep, false);
  MergeMarkedEntries([this] { return FirstOutput(); }, always, keep, false);
  // The marks only serve the merge. They are cleared on all entries that remain, so none is left
  // over for a later merge.
  for (TSountoryInput* input = FirstInput(); input != nullptr; input = input->GetNext()) input->Marked = false;
  for (TSountoryOutput* output = FirstOutput(); output != nullptr; output = output->GetNext()) output->Marked = false;
}

bool TUnitSountory::CanRunIteration() const { return RoleAllowsRunKind(Role, sntRunIteration); }

bool TUnitSountory::CanRunAction() const { return RoleAllowsRunKind(Role, sntRunAction); }

const TTemplateSountoryInOut* TUnitSountory::FindTemplateInput(int role, const std::string& name) {
  return FindInRoleTemplate(role, &TTemplateSuperSnt::FindInput, name);
}
const TTemplateSountoryInOut* TUnitSountory::FindTemplateOutput(int role, const std::string& name) {
  return FindInRoleTemplate(role, &TTemplateSuperSnt::FindOutput, name);
}
const TTemplateSountoryInOut* TUnitSountory::FindTemplateGroupInput(int role, const std::string& name) {
  return FindInRoleTemplate(role, &TTemplateSuperSnt::FindInputOfGroups, name);
}
const TTemplateSountoryInOut* TUnitSountory::FindTemplateGroupOutput(int role, const std::string& name) {
  return FindInRoleTemplate(role, &TTemplateSuperSnt::FindOutputOfGroups, name);
}
const TTemplateSountoryInOut* TUnitSountory::FindTemplateInput(const std::string& name) const {
  return FindTemplateInput(Role, name);
}
const TTemplateSountoryInOut* TUnitSountory::FindTemplateOutput(const std::string& name) const {
  return FindTemplateOutput(Role, name);
}
const TTemplateSountoryInOut* TUnitSountory::FindTemplateGroupInput(const std::string& name) const {
  return FindTemplateGroupInput(Role, name);
}
const TTemplateSountoryInOut* TUnitSountory::FindTemplateGroupOutput(const std::string& name) const {
  return FindTemplateGroupOutput(Role, name);
}

// ---- Template groups ----

bool TUnitSountory::GetAddInputGroupMenuText(int n, std::string& caption, bool& enabled) const {
  const TTemplateSountory* tmpl = GetRoleTemplate();
  // Without a role template use stays null, and MenuItem then reports no item with an empty
  // caption. A caller counting n upwards can stop at the first false.
  const TTemplateSountoryInOutGroupUse* use = tmpl != nullptr ? NthAddableInput(*tmpl, n, nullptr) : nullptr;
  return MenuItem(use, "Add Input Group ", use != nullptr ? use->CountOnFactoryInputs(*this) : 0, caption, enabled);
}

bool TUnitSountory::GetAddOutputGroupMenuText(int n, std::string& caption, bool& enabled) const {
  const TTemplateSountory* tmpl = GetRoleTemplate();
  const TTemplateSountoryInOutGroupUse* use = tmpl != nullptr ? NthAddableOutput(*tmpl, n, nullptr) : nullptr;
  // tmpl can be used without a test of its own, since use is only non-null when there is a
  // template. The longer caption tells the user that the group has an input side as well.
  const bool paired = use != nullptr && tmpl->FindInputGroupUse(use->GetName()) != nullptr;
  return MenuItem(use, paired ? "Add Input and Output Group " : "Add Output Group ",
                  use != nullptr ? use->CountOnFactoryOutputs(*this) : 0, caption, enabled);
}

// The instance number of a new instance comes from the outputs for input
// groups as well.
void TUnitSountory::AddInputGroupInstance(int n) {
  const TTemplateSountory* tmpl = GetRoleTemplate();
  int k = 0;
  const TTemplateSountoryInOutGroupUse* use = tmpl != nullptr ? NthAddableInput(*tmpl, n, &k) : nullptr;
  // n is the place in the popup and k the place among all input groups; the template is given k.
  // With two instances counted on the outputs the new one gets number 3.
  if (use != nullptr) tmpl->AddInputGroupInstance(use->CountOnFactoryOutputs(*this) + 1, k, *this);
}

void TUnitSountory::AddOutputGroupInstance(int n) {
  const TTemplateSountory* tmpl = GetRoleTemplate();
  int k = 0;
  const TTemplateSountoryInOutGroupUse* use = tmpl != nullptr ? NthAddableOutput(*tmpl, n, &k) : nullptr;
  // k is again the place in the full list found by NthAddableOutput, not the popup's n.
  if (use != nullptr) tmpl->AddOutputGroupInstance(use->CountOnFactoryOutputs(*this) + 1, k, *this);
}

// Here k is already the place in the full list, so it goes to the template as it is, without the
// popup's counting of addable groups.
void TUnitSountory::AddInputGroupInstanceAt(int k) {
  const TTemplateSountory* tmpl = GetRoleTemplate();
  const TTemplateSountoryInOutGroupUse* use = tmpl != nullptr ? tmpl->InputGroupUseAt(k) : nullptr;
  if (use != nullptr) tmpl->AddInputGroupInstance(use->CountOnFactoryOutputs(*this) + 1, k, *this);
}

void TUnitSountory::AddOutputGroupInstanceAt(int k) {
  const TTemplateSountory* tmpl = GetRoleTemplate();
  const TTemplateSountoryInOutGroupUse* use = tmpl != nullptr ? tmpl->OutputGroupUseAt(k) : nullptr;
  if (use != nullptr) tmpl->AddOutputGroupInstance(use->CountOnFactoryOutputs(*this) + 1, k, *this);
}

// The result is one of DeleteMode's codes. Without a template nothing ties the input down, so it
// is 1. Otherwise the name decides: an input of a group depends on the instances present, a fixed
// one gives 0, and one the template does not know gives 1.
int TUnitSountory::InputDeleteMode(const TSountoryInput& input) const {
  const TTemplateSountory* tmpl = GetRoleTemplate();
  if (tmpl == nullptr) return 1;
  const TTemplateSountoryInOutGroupUse* use = tmpl->FindInputGroupUseOfInOut(input.GetName());
  return DeleteMode(use, use != nullptr ? use->CountOnFactoryInputs(*this) : 0,
                    tmpl->FindFixedInput(input.GetName()) != nullptr);
}

// Works as InputDeleteMode does, but counts the group's instances on the outputs.
int TUnitSountory::OutputDeleteMode(const TSountoryOutput& output) const {
  const TTemplateSountory* tmpl = GetRoleTemplate();
  if (tmpl == nullptr) return 1;
  const TTemplateSountoryInOutGroupUse* use = tmpl->FindOutputGroupUseOfInOut(output.GetName());
  return DeleteMode(use, use != nullptr ? use->CountOnFactoryOutputs(*this) : 0,
                    tmpl->FindFixedOutput(output.GetName()) != nullptr);
}

void TUnitSountory::DeleteInputGroupInstance(const TSountoryInput& input) {
  const TTemplateSountory* tmpl = GetRoleTemplate();
  int number = 0;
  // The name of the input yields both its group and the instance number. A name that belongs to no
  // group ends the call with nothing deleted.
  const TTemplateSountoryInOutGroupUse* use =
      tmpl != nullptr ? tmpl->FindInputGroupUseAndNumber(input.GetName(), number) : nullptr;
  if (use == nullptr) return;
  // The input itself may be deleted below: nothing of it is read afterwards.
  const std::string group = use->GetName();
  use->DeleteFactoryInputInstance(number, *this);
  // A group with both sides loses the same number on each: deleting input instance 2 also deletes
  // output instance 2. The group is matched by name.
  if (const TTemplateSountoryInOutGroupUse* paired = tmpl->FindOutputGroupUse(group)) {
    paired->DeleteFactoryOutputInstance(number, *this);
  }
}

void TUnitSountory::DeleteOutputGroupInstance(const TSountoryOutput& output) {
  const TTemplateSountory* tmpl = GetRoleTemplate();
  int number = 0;
  // number is filled in from the output's name, and only that instance is deleted.
  const TTemplateSountoryInOutGroupUse* use =
      tmpl != nullptr ? tmpl->FindOutputGroupUseAndNumber(output.GetName(), number) : nullptr;
  if (use != nullptr) use->DeleteFactoryOutputInstance(number, *this);
}
