/*
 * Works out from entry names and the action's template which numbered group instance an input or
 * output belongs to, deletes whole instances and words the popup items that add new ones. A name
 * is first matched to a template member by its beginning, and the rest is then read as the
 * instance number. Deletion is written once, as templates over two side structs, and the exported
 * functions choose the side. It removes the instance, closes the gap in the numbering and then
 * does the same to a group of that name on the other side.
 */
#include "factory/nodes/sntBuiltinGroups.h"

#include <cstdint>

#include "factory/sntNodeBuiltin.h"

namespace {

bool BeginsWith(const std::string& name, const std::string& prefix) {
  return name.size() >= prefix.size() &&
         std::char_traits<char>::compare(name.data(), prefix.data(), prefix.size()) == 0;
}

// The two sides of a node, so that inputs and outputs share one deletion.
struct TInputSide {
  using Entry = TSountoryNodeInput;
  static TSountoryNodeInput* First(TSountoryNodeBuiltin& node) { return node.FirstInput(); }
  static TSountoryNodeInput* Find(TSountoryNodeBuiltin& node, const std::string& name) { return node.FindInput(name); }
  static const TTemplateSountoryInOut* Member(const TSountoryNodeBuiltin& node, const std::string& name) {
    return GetInputGroupMember(node, name);
  }
  static const TTemplateSountoryInOutGroupUse* UseOf(const TTemplateSuperSnt& tmpl, const std::string& name) {
    return tmpl.FindInputGroupUseOfInOut(name);
  }
  // A group name used on both sides marks a pair, whose instances are deleted together.
  static const TTemplateSountoryInOutGroupUse* OtherSideUse(const TTemplateSuperSnt& tmpl, const std::string& group) {
    return tmpl.FindOutputGroupUse(group);
  }
};

// Mirrors TInputSide, so the other side searched here is the input side.
struct TOutputSide {
  using Entry = TSountoryNodeOutput;
  static TSountoryNodeOutput* First(TSountoryNodeBuiltin& node) { return node.FirstOutput(); }
  static TSountoryNodeOutput* Find(TSountoryNodeBuiltin& node, const std::string& name) {
    return node.FindOutput(name);
  }
  static const TTemplateSountoryInOut* Member(const TSountoryNodeBuiltin& node, const std::string& name) {
    return GetOutputGroupMember(node, name);
  }
  static const TTemplateSountoryInOutGroupUse* UseOf(const TTemplateSuperSnt& tmpl, const std::string& name) {
    return tmpl.FindOutputGroupUseOfInOut(name);
  }
  static const TTemplateSountoryInOutGroupUse* OtherSideUse(const TTemplateSuperSnt& tmpl, const std::string& group) {
    return tmpl.FindInputGroupUse(group);
  }
};

// Deletes first and renumbers afterwards, since the lowered names are the ones just freed. With
// "Wave 1", "Wave 2" and "Wave 3", deleting number 2 removes "Wave 2" and renames "Wave 3" to
// "Wave 2".
template <class Side>
void DeleteInstance(TSountoryNodeBuiltin& node, const TTemplateSountoryInOutGroupUse& use, int number) {
  for (const auto& member : use.GetGroup().GetMembers()) {
    // Deleting a null pointer does nothing, so a member for which Find returns none needs no test.
    delete Side::Find(node, number == 0 ? member->Name : member->Name + " " + std::to_string(number));
  }
  // The walk starts from the first entry after the deletions, so it holds no pointer to a deleted
  // one.
  for (auto* entry = Side::First(node); entry != nullptr; entry = entry->GetNext()) {
    if (use.InstanceOf(entry->GetName()) == 0) continue;
    const TTemplateSountoryInOut* member = Side::Member(node, entry->GetName());
    if (member == nullptr) continue;
    const int m = GroupInstanceNumber(member->Name, entry->GetName());
    if (m > number) entry->SetName(member->Name + " " + std::to_string(m - 1));
  }
}

// The entry's whole instance, then the instance of the same number of the
// other side's group of that name.
template <class Side, class OtherSide>
void DeleteEntryInstance(TSountoryNodeBuiltin& node, typename Side::Entry* entry) {
  const TTemplateSountoryNode* tmpl = TemplateOfNode(node);
  const TTemplateSountoryInOutGroupUse* use = tmpl != nullptr ? Side::UseOf(*tmpl, entry->GetName()) : nullptr;
  if (use == nullptr) return;
  const TTemplateSountoryInOut* member = Side::Member(node, entry->GetName());
  // The number is read before anything is deleted, because DeleteInstance can free this entry and
  // rename others.
  const int number = member != nullptr ? GroupInstanceNumber(member->Name, entry->GetName()) : 0;
  // For a single group 0 is a real instance number, that of the plain member names, and goes on to
  // DeleteInstance.
  if (number == 0 && !use->IsSingle()) {
    // A name such as "OperandX1" from a file belongs to no instance.
    delete entry;
    return;
  }
  const std::string group = use->GetName();
  DeleteInstance<Side>(node, *use, number);
  // Both sides lose the same number: deleting output instance 2 also deletes input instance 2 of
  // the group with that name.
  if (const TTemplateSountoryInOutGroupUse* paired = Side::OtherSideUse(*tmpl, group)) {
    DeleteInstance<OtherSide>(node, *paired, number);
  }
}

// Keeps two counts: item numbers the uses that are not skipped, k numbers them all. With uses A, B
// and C and B skipped, item 2 is C and index receives 3. Without an item n the index is left
// untouched.
template <class Skip>
const TTemplateSountoryInOutGroupUse* MenuItemUse(const TTemplateGroupUseList& uses, int n, int* index, Skip skip) {
  int k = 0;
  int item = 0;
  for (const auto& use : uses) {
    ++k;
    if (skip(*use)) continue;
    if (++item == n) {
      if (index != nullptr) *index = k;
      return use.get();
    }
  }
  return nullptr;
}

}  // namespace

