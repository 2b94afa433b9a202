// The runtime's structure: building it from its factory, copying it for an
// iteration, its factory inputs and outputs, and the finders.
#include "factory/runtime/sntRuntime.h"

#include "factory/Templsnt.h"
#include "factory/runtime/sntRuntimeAssertion.h"
#include "factory/runtime/sntRuntimeRequests.h"
#include "factory/sntInOut.h"
#include "factory/sntNodeBuiltin.h"
#include "factory/sntNodeUseFactory.h"
#include "factory/unitSnt.h"
#include "document/DocumentWindow.h"
#include "foundation/guialg.h"
#include "sound/SoundContainer.h"

namespace {

// The run-time twin of a design source, built in the same runtime.
TSountoryRuntimeSource* RuntimeSourceOf(TSountoryInputSource* design) {
  // Follows the back pointers that the run-time objects write into their design objects. It
  // therefore gives the right twin only after all objects of the runtime exist and before another
  // runtime is built from the same factory. An unconnected target has no design source and gets
  // null; any kind other than a factory input is taken to be a node output.
  if (design == nullptr) return nullptr;
  if (design->GetSntSountorySourceKind() == sntSountoryObjectInput) {
    return static_cast<TSountoryInput*>(design)->RuntimeInput;
  }
  return static_cast<TSountoryNodeOutput*>(design)->RuntimeOutput;
}

// ClassifyOutputs compares these with the template's group names, so they must match them letter
// for letter.
const std::string messageGroup = "Message";
const std::string filterResultGroup = "Filter Result";
const std::string waveWindowGroup = "Wave Window";
const std::string writeFileGroup = "Write File";

}  // namespace

// ---- Factory inputs -------------------------------------------------------------

TSountoryRuntimeInput::TSountoryRuntimeInput(TSountoryInput* design, TSountoryRuntime* owner)
    : TSountoryRuntimeSource(owner, design), DesignInput(design) {
  // The design input remembers one twin only: building another runtime from the same factory
  // overwrites this pointer.
  design->RuntimeInput = this;
}

TSountoryRuntimeInput::~TSountoryRuntimeInput() {
  // The design may be gone before the runtime, so it is asked about first. The pointer is cleared
  // only if it still names this object, otherwise the link of a runtime built later would be lost.
  if (GetOwnerRuntime()->DesignAlive() && DesignInput->RuntimeInput == this) DesignInput->RuntimeInput = nullptr;
}

bool TSountoryRuntimeInput::PointIn(TSntPoint point, double& distance, sntTouchPart& part) const {
  return DesignInput->PointIn(point, distance, part);
}

std::string TSountoryRuntimeInput::HintText() const {
  if (GetOwnerRuntime()->GetSntStatus() == sntNodeBefore) return "Undefined";
  if (GetValueTypeDomain() != GHDWave) return GetValueRef().DescribeBestUnit();
  std::string hint;
  // HasPlainValue is false as soon as there is a sound, so at most one of these two lines sets the
  // hint. A wave input with neither, or with a sound that has no content, gets an empty hint.
  if (HasPlainValue()) hint = "Wave: \"" + GetWaveName() + "\"";
  if (HasSound() && GetSound()->GetContentSound() != nullptr) hint = WaveHintOfSource(*this);
  return hint;
}

// These forwarders keep no copy and ask the design input at each call, so they may be used only
// while the design is alive.
const std::string& TSountoryRuntimeInput::GetName() const { return DesignInput->GetName(); }
const std::string& TSountoryRuntimeInput::GetDescription() const { return DesignInput->GetDescription(); }
int TSountoryRuntimeInput::GetSequence() const { return DesignInput->GetSequence(); }
int TSountoryRuntimeInput::GetValueTypeDomain() const { return DesignInput->GetValueDomType(); }
int TSountoryRuntimeInput::GetValueDomain() const { return DesignInput->GetValueDomain(); }
bool TSountoryRuntimeInput::IsMandatory() const { return DesignInput->IsMandatory(); }
bool TSountoryRuntimeInput::HasTypeGroup() const { return DesignInput->HasTypeGroup(); }
bool TSountoryRuntimeInput::IsPublic() const { return DesignInput->IsPublic; }
bool TSountoryRuntimeInput::GetMemSave() const { return DesignInput->GetWaveNodeMemKind() == waveNodeMemSave; }
bool TSountoryRuntimeInput::HasPlainValue() const { return !HasSound() && !GetValueRef().IsEmpty(); }

