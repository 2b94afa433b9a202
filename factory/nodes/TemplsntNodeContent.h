// What the families of builtin actions add to their templates, and the short
// forms their lists are written in: "In" an input, "Out" an output, each with
// name, border position, type, value domain (and for inputs mandatory and a
// default). Each list is in the order the entries are added, which is the
// reverse of the order the template (and a new node) holds them in.
#pragma once

#include "factory/nodes/TemplsntNodeGroups.h"
#include "factory/nodes/TemplsntNodes.h"

// The content of each family of actions; false for a code of another family.
bool AddSoundActionContent(TTemplateSountoryNode& tmpl, const TSharedNodeGroups& groups);
bool AddValueActionContent(TTemplateSountoryNode& tmpl, const TSharedNodeGroups& groups);
bool AddOtherActionContent(TTemplateSountoryNode& tmpl, const TSharedNodeGroups& groups);

namespace node_content {

inline constexpr bool M = true;   // mandatory
inline constexpr bool O = false;  // optional

inline void In(TTemplateSountoryNode& t, const char* name, double position, int type, int domain, bool mandatory) {
  AddNodeTemplateInput(t, name, position, type, domain, mandatory);
}

inline void InDefault(TTemplateSountoryNode& t, const char* name, double position, int type, int domain, bool mandatory,
                      double number, TUnitKind unit = EHNone) {
  AddNodeTemplateInputWithDefault(t, name, position, type, domain, mandatory, number, unit);
}

inline void Out(TTemplateSountoryNode& t, const char* name, double position, int type, int domain = VDAllValues) {
  AddNodeTemplateOutput(t, name, position, type, domain);
}

inline void InGroup(TTemplateSountoryNode& t, const TSharedNodeGroups::Group& group, double weight, int minCount,
                    int maxCount) {
  t.AddInputGroupUse(group, weight, minCount, maxCount);
}

inline void OutGroup(TTemplateSountoryNode& t, const TSharedNodeGroups::Group& group, double weight, int minCount,
                     int maxCount) {
  t.AddOutputGroupUse(group, weight, minCount, maxCount);
}

}  // namespace node_content