const TTemplateSountoryNode* TemplateOfNode(const TSountoryNodeBuiltin& node) {
  return FindTemplateSountoryNode(node.GetAction());
}

// List order matters where one member's name begins another's. If "Length" stood before "Length
// Factor", the entry "Length Factor 2" would find "Length", and its rest " Factor 2" would read as
// number 0.
const TTemplateSountoryInOut* GetInputGroupMember(const TSountoryNodeBuiltin& node, const std::string& name) {
  const TTemplateSountoryNode* tmpl = TemplateOfNode(node);
  return tmpl != nullptr ? GroupMemberOf(tmpl->GetInputGroupUses(), name) : nullptr;
}

const TTemplateSountoryInOut* GetOutputGroupMember(const TSountoryNodeBuiltin& node, const std::string& name) {
  const TTemplateSountoryNode* tmpl = TemplateOfNode(node);
  return tmpl != nullptr ? GroupMemberOf(tmpl->GetOutputGroupUses(), name) : nullptr;
}

// For the member "Operand", "Operand 12" leaves " 12" and gives 12. "Operand" leaves nothing and
// "Operand 1a" meets a letter, so both give 0.
int GroupInstanceNumber(const std::string& member, const std::string& name) {
  // This test also keeps the substr below in range, as the name is then at least as long as the
  // member.
  if (!BeginsWith(name, member)) return 0;
  // The rest as a whole number: leading blanks, a sign, decimal digits and
  // nothing else. A name from a file such as "OperandX" has none.
  const std::string rest = name.substr(member.size(), 10);
  std::size_t i = rest.find_first_not_of(' ');
  if (i == std::string::npos) return 0;
  const bool negative = rest[i] == '-';
  if (rest[i] == '-' || rest[i] == '+') ++i;
  // A sign with nothing after it is no number.
  if (i == rest.size()) return 0;
  // The rest holds at most ten digits, which fit 64 bits, so the range test can wait until after
  // the loop.
  std::int64_t n = 0;
  for (; i < rest.size(); ++i) {
    if (rest[i] < '0' || rest[i] > '9') return 0;
    n = n * 10 + (rest[i] - '0');
  }
  // A rest such as "4000000000" is beyond int and counts as no number. What passes can also be
  // negated within int.
  if (n > INT32_MAX) return 0;
  return static_cast<int>(negative ? -n : n);
}

// 0 alone does not tell a plain member name from a name outside the groups; GetInputGroupMember
// does.
int GetInputGroupNumber(const TSountoryNodeBuiltin& node, const std::string& name) {
  const TTemplateSountoryInOut* member = GetInputGroupMember(node, name);
  return member != nullptr ? GroupInstanceNumber(member->Name, name) : 0;
}

int GetOutputGroupNumber(const TSountoryNodeBuiltin& node, const std::string& name) {
  const TTemplateSountoryInOut* member = GetOutputGroupMember(node, name);
  return member != nullptr ? GroupInstanceNumber(member->Name, name) : 0;
}

void DeleteInputGroupInstance(TSountoryNodeBuiltin& node, const TTemplateSountoryInOutGroupUse& use, int number) {
  DeleteInstance<TInputSide>(node, use, number);
}

void DeleteOutputGroupInstance(TSountoryNodeBuiltin& node, const TTemplateSountoryInOutGroupUse& use, int number) {
  DeleteInstance<TOutputSide>(node, use, number);
}