// The order of the tests decides. A wave starts as an empty text even when it has a value, then
// comes the present value, then a zero factor for an input with a type group, and last the default
// of the declared kind.
TSountoryValue TSountoryRuntimeInput::GetDialogValue() const {
  if (GetValueTypeDomain() == GHDWave) return TSountoryValue(std::string(), GHDWave);
  if (HasPlainValue()) return GetValue();
  if (HasTypeGroup()) return TSountoryValue(0.0, GHDFactor);
  return TSountoryValue(static_cast<TValueKind>(GetValueTypeDomain()));
}

// ---- Factory outputs ------------------------------------------------------------

TSountoryRuntimeOutput::TSountoryRuntimeOutput(TSountoryOutput* design, TSountoryRuntime* owner)
    : TSountoryRuntimeTarget(owner, design), DesignOutput(design) {
  // As with inputs, the runtime built last owns this link, and the destructor clears it only if it
  // is still its own.
  design->RuntimeOutput = this;
}

TSountoryRuntimeOutput::~TSountoryRuntimeOutput() {
  if (GetOwnerRuntime()->DesignAlive() && DesignOutput->RuntimeOutput == this) DesignOutput->RuntimeOutput = nullptr;
}

bool TSountoryRuntimeOutput::PointIn(TSntPoint point, double& distance, sntTouchPart& part) const {
  return DesignOutput->PointIn(point, distance, part);
}

std::string TSountoryRuntimeOutput::HintText() const {
  if (GetValueTypeDomain() == GHDWave) {
    std::string hint = "Undefined";
    // The later line wins: when there is a sound, the hint of its source replaces the text of the
    // output's own value.
    if (HasOwnValue()) hint = "Wave: \"" + GetOwnValueText() + "\"";
    if (HasSound()) hint = WaveHintOfSource(*GetSource());
    return hint;
  }
  if (HasOwnValue()) return GetOwnValue().DescribeBestUnit();
  if (GetSource() != nullptr) return GetSource()->SourceHint();
  return "Undefined";
}

const std::string& TSountoryRuntimeOutput::GetName() const { return DesignOutput->GetName(); }
int TSountoryRuntimeOutput::GetValueTypeDomain() const { return DesignOutput->GetValueDomType(); }
int TSountoryRuntimeOutput::GetValueDomain() const { return DesignOutput->GetValueDomain(); }
bool TSountoryRuntimeOutput::IsMandatory() const { return DesignOutput->IsMandatory(); }
bool TSountoryRuntimeOutput::IsTableColumn() const { return DesignOutput->IsTableColumn; }
bool TSountoryRuntimeOutput::GetMemSave() const { return DesignOutput->GetWaveNodeMemKind() == waveNodeMemSave; }
const std::string& TSountoryRuntimeOutput::GetWaveRefName() const { return DesignOutput->GetWaveRefName(); }

TSountoryValue TSountoryRuntimeOutput::GetValue() const {
  const int declared = GetValueTypeDomain();
  // Only a wave position needs another output to be worked out; every other kind is just converted
  // to the declared one.
  if (declared != GHDWavePos) return ConvertToDeclaredKind(GetValueRef(), declared);
  // The wave that the position refers to is looked up by name among the outputs of this same
  // runtime. Without it the position is worked out with no sound.
  const TSountoryRuntimeOutput* reference = GetOwnerRuntime()->FindOutput(GetWaveRefName());
  if (reference == nullptr) return GetWavePositionValue(nullptr);
  // The lease is a local object, so it is held until the position has been computed from its
  // sound.
  const TRuntimeSoundLease lease = reference->GetSound();
  return GetWavePositionValue(lease.GetSound());
}

bool TSountoryRuntimeOutput::RunAskResults(int maxDepth, int depth, std::string& error, bool& local) const {
  return RunAskResultsAndCheck(maxDepth, depth, error, local, GetValueTypeDomain(), GetValueDomain(), IsMandatory(),
                               GetName(), "Output");
}

// ---- The runtime ----------------------------------------------------------------

TSountoryRuntime::TSountoryRuntime(TUnitSountory* factory) : Factory(factory), FactoryLife(factory, factory->Life) {
  Build();
}

