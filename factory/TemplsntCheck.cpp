// Whether a factory fits the template of its role: the runners of Change Wave
// Window, Note Player and Music Processor factories feed and read inputs and
// outputs by name, so before they run each one the template names must be
// there with types and domains the runner can rely on.
#include "factory/Templsnt.h"
#include "factory/unitSnt.h"
#include "foundation/quoted.h"

namespace {

// Both sides take the template's type; the value domain too, except for a
// wave that may be mono or stereo whatever its domain.
template <class Entry>
bool FitsTypeAndDomain(const Entry& entry, const TTemplateSountoryInOut& t, const std::string& prefix,
                       std::string& message) {
  std::string text;
  if (!entry.CheckTypeDomain(t.ValueType, text)) {
    message = prefix + text;
    return false;
  }
  if (t.ValueType == GHDWave && t.CanChangeWaveSubtype) return true;
  if (!entry.CheckValueDomain(t.ValueDomain, text)) {
    message = prefix + text;
    return false;
  }
  return true;
}

bool CheckInput(const TUnitSountory& factory, const TTemplateSountoryInOut& t, const std::string& name,
                std::string& message) {
  const TSountoryInput* input = factory.FindInput(name);
  if (input == nullptr) {
    if (!t.Required) return true;
    message = "Cannot find Input " + Quoted(name) + ".";
    return false;
  }
  const std::string prefix = "Input " + Quoted(name) + " is incorrect: ";
  if (t.Mandatory || !input->IsMandatory()) return FitsTypeAndDomain(*input, t, prefix, message);
  message = prefix + "Input " + Quoted(name) + " cannot accept empty values.";
  return false;
}

// A fixed output whose template is mandatory cannot be optional on the
// factory; a group member that is optional cannot be mandatory there.
bool CheckOutput(const TUnitSountory& factory, const TTemplateSountoryInOut& t, const std::string& name,
                 bool groupMember, std::string& message) {
  const TSountoryOutput* output = factory.FindOutput(name);
  if (output == nullptr) {
    if (!t.Required) return true;
    message = "Cannot find Output " + Quoted(name) + ".";
    return false;
  }
  const std::string prefix = "Output " + Quoted(name) + " is incorrect: ";
  const bool mandatory = output->IsMandatory();
  const bool fits = groupMember ? (t.Mandatory || !mandatory) : (!t.Mandatory || mandatory);
  if (!fits) {
    message = prefix + "Output " + Quoted(name) +
              (groupMember ? " cannot accept empty values." : " can only accept mandatory values.");
    return false;
  }
  if (mandatory && !output->IsConnectedOrHasValue()) {
    message = "Output " + Quoted(name) + " is mandatory, but is not used.";
    return false;
  }
  return FitsTypeAndDomain(*output, t, prefix, message);
}

// Every member of every use, instance by instance up to the highest present.
template <class Count, class CheckOne>
bool CheckGroupUses(const TTemplateGroupUseList& uses, Count count, CheckOne checkOne) {
  for (const auto& use : uses) {
    const int n = count(*use);
    for (const auto& member : use->GetGroup().GetMembers()) {
      for (int i = 1; i <= n; ++i) {
        if (!checkOne(*member, use->InstanceName(*member, i))) return false;
      }
    }
  }
  return true;
}

}  // namespace

bool TTemplateSountory::Check(const TUnitSountory& factory, std::string& message) const {
  for (const auto& in : GetInputs()) {
    if (!CheckInput(factory, *in, in->Name, message)) return false;
  }
  for (const auto& out : GetOutputs()) {
    if (!CheckOutput(factory, *out, out->Name, false, message)) return false;
  }
  const auto checkInput = [&](const TTemplateSountoryInOut& t, const std::string& name) {
    return CheckInput(factory, t, name, message);
  };
  const auto checkOutput = [&](const TTemplateSountoryInOut& t, const std::string& name) {
    return CheckOutput(factory, t, name, true, message);
  };
  return CheckGroupUses(
             GetInputGroupUses(),
             [&](const TTemplateSountoryInOutGroupUse& u) { return u.CountOnFactoryInputs(factory); }, checkInput) &&
         CheckGroupUses(
             GetOutputGroupUses(),
             [&](const TTemplateSountoryInOutGroupUse& u) { return u.CountOnFactoryOutputs(factory); }, checkOutput);
}