// The input may be freed by this call, so the caller must not use the pointer afterwards.
void DeleteInputWithItsInstance(TSountoryNodeBuiltin& node, TSountoryNodeInput* input) {
  DeleteEntryInstance<TInputSide, TOutputSide>(node, input);
}

void DeleteOutputWithItsInstance(TSountoryNodeBuiltin& node, TSountoryNodeOutput* output) {
  DeleteEntryInstance<TOutputSide, TInputSide>(node, output);
}

bool HasTableColumnGroups(int action) {
  if (action < 0 || action >= BuiltinActionCount) return false;
  const TTemplateSountoryNode* tmpl = FindTemplateSountoryNode(action);
  if (tmpl == nullptr) return false;
  // Pointers to the two lists are walked, so neither list is copied.
  for (const auto* uses : {&tmpl->GetInputGroupUses(), &tmpl->GetOutputGroupUses()}) {
    for (const auto& use : *uses) {
      if (use->IsTableColumnGroup()) return true;
    }
  }
  return false;
}

// Groups shared with the output side are left out here because their output item adds both halves.
const TTemplateSountoryInOutGroupUse* InputMenuItemUse(const TTemplateSountoryNode& tmpl, int n, int* index) {
  return MenuItemUse(tmpl.GetInputGroupUses(), n, index, [&tmpl](const TTemplateSountoryInOutGroupUse& use) {
    return tmpl.FindOutputGroupUse(use.GetName()) != nullptr;
  });
}

// Nothing is skipped, so the place stored in index equals n.
const TTemplateSountoryInOutGroupUse* OutputMenuItemUse(const TTemplateSountoryNode& tmpl, int n, int* index) {
  return MenuItemUse(tmpl.GetOutputGroupUses(), n, index, [](const TTemplateSountoryInOutGroupUse&) { return false; });
}

// A maximum of 0 means no limit, so a group with 0 as both counts is not fixed, while one with 3
// as both is.
bool IsFixedCountGroup(const TTemplateSountoryInOutGroupUse& use) {
  return use.GetMaxCount() == use.GetMinCount() && use.GetMaxCount() != 0;
}

namespace {

// Items of groups made per column can always be chosen; the others until a
// maximum is reached.
bool MenuText(const TTemplateSountoryInOutGroupUse* use, const std::string& text, int count, std::string& caption,
              bool& enabled) {
  // Both results are reset first, so a false return leaves nothing over from an earlier item.
  caption.clear();
  enabled = false;
  if (use == nullptr) return false;
  if (use->IsTableColumnGroup()) {
    caption = text;
    enabled = true;
    return true;
  }
  if (IsFixedCountGroup(*use)) return false;
  caption = text;
  // With a maximum of 4, three instances leave the item enabled and four disable it. The item
  // keeps its caption either way, as the return value stays true.
  enabled = use->GetMaxCount() == 0 || count < use->GetMaxCount();
  return true;
}

}  // namespace

bool AddInputMenuText(const TTemplateSountoryNode* tmpl, const TSountoryNodeBuiltin& node, int n, std::string& caption,
                      bool& enabled) {
  const TTemplateSountoryInOutGroupUse* use = tmpl != nullptr ? InputMenuItemUse(*tmpl, n, nullptr) : nullptr;
  // MenuText is called without a use so that the caption and the enabled state are cleared here
  // too.
  if (use == nullptr) return MenuText(nullptr, "", 0, caption, enabled);
  const std::string text =
      use->IsTableColumnGroup() ? "Add Inputs " + use->GetName() + "..." : "Add Input Group " + use->GetName();
  return MenuText(use, text, use->CountOnNodeInputs(node), caption, enabled);
}

bool AddOutputMenuText(const TTemplateSountoryNode* tmpl, const TSountoryNodeBuiltin& node, int n, std::string& caption,
                       bool& enabled) {
  const TTemplateSountoryInOutGroupUse* use = tmpl != nullptr ? OutputMenuItemUse(*tmpl, n, nullptr) : nullptr;
  if (use == nullptr) return MenuText(nullptr, "", 0, caption, enabled);
  std::string text;
  if (use->IsTableColumnGroup()) {
    text = "Add Outputs " + use->GetName() + "...";
  } else if (tmpl->FindInputGroupUse(use->GetName()) != nullptr) {
    text = "Add Input and Output Group " + use->GetName();
  } else {
    text = "Add Output Group " + use->GetName();
  }
  // For a paired group too, only the instances on the output side are counted against the maximum.
  return MenuText(use, text, use->CountOnNodeOutputs(node), caption, enabled);
}