TSountoryRuntime::TSountoryRuntime(const TSountoryRuntime& other)
    : TSountoryRuntimeBase(), TSountoryTouchable(), TSntRuntimeTreeItem(), Factory(other.Factory),
      FactoryLife(other.Factory, other.Factory->Life) {
  // Only a runtime that has not started may be copied: the copy takes over input values, not the
  // results of nodes or outputs.
  if (other.GetSntStatus() != sntNodeBefore) RuntimeAssertion(__FILE__, "sountoryRuntimeOther->GetSntStatus() == sntNodeBefore", __LINE__);
  // The copy is built afresh from the factory, which also points the design inputs and outputs at
  // the copy's objects instead of those of the other runtime.
  Build();
  // Inputs are paired by index. This works because Build walks the same design chain for both
  // runtimes; the name check below catches a chain that changed in between.
  for (std::size_t i = 0; i < InputList.size(); ++i) {
    if (i >= other.InputList.size()) {
      RuntimeAssertion(__FILE__, "curSountoryRuntimeInputOther", __LINE__);
      // Leaves the loop before an index past the end of the other list is used.
      break;
    }
    TSountoryRuntimeInput& mine = *InputList[i];
    const TSountoryRuntimeInput& theirs = *other.InputList[i];
    if (mine.GetName() != theirs.GetName()) {
      RuntimeAssertion(__FILE__, "curSountoryRuntimeInputThis->GetName() == curSountoryRuntimeInputOther->GetName()", __LINE__);
    }
    if (mine.GetValueTypeDomain() == GHDWave) {
      // The copy gets a TSountorySound of its own, so the two runtimes do not share one object. A
      // missing sound is passed on as null.
      mine.SetSound(theirs.GetSound() != nullptr ? new TSountorySound(*theirs.GetSound()) : nullptr);
    }
    // Done for waves as well, since a wave input can hold a plain value in place of a sound.
    mine.SetValue(theirs.GetValueRef());
  }
}

TSountoryRuntime::~TSountoryRuntime() {
  // The copies of an iteration kept for the factories window go with it.
  while (TSountoryRuntime* child = FirstChild) {
    // The child is taken off the chain before it is deleted, so the list never starts with a dead
    // object. Its own destructor does the same for its children, so the whole tree below goes.
    FirstChild = child->NextSibling;
    child->NextSibling = nullptr;
    delete child;
  }
  ForgetRuntimeRequests(static_cast<const TSountoryRuntime*>(this));
  // Emptied here, while the members the objects ask on their way out still exist.
  NodeList.clear();
  OutputList.clear();
  // Inputs go last, after the nodes and outputs that may have them as their source. Their
  // destructors still ask this runtime whether the design is alive.
  InputList.clear();
}

void TSountoryRuntime::Build() {
  for (TSountoryInput* input = Factory->FirstInput(); input != nullptr; input = input->GetNext()) {
    // Each twin goes in at the front, so the list runs against the design chain: A, B, C becomes
    // C, B, A. Outputs and nodes are built the same way.
    InputList.insert(InputList.begin(), std::make_unique<TSountoryRuntimeInput>(input, this));
  }
  for (TSountoryOutput* output = Factory->FirstOutput(); output != nullptr; output = output->GetNext()) {
    OutputList.insert(OutputList.begin(), std::make_unique<TSountoryRuntimeOutput>(output, this));
  }
  for (TSountoryNode* node = Factory->FirstNode(); node != nullptr; node = node->GetNext()) {
    std::unique_ptr<TSountoryRuntimeNode> twin;
    // The node kind is what makes the casts below valid: everything that is not builtin is treated
    // as a node that uses a factory.
    if (node->GetSntNodeKind() != sntNodeBuiltin) {
      twin = std::make_unique<TSountoryRuntimeNodeUseFactory>(static_cast<TSountoryNodeUseFactory*>(node), this);
    } else {
      auto* builtin = static_cast<TSountoryNodeBuiltin*>(node);
      twin = std::make_unique<TSountoryRuntimeNodeBuiltin>(builtin, this, builtin->GetAction());
    }
    NodeList.insert(NodeList.begin(), std::move(twin));
  }
  // Sources are joined in a second pass, because a source may belong to a node that comes later in
  // the chain and would have no twin yet in the first.
  for (const auto& output : OutputList) {
    output->SetSource(RuntimeSourceOf(output->GetDesignOutput()->GetSource()));
  }
  for (const auto& node : NodeList) {
    for (const auto& input : node->Inputs()) input->SetSource(RuntimeSourceOf(input->GetDesignInput()->GetSource()));
  }
  // Needs the filled OutputList, so it cannot move above the loops.
  ClassifyOutputs();
}

void TSountoryRuntime::ClassifyOutputs() {
  Template = FindTemplateSountory(Factory->GetSntRoleKind());
  // Without a template for the role, the groups, counts and flags keep their initial values.
  if (Template == nullptr) return;
  for (const auto& output : OutputList) {
    int number = 0;
    const TTemplateSountoryInOutGroupUse* use = Template->FindOutputGroupUseAndNumber(output->GetName(), number);
    // An output that the template does not know keeps its initial group; groupOther is for one
    // whose group is known but is none of the four names.
    if (use == nullptr) continue;
    const std::string& group = use->GetName();
    output->SetRoleGroup(group == messageGroup        ? TSountoryRuntimeOutput::groupMessage
                         : group == filterResultGroup ? TSountoryRuntimeOutput::groupFilterResult
                         : group == waveWindowGroup   ? TSountoryRuntimeOutput::groupWaveWindow
                         : group == writeFileGroup    ? TSountoryRuntimeOutput::groupWriteFile
                                                      : TSountoryRuntimeOutput::groupOther);
  }
  // Counts on the design outputs of the factory. A result of 0 can mean an absent group or an
  // unused one, and the flag behind present tells the two apart where the caller asks for it.
  auto count = [this](const std::string& group, bool* present) {
    const TTemplateSountoryInOutGroupUse* use = Template->FindOutputGroupUse(group);
    if (present != nullptr) *present = use != nullptr;
    return use != nullptr ? use->CountOnFactoryOutputs(*Factory) : 0;
  };
  MessageCount = count(messageGroup, &HasMessageGroup);
  FilterResultCount = count(filterResultGroup, &HasFilterResultGroup);
  WaveWindowCount = count(waveWindowGroup, nullptr);
  WriteFileCount = count(writeFileGroup, nullptr);
}

