/*
 * Builds one template per builtin action and hands it over to the template registry. For each code
 * the three families of content functions are asked in turn, and they fill the template through
 * the small builder functions here, which fix the flags that the entries share.
 */
#include "factory/nodes/TemplsntNodes.h"

#include "factory/nodes/TemplsntNodeContent.h"
#include "factory/sntVocabulary.h"
#include "foundation/guialg.h"

TTemplateSountoryInOut* AddNodeTemplateInput(TTemplateSountoryNode& tmpl, const std::string& name, double position,
                                             int valueType, int valueDomain, bool mandatory) {
  return tmpl.AddInput(name, position, valueType, valueDomain, true, "", mandatory, false, true);
}

TTemplateSountoryInOut* AddNodeTemplateInputWithDefault(TTemplateSountoryNode& tmpl, const std::string& name,
                                                        double position, int valueType, int valueDomain, bool mandatory,
                                                        double defaultNumber, TUnitKind unit) {
  // The default goes in after the input exists, so this input has the same flags as one without a
  // default.
  TTemplateSountoryInOut* input = AddNodeTemplateInput(tmpl, name, position, valueType, valueDomain, mandatory);
  input->SetDefaultValue(defaultNumber, unit);
  return input;
}

TTemplateSountoryInOut* AddNodeTemplateOutput(TTemplateSountoryNode& tmpl, const std::string& name, double position,
                                              int valueType, int valueDomain) {
  return tmpl.AddOutput(name, position, valueType, valueDomain, true, "", true, false, "");
}

void BuildSountoryNodeTemplates() {
  static bool built = false;
  if (built) return;
  built = true;
  const TSharedNodeGroups groups = BuildSharedNodeGroups();
  for (int action = 0; action < BuiltinActionCount; ++action) {
    // The code doubles as the index of the caption, so BuiltinActionCaptions must follow the order
    // of the action codes.
    auto tmpl = std::make_unique<TTemplateSountoryNode>(action, BuiltinActionCaptions[action]);
    // The || stops at the first family that knows the code, so a family that answers false must
    // have added nothing.
    const bool made = AddSoundActionContent(*tmpl, groups) || AddValueActionContent(*tmpl, groups) ||
                      AddOtherActionContent(*tmpl, groups);
    GUI_ASSERT(made);
    TTemplateSountoryNode::Register(std::move(tmpl));
  }
}
