/*
 * Ties a node to the factory it uses, along two paths. Synchronising makes the node's inputs and
 * outputs anew from the used factory; resolving finds that factory by name, keeps a weak pointer
 * to it in SountoryDef and compares the entries by name, linking those that fit. The matching
 * steps use SountoryDef without a test, so FindUsedFactory must have succeeded first. The kinds
 * differ in the shared steps they combine and in the entry names they treat specially. A check
 * stops at its first failure and leaves the text in message.
 */
#include "factory/sntNodeUseFactory.h"

#include <algorithm>

#include "factory/FactoryMainWindow.h"
#include "factory/Templsnt.h"
#include "factory/unitSnt.h"
#include "foundation/Values/ValueKindRules.h"
#include "foundation/guialg.h"
#include "foundation/quoted.h"

namespace {

// Exact, case-sensitive comparison; an empty list gives false, so passing {} excludes or relaxes
// nothing.
bool Among(const std::string& name, const std::vector<std::string>& names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The kind and domain of an entry (what, name) fit a kind and domain
// (outerWhat); else false with "The typedomain ... does not fit in
// typedomain ..." or its twin for the domain.
bool KindAndDomainFit(const std::string& what, const std::string& name, int kind, int domain, int outerKind,
                      int outerDomain, const std::string& outerWhat, std::string& message) {
  // Returns false itself so that a caller can report and fail in one statement. outerWhat brings
  // its own leading space, as in " of Factory Input".
  const auto misfit = [&](const std::string& word, const std::string& own, const std::string& outer) {
    message = "The " + word + " " + Quoted(own) + " of " + what + " " + Quoted(name) + " does not fit in " + word +
              " " + Quoted(outer) + outerWhat + ".";
    return false;
  };
  // The fit is asked one way, along the flow of the value: a node input must fit the factory input
  // it feeds, a factory output the node output it feeds. Swapping the two sides would change which
  // pairs are accepted.
  if (!ValueKindFitsKind(kind, outerKind))
    return misfit("typedomain", ExtValueKindName(kind), ExtValueKindName(outerKind));
  if (!DomainFitsDomain(domain, outerDomain)) return misfit("domain", DomainName(domain), DomainName(outerDomain));
  return true;
}

}  // namespace

// Only the name is kept; SountoryDef stays empty until FindUsedFactory has run, even when a
// factory of that name is open.
TSountoryNodeUseFactory::TSountoryNodeUseFactory(const std::string& name, const std::string& nameFactory,
                                                 TUnitSountory* factory, const TSntRect& rectangle)
    : TSountoryNode(name, factory, rectangle), NameFactory(nameFactory) {}

int TSountoryNodeUseFactory::GetImageIndex() const { return SntNodeKindImageIndex[GetSntNodeKind()]; }

// The stored flag decides here. MatchInput asks through this virtual method, so a kind that forces
// an input to be mandatory also passes the match with a mandatory factory input.
bool TSountoryNodeUseFactory::IsInputMandatory(const TSountoryNodeInput& input) const {
  return input.GetMandatoryFlag();
}

// Walks the node's inputs and looks each one up by name, not through its stored link. The used
// factory decides what is mandatory; an input it does not have is passed over. Without a resolved
// factory only the wave names are checked, and ValidateNode reports the missing factory.
bool TSountoryNodeUseFactory::ValidateInputs(std::string& message) const {
  const TUnitSountory* SountoryDef = GetSountoryDef();
  GUI_ASSERT(SountoryDef);
  if (SountoryDef != nullptr) {
    for (const TSountoryNodeInput* input = FirstInput(); input != nullptr; input = input->GetNext()) {
      const TSountoryInput* used = SountoryDef->FindInput(input->GetName());
      if (used != nullptr && used->IsMandatory() && !input->IsConnectedOrHasValue()) {
        message = "Input " + Quoted(input->GetName()) + " is mandatory.";
        return false;
      }
    }
  }
  return CheckWaveNames(message);
}

bool TSountoryNodeUseFactory::ValidateNode(std::string& message) const {
  const TUnitSountory* SountoryDef = GetSountoryDef();
  GUI_ASSERT(SountoryDef);
  if (SountoryDef == nullptr) {
    message = "Factory " + Quoted(NameFactory) + " not found.";
    return false;
  }
  if (SountoryDef->CheckMandatoryOutputs(message)) return true;
  // Puts the place in front of the inner text, giving: at Factory "A": followed by what
  // CheckMandatoryOutputs reported.
  message = "at Factory " + Quoted(NameFactory) + ": " + message;
  return false;
}

bool TSountoryNodeUseFactory::FindUsedFactory(std::string& message) {
  TUnitSountory* used = FactoryMainWindow().FindFactoryDocument(NameFactory);
  // A failed search also clears the pointer, so a factory found by an earlier resolution does not
  // linger after the name has changed.
  SountoryDef = used != nullptr ? TWeakPointer<TUnitSountory>(used, used->Life) : TWeakPointer<TUnitSountory>();
  if (used != nullptr) return true;
  message = "Factory " + Quoted(NameFactory) + " not found.";
  return false;
}

// The order matters: both matches dereference the pointer that FindUsedFactory sets, and the short
// circuit keeps them from running when it fails.
bool TSountoryNodeUseFactory::ResolveUsedFactory(std::string& message) {
  return FindUsedFactory(message) && MatchInputs(message, {}) && MatchOutputs(message);
}

// Goes by the used factory's inputs, so inputs the node has on top of those, such as a loop's
// "Count", raise no error. Excluded inputs are skipped altogether and get no link here. Links made
// before a failure stay in place.
bool TSountoryNodeUseFactory::MatchInputs(std::string& message, const std::vector<std::string>& excluded,
                                          const std::vector<std::string>& relaxed) {
  TUnitSountory* used = GetSountoryDef();
  for (TSountoryInput* input = used->FirstInput(); input != nullptr; input = input->GetNext()) {
    if (Among(input->GetName(), excluded)) continue;
    if (!MatchInput(message, *input, Among(input->GetName(), relaxed))) return false;
  }
  return true;
}

bool TSountoryNodeUseFactory::MatchInput(std::string& message, TSountoryInput& used, bool relaxed) {
  const std::string& name = used.GetName();
  TSountoryNodeInput* input = FindInput(name);
  if (input == nullptr) {
    // A table column may be absent from the node; it then passes without a link.
    if (used.IsTableColumn) return true;
    message = "Input " + Quoted(name) + " not found, needed by Factory " + Quoted(NameFactory) + ".";
    return false;
  }
  if (!KindAndDomainFit("Node Input", name, input->GetValueDomType(), input->GetValueDomain(), used.GetValueDomType(),
                        used.GetValueDomain(), " of Factory Input", message)) {
    return false;
  }
  // One way only: an optional factory input accepts a mandatory node input. Relaxing is needed for
  // the wave formula's two lengths, which IsInputMandatory reports as optional whatever their
  // flag, so a mandatory factory input of that name could otherwise not match.
  if (!relaxed && used.IsMandatory() && !IsInputMandatory(*input)) {
    message = "Node Input " + Quoted(name) + " must be mandatory when the Factory Input is mandatory.";
    return false;
  }
  input->SetUsedFactoryInput(&used);
  return true;
}

// Goes by the node's outputs, the reverse of MatchInputs: a factory output that the node does not
// show is no error, but a node output without a source is.
bool TSountoryNodeUseFactory::MatchOutputs(std::string& message) {
  for (TSountoryNodeOutput* output = FirstOutput(); output != nullptr; output = output->GetNext()) {
    if (SkipsOutputInMatch(output->GetName())) continue;
    if (!MatchOutput(message, *output)) return false;
  }
  return true;
}

bool TSountoryNodeUseFactory::MatchOutput(std::string& message, TSountoryNodeOutput& output) {
  const std::string& name = output.GetName();
  TSountoryOutput* used = GetSountoryDef()->FindOutput(name);
  if (used == nullptr) {
    message = "Output " + Quoted(name) + " not found at Factory " + Quoted(NameFactory) + ".";
    return false;
  }
  if (!KindAndDomainFit("Factory Output", name, used->GetValueDomType(), used->GetValueDomain(),
                        output.GetValueDomType(), output.GetValueDomain(), " of Node Output", message)) {
    return false;
  }
  // A mandatory node output promises a value, which an optional factory output cannot guarantee.
  // The reverse, a mandatory factory output behind an optional node output, passes.
  if (IsOutputMandatory(output) && !used->IsMandatory()) {
    message = "Factory Input" + Quoted(name) + " must be mandatory when the Node Output is mandatory.";
    return false;
  }
  output.SetUsedFactoryOutput(used);
  return true;
}

// Like MatchOutput, but against fixed demands instead of a node output, so it sets no link. The
// output must exist even when mandatory is false; that argument only drops the last test.
bool TSountoryNodeUseFactory::CheckRequiredOutput(std::string& message, const std::string& name, int kind, int domain,
                                                  bool mandatory) const {
  const TSountoryOutput* used = GetSountoryDef()->FindOutput(name);
  if (used == nullptr) {
    message = "Output " + Quoted(name) + " not found at Factory " + Quoted(NameFactory) + ".";
    return false;
  }
  if (!KindAndDomainFit("Output", name, used->GetValueDomType(), used->GetValueDomain(), kind, domain, "", message)) {
    return false;
  }
  if (mandatory && !used->IsMandatory()) {
    message = "Output " + Quoted(name) + " must be mandatory.";
    return false;
  }
  return true;
}

// Asks for equal types and domains where the matching is content with a fit. Outputs that are not
// public do not take part.
bool TSountoryNodeUseFactory::CheckIterationPairs(std::string& message) const {
  const TUnitSountory* used = GetSountoryDef();
  for (const TSountoryOutput* output = used->FirstOutput(); output != nullptr; output = output->GetNext()) {
    if (!output->IsPublic) continue;
    const std::string head = "Output " + Quoted(output->GetName());
    const std::string tail = " Input of Factory " + Quoted(NameFactory) + ".";
    const TSountoryInput* input = used->FindInput(output->GetName());
    if (input == nullptr) {
      // A table column output needs no input of its name, but when there is one the tests below
      // still apply to it.
      if (output->IsTableColumn) continue;
      message = head + " has no corresponding Input at Factory " + Quoted(NameFactory) + ".";
      return false;
    }
    if (input->GetValueDomType() != output->GetValueDomType()) {
      message = head + " has an other typedomain than the corresponding" + tail;
      return false;
    }
    if (input->GetValueDomain() != output->GetValueDomain()) {
      message = head + " has an other valuedomain than the corresponding" + tail;
      return false;
    }
    if (input->IsMandatory() != output->IsMandatory()) {
      message = head + " has an other mandatory type than the corresponding" + tail;
      return false;
    }
  }
  return true;
}

// Marking comes first because new entries start unmarked: that is how the merge can tell the old
// entries from those just created.
void TSountoryNodeUseFactory::Synchronise(TUnitSountory& used) {
  MarkAllInputsOutputs();
  SynchroniseWithUsedFactory(used);
  MergeAfterSynchronise();
}

// Does nothing, without a message, when no such factory is open. It works on its own lookup and
// leaves SountoryDef as it was.
void TSountoryNodeUseFactory::SynchroniseWithFactoryByName() {
  TUnitSountory* used = FactoryMainWindow().FindFactoryDocument(NameFactory);
  if (used == nullptr) return;
  Synchronise(*used);
  used->SetModified();
  GetFactory()->SetModified();
}

// Needs an earlier successful resolution; it does not search for the factory itself. The place is
// put in front of the used factory's own message, as in ValidateNode.
bool TSountoryNodeUseFactory::ValidateUsedFactory(int stamp, std::string& message) const {
  TUnitSountory* SountoryDef = GetSountoryDef();
  GUI_ASSERT(SountoryDef);
  if (SountoryDef == nullptr) {
    message = "Factory " + Quoted(NameFactory) + " not found.";
    return false;
  }
  if (SountoryDef->Validate(stamp, message)) return true;
  message = "at Factory " + Quoted(NameFactory) + ": " + message;
  return false;
}

void TSountoryNodeUseFactory::AddInputsFromFactory(const TUnitSountory& used, bool onlyPublic) {
  for (const TSountoryInput* input = used.FirstInput(); input != nullptr; input = input->GetNext()) {
    if (onlyPublic && !input->IsPublic) continue;
    // The constructor appends the input to the node's list, so the pointer is not kept here and
    // the order follows the used factory. The stored flag is copied, not the answer of
    // IsMandatory().
    new TSountoryNodeInput(input->GetName(), this, input->GetHeight(), input->GetValueDomType(),
                           input->GetValueDomain(), input->GetMandatoryFlag());
  }
}

void TSountoryNodeUseFactory::AddOutputsFromFactory(const TUnitSountory& used, bool onlyPublic) {
  for (const TSountoryOutput* output = used.FirstOutput(); output != nullptr; output = output->GetNext()) {
    if (onlyPublic && !output->IsPublic) continue;
    new TSountoryNodeOutput(output->GetName(), this, output->GetHeight(), output->GetValueDomType(),
                            output->GetValueDomain(), output->GetMandatoryFlag(), waveNodeMemNone);
  }
}

// Gives 0 when the template or its group is missing; a Mix Loop node then gets no results and its
// resolution checks no samples.
int TSountoryNodeUseFactory::MixWaveSampleCount(const TUnitSountory& used) {
  const TTemplateSountory* loopMix = FindTemplateSountory(sntRoleLoopMix);
  const TTemplateSountoryInOutGroupUse* use =
      loopMix != nullptr ? loopMix->FindOutputGroupUse("Mix Wave Sample") : nullptr;
  return use != nullptr ? use->CountOnFactoryOutputs(used) : 0;
}

// ---- The kinds ----

void TSountoryNodeDirect::SynchroniseWithUsedFactory(TUnitSountory& used) {
  // Takes over every entry, public or not, unlike the loop kinds.
  AddInputsFromFactory(used, false);
  AddOutputsFromFactory(used, false);
}

void TSountoryNodeAction::SynchroniseWithUsedFactory(TUnitSountory& used) {
  AddInputsFromFactory(used, false);
  // Only the outputs are limited to public ones; the inputs above are all taken over.
  AddOutputsFromFactory(used, true);
}

bool TSountoryNodeMixLoop::IsInputMandatory(const TSountoryNodeInput& input) const {
  return input.GetName() == "Wave" || input.GetName() == "Count" || input.GetMandatoryFlag();
}

void TSountoryNodeMixLoop::SynchroniseWithUsedFactory(TUnitSountory& used) {
  AddInputsFromFactory(used, true);
  const int count = MixWaveSampleCount(used);
  for (int i = 1; i <= count; ++i) {
    // Spreads the heights evenly and keeps clear of both ends: with count 3 they are 0.25, 0.5 and
    // 0.75. Without the cast the integer division would give 0 each time.
    new TSountoryNodeOutput("Result " + std::to_string(i), this, static_cast<double>(i) / (count + 1), GHDWave,
                            VDAllValues, true, waveNodeMemNone);
  }
}

// MatchOutputs is left out because the node's "Result 1", "Result 2" and so on are its own.
// Instead each sample number needs four outputs on the used factory, for 1: "Sample 1", "Position
// in Sample 1", "Position in Result 1" and "Volume 1". Only the volume may be optional, though it
// must exist.
bool TSountoryNodeMixLoop::ResolveUsedFactory(std::string& message) {
  if (!FindUsedFactory(message) || !MatchInputs(message, {"Counter"})) return false;
  const int count = MixWaveSampleCount(*GetSountoryDef());
  for (int i = 1; i <= count; ++i) {
    const std::string n = " " + std::to_string(i);
    if (!CheckRequiredOutput(message, "Sample" + n, GHDWave, VDAllValues, true) ||
        !CheckRequiredOutput(message, "Position in Sample" + n, GHDFactor, VDZeroInclOneIncl, true) ||
        !CheckRequiredOutput(message, "Position in Result" + n, GHDFactor, VDZeroInclOneIncl, true) ||
        !CheckRequiredOutput(message, "Volume" + n, GHDFactor, VDAllValues, false)) {
      return false;
    }
    // When the used factory has gained a sample since the last synchronisation, the node lacks the
    // matching result and fails here.
    if (FindOutput("Result" + n) == nullptr) {
      message = "Input " + Quoted("Result" + n) + " is not found.";
      return false;
    }
  }
  return true;
}

bool TSountoryNodeSimpleLoop::IsInputMandatory(const TSountoryNodeInput& input) const {
  return input.GetName() == "Count" || input.GetMandatoryFlag();
}

void TSountoryNodeSimpleLoop::SynchroniseWithUsedFactory(TUnitSountory& used) {
  AddInputsFromFactory(used, true);
  AddOutputsFromFactory(used, true);
  // The node's own output, not taken from the used factory; SkipsOutputInMatch therefore keeps it
  // out of MatchOutputs.
  new TSountoryNodeOutput("Count Iterations Run", this, 0.5, GHDInteger, VDPositive, true, waveNodeMemNone);
}

bool TSountoryNodeSimpleLoop::ResolveUsedFactory(std::string& message) {
  // "Count" is not excluded here: if the used factory has an input of that name, the node's must
  // fit it. The table variant does exclude it.
  return FindUsedFactory(message) && MatchInputs(message, {"Counter", "Count Iterations Run"}) &&
         MatchOutputs(message) && CheckIterationPairs(message);
}

bool TSountoryNodeTableSimpleLoop::IsInputMandatory(const TSountoryNodeInput& input) const {
  return input.GetName() == "Count" || input.GetMandatoryFlag();
}

void TSountoryNodeTableSimpleLoop::SynchroniseWithUsedFactory(TUnitSountory& used) {
  AddInputsFromFactory(used, true);
  AddOutputsFromFactory(used, true);
}

bool TSountoryNodeTableSimpleLoop::ResolveUsedFactory(std::string& message) {
  if (!FindUsedFactory(message)) return false;
  // The search goes by name alone, so the factory found may have another role. This is tested
  // before any entry is matched, giving a message about the role rather than about a missing
  // input.
  if (GetSountoryDef()->GetSntRoleKind() != sntRoleTableIterator) {
    message = "Factory " + Quoted(NameFactory) + " referred by " + Quoted(GetName()) +
              " has not a role \"Table Simple Loop\".";
    return false;
  }
  return MatchInputs(message, {"Counter", "Count", "Row Number"}) && MatchOutputs(message) &&
         CheckIterationPairs(message);
}

// Five names have a fixed answer whatever their flag. The two lengths are optional one by one
// because CheckWaveFormulaLength judges them together.
bool TSountoryNodeFormulaWave::IsInputMandatory(const TSountoryNodeInput& input) const {
  const std::string& name = input.GetName();
  if (name == "Time Length" || name == "Wave Count Length") return false;
  if (name == "Steps" || name == "Sample Frequency" || name == "Bytes per Sample") return true;
  return input.GetMandatoryFlag();
}

bool TSountoryNodeFormulaWave::ValidateInputs(std::string& message) const {
  // The length check runs only once the mandatory inputs are in order, so a missing one of those
  // is reported first.
  return CheckMandatoryInputs(message) && CheckWaveFormulaLength(message, false);
}

void TSountoryNodeFormulaWave::SynchroniseWithUsedFactory(TUnitSountory& used) {
  AddInputsFromFactory(used, true);
  new TSountoryNodeOutput("Wave", this, 0.5, GHDWave, VDAllValues, true, waveNodeMemNone);
}

bool TSountoryNodeFormulaWave::ResolveUsedFactory(std::string& message) {
  // The two positions need no input on the node. The node's "Wave" output is not matched by name;
  // what counts is that the used factory delivers a mandatory "Wave Value".
  return FindUsedFactory(message) &&
         MatchInputs(message, {"Factor Position", "Time Position"}, {"Time Length", "Wave Count Length"}) &&
         CheckRequiredOutput(message, "Wave Value", GHDWaveValue, VDAllValues, true);
}

// A new kind needs a case here as well as in NewUseFactoryNode; without one it gets an empty list
// here and nullptr there. The role for the table loop must stay the one its ResolveUsedFactory
// demands.
std::vector<sntRoleKind> RolesUsableByNodeKind(sntNodeKind kind) {
  switch (kind) {
    case sntNodeMixLoop:
      return {sntRoleLoopMix};
    case sntNodeFormulaWave:
      return {sntRoleFormulaWave};
    case sntNodeSimpleLoop:
      return {sntRoleCounterIterator};
    case sntNodeTableSimpleLoop:
      return {sntRoleTableIterator};
    case sntNodeAction:
      // The iterators first: an action node most often runs one of them.
      return {sntRoleCounterIterator, sntRoleTableIterator, sntRoleFileIterator, sntRoleActions};
    case sntNodeDirect:
      return {sntRoleFree};
    default:
      return {};
  }
}

TSountoryNodeUseFactory* NewUseFactoryNode(sntNodeKind kind, const std::string& name, const std::string& nameFactory,
                                           TUnitSountory* factory, const TSntRect& rectangle) {
  switch (kind) {
    case sntNodeMixLoop:
      return new TSountoryNodeMixLoop(name, nameFactory, factory, rectangle);
    case sntNodeFormulaWave:
      return new TSountoryNodeFormulaWave(name, nameFactory, factory, rectangle);
    case sntNodeSimpleLoop:
      return new TSountoryNodeSimpleLoop(name, nameFactory, factory, rectangle);
    case sntNodeTableSimpleLoop:
      return new TSountoryNodeTableSimpleLoop(name, nameFactory, factory, rectangle);
    case sntNodeAction:
      return new TSountoryNodeAction(name, nameFactory, factory, rectangle);
    case sntNodeDirect:
      return new TSountoryNodeDirect(name, nameFactory, factory, rectangle);
    default:
      return nullptr;
  }
}