bool TSountoryRuntime::PointIn(TSntPoint point, double& distance, sntTouchPart& part) const {
  return Factory->PointIn(point, distance, part);
}

sntRoleKind TSountoryRuntime::GetRoleKind() const { return Factory->GetSntRoleKind(); }
const std::string& TSountoryRuntime::GetName() const { return Factory->Name; }
TUnitTable* TSountoryRuntime::GetTableUnit() const { return Factory->GetTableDocument(); }

// Adds a copy of this runtime, which must not have started yet, at the end of the child chain, so
// children stay in the order they were made. The returned pointer does not pass ownership: this
// runtime deletes the child unless UnhookChild takes it out first.
TSountoryRuntime* TSountoryRuntime::AppendCopy() {
  auto* copy = new TSountoryRuntime(*this);
  if (FirstChild == nullptr) {
    FirstChild = copy;
  } else {
    TSountoryRuntime* last = FirstChild;
    while (last->NextSibling != nullptr) last = last->NextSibling;
    last->NextSibling = copy;
  }
  return copy;
}

bool TSountoryRuntime::UnhookChild(TSountoryRuntime* child) {
  // Walks the links, not the children, so the first child needs no special case. Unhooking B from
  // A, B, C makes the link inside A point to C.
  for (TSountoryRuntime** link = &FirstChild; *link != nullptr; link = &(*link)->NextSibling) {
    if (*link != child) continue;
    *link = child->NextSibling;
    // From here the caller must delete the child, as this runtime's destructor no longer reaches
    // it.
    child->NextSibling = nullptr;
    return true;
  }
  return false;
}

// Lets the factory decide what the name means, then looks for the twin of that design input in
// this runtime. The inputs to skip are first translated to their design inputs, as the factory
// knows only those.
TSountoryRuntimeInput* TSountoryRuntime::FindInput(const std::string& name,
                                                   const std::vector<const TSountoryRuntimeInput*>& skip) const {
  std::vector<const TSountoryInput*> designSkip;
  designSkip.reserve(skip.size());
  for (const TSountoryRuntimeInput* input : skip) designSkip.push_back(input->GetDesignInput());
  const TSountoryInput* design = Factory->FindInput(name, designSkip);
  if (design == nullptr) return nullptr;
  // Searches its own list rather than following the design's RuntimeInput, which may belong to
  // another runtime of the same factory.
  for (const auto& input : InputList) {
    if (input->GetDesignInput() == design) return input.get();
  }
  return nullptr;
}

// Works like FindInput, but with at most one output to skip; null skips none.
TSountoryRuntimeOutput* TSountoryRuntime::FindOutput(const std::string& name,
                                                     const TSountoryRuntimeOutput* skip) const {
  const TSountoryOutput* design = Factory->FindOutput(name, skip != nullptr ? skip->GetDesignOutput() : nullptr);
  if (design == nullptr) return nullptr;
  for (const auto& output : OutputList) {
    if (output->GetDesignOutput() == design) return output.get();
  }
  return nullptr;
}

TSountoryRuntimeOutput* TSountoryRuntime::FindOutputNumbered(const std::string& name, int n, bool plainToo) const {
  // The numbered name has precedence: "Message" with 2 looks for "Message 2", and plain "Message"
  // is tried only when that is missing and plainToo is set.
  if (TSountoryRuntimeOutput* numbered = FindOutput(name + " " + std::to_string(n))) return numbered;
  return plainToo ? FindOutput(name) : nullptr;
}

void TSountoryRuntime::RequestRepaint() { RequestRuntimeRepaint(this); }

void TSountoryRuntime::RepaintInWindow() {
  // Factory may be read only while the design is alive, so that test must stay first. With no
  // factories window open there is nothing to repaint.
  if (DesignAlive() && Factory->FactoriesWindow != nullptr) Factory->FactoriesWindow->RepaintRuntimeView();
}
