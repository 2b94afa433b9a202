// The numbered group instances of a builtin node: which template member an
// input or output is an instance of, its instance number, deleting an
// instance with the renumbering of the higher ones, and the popup items that
// add instances. Group instances exist only as the node's entries and their
// names, so every answer reads the current entries again. Nodes read from
// files may carry entries unlike their template (missing, extra, gaps,
// doubles): the first entry of a name counts.
#pragma once

#include <string>

#include "factory/Templsnt.h"

class TSountoryNodeBuiltin;
class TSountoryNodeInput;
class TSountoryNodeOutput;

// The template of the node's action; none for a code without one.
const TTemplateSountoryNode* TemplateOfNode(const TSountoryNodeBuiltin& node);

// The first member, over the template's input (output) group uses in list
// order, whose name the entry's name begins with; none when there is none.
const TTemplateSountoryInOut* GetInputGroupMember(const TSountoryNodeBuiltin& node, const std::string& name);
const TTemplateSountoryInOut* GetOutputGroupMember(const TSountoryNodeBuiltin& node, const std::string& name);
// The same over the uses given (mandatory inputs are asked for per sample).
inline const TTemplateSountoryInOut* GroupMemberOf(const TTemplateGroupUseList& uses, const std::string& name) {
  for (const auto& use : uses) {
    for (const auto& member : use->GetGroup().GetMembers()) {
      const std::string& m = member->Name;
      if (name.size() >= m.size() && std::char_traits<char>::compare(name.data(), m.data(), m.size()) == 0) {
        return member.get();
      }
    }
  }
  return nullptr;
}
// What follows the member's name (at most ten characters, the blank
// included) read as a whole decimal number; 0 when the name is the member's
// own, when it is no group member, and when the rest is no number.
int GetInputGroupNumber(const TSountoryNodeBuiltin& node, const std::string& name);
int GetOutputGroupNumber(const TSountoryNodeBuiltin& node, const std::string& name);
int GroupInstanceNumber(const std::string& member, const std::string& name);

// Deletes instance number of the use (number 0: the plain member names) with
// the connections of its entries, then every entry of the use numbered
// higher takes the number one lower.
void DeleteInputGroupInstance(TSountoryNodeBuiltin& node, const TTemplateSountoryInOutGroupUse& use, int number);
void DeleteOutputGroupInstance(TSountoryNodeBuiltin& node, const TTemplateSountoryInOutGroupUse& use, int number);

// Deletes the group instance the entry belongs to and the instance of the
// same number of the other side's group of that name; an entry of no group
// stays, one whose name carries no number is deleted alone.
void DeleteInputWithItsInstance(TSountoryNodeBuiltin& node, TSountoryNodeInput* input);
void DeleteOutputWithItsInstance(TSountoryNodeBuiltin& node, TSountoryNodeOutput* output);

// The action's template has a group made per table column on either side.
bool HasTableColumnGroups(int action);

// ---- The popup items that add group instances ----
// Item n (from 1) of a node's input popup: the input group uses in list order
// without those whose name an output group use shares; of the output popup:
// every output group use. The use of item n and its place among all uses of
// its side (from 1); none when there is no item n.
const TTemplateSountoryInOutGroupUse* InputMenuItemUse(const TTemplateSountoryNode& tmpl, int n, int* index);
const TTemplateSountoryInOutGroupUse* OutputMenuItemUse(const TTemplateSountoryNode& tmpl, int n, int* index);
// A group whose count is fixed (its non-zero maximum is its minimum): its
// item holds a number but offers nothing, so callers ask every item number.
bool IsFixedCountGroup(const TTemplateSountoryInOutGroupUse& use);
// The caption of item n of the template (none: no items) for the node, and
// whether it can be chosen now; false when item n offers nothing.
bool AddInputMenuText(const TTemplateSountoryNode* tmpl, const TSountoryNodeBuiltin& node, int n, std::string& caption,
                      bool& enabled);
bool AddOutputMenuText(const TTemplateSountoryNode* tmpl, const TSountoryNodeBuiltin& node, int n, std::string& caption,
                       bool& enabled);
