/*
 * Ties a design node and its inputs and outputs to run-time objects, and keeps the counters that
 * decide how long an intermediate sound lives. Before a run the counters go to 0 and demand is
 * counted upstream: a connected input raises the counter of its output, whose node then counts its
 * own inputs. FinishRun takes these counts down again, and a sound is dropped when its counter
 * reaches 0. Consumers that turn out not to be needed are given back through the UnPrepare
 * methods. Counting and running share the Done flag, so ResetDone has to come between them.
 */
#include "factory/runtime/sntRuntimeNode.h"

#include "factory/runtime/sntRuntime.h"
#include "factory/runtime/sntRuntimeAccess.h"
#include "factory/runtime/sntRuntimeRequests.h"
#include "factory/sntNode.h"
#include "factory/sntNodeBuiltin.h"
#include "factory/sntNodeUseFactory.h"
#include "factory/unitSnt.h"
#include "document/DocumentWindow.h"

namespace {
const std::string waveInputName = "Wave";
}  // namespace

// ---- Node inputs ----------------------------------------------------------------

TSountoryRuntimeNodeInput::TSountoryRuntimeNodeInput(TSountoryNodeInput* design, TSountoryRuntime* owner,
                                                     TSountoryRuntimeNode* node)
    : TSountoryRuntimeTarget(owner, design), DesignInput(design), OwnerNode(node) {
  // Overwrites the pointer of an earlier twin when a second runtime is made from the same design,
  // so the pointer alone does not prove which runtime it belongs to.
  design->RuntimeInput = this;
}

TSountoryRuntimeNodeInput::~TSountoryRuntimeNodeInput() {
  // The order of the tests matters: DesignInput may be read only while the design is alive. The
  // comparison keeps the link of a newer twin that has since taken the pointer over. The owner
  // runtime must still exist here.
  if (GetOwnerRuntime()->DesignAlive() && DesignInput->RuntimeInput == this) DesignInput->RuntimeInput = nullptr;
}

bool TSountoryRuntimeNodeInput::PointIn(TSntPoint point, double& distance, sntTouchPart& part) const {
  return DesignInput->PointIn(point, distance, part);
}

// For plain values the input's own value wins over the source. For a wave it is the other way
// round: a sound that is present replaces the text of the own value.
std::string TSountoryRuntimeNodeInput::HintText() const {
  if (GetValueTypeDomain() != GHDWave) {
    if (HasOwnValue()) return GetOwnValue().DescribeBestUnit();
    if (GetSource() != nullptr) return GetSource()->SourceHint();
    return "Undefined";
  }
  std::string hint = "Undefined";
  if (HasOwnValue()) hint = "Wave: \"" + GetOwnValueText() + "\"";
  if (HasSound()) hint = WaveHintOfSource(*GetSource());
  return hint;
}

const std::string& TSountoryRuntimeNodeInput::GetName() const { return DesignInput->GetName(); }
int TSountoryRuntimeNodeInput::GetValueTypeDomain() const { return DesignInput->GetValueDomType(); }
int TSountoryRuntimeNodeInput::GetValueDomain() const { return DesignInput->GetValueDomain(); }
bool TSountoryRuntimeNodeInput::IsMandatory() const {
  if (Mandatory < 0) Mandatory = DesignInput->IsMandatory() ? 1 : 0;
  return Mandatory != 0;
}

bool TSountoryRuntimeNodeInput::IsFirstOfItsName() const {
  // FindInput without a skip argument yields the first match, so of two design inputs with the
  // same name the first caches 1 and the second 0.
  if (FirstOfItsName < 0) FirstOfItsName = OwnerNode->GetDesignNode()->FindInput(GetName()) == DesignInput ? 1 : 0;
  return FirstOfItsName != 0;
}

// A wave position has no meaning without a sound to count against, so it takes its own path; other
// kinds are converted directly. The sound is the caller's if given, else that of the input "Wave",
// else null.
TSountoryValue TSountoryRuntimeNodeInput::GetValue(const Sound* sound) const {
  const int declared = GetValueTypeDomain();
  if (declared != GHDWavePos) return ConvertToDeclaredKind(GetValueRef(), declared);
  if (sound != nullptr) return GetWavePositionValue(sound);
  const TSountoryRuntimeNodeInput* wave = OwnerNode->GetInput(waveInputName);
  if (wave == nullptr) return GetWavePositionValue(nullptr);
  // The lease stays in a local variable so that it is held until the position has been worked out
  // from the raw sound pointer.
  const TRuntimeSoundLease lease = wave->GetSound();
  return GetWavePositionValue(lease.GetSound());
}

bool TSountoryRuntimeNodeInput::RunAskResults(int maxDepth, int depth, std::string& error, bool& local) const {
  return RunAskResultsAndCheck(maxDepth, depth, error, local, GetValueTypeDomain(), GetValueDomain(), IsMandatory(),
                               GetName(), "Node Input");
}

void TSountoryRuntimeNodeInput::RunFreeResults() const {
  // Sources other than node outputs keep no consumer count, so there is nothing to do for them.
  if (TSountoryRuntimeNodeOutput* output = GetSourceNodeOutput()) output->RunFreeResults();
}

// ---- Node outputs ---------------------------------------------------------------

TSountoryRuntimeNodeOutput::TSountoryRuntimeNodeOutput(TSountoryNodeOutput* design, TSountoryRuntime* owner,
                                                       TSountoryRuntimeNode* node)
    : TSountoryRuntimeSource(owner, design), DesignOutput(design), OwnerNode(node) {
  design->RuntimeOutput = this;
}

TSountoryRuntimeNodeOutput::~TSountoryRuntimeNodeOutput() {
  if (GetOwnerRuntime()->DesignAlive() && DesignOutput->RuntimeOutput == this) DesignOutput->RuntimeOutput = nullptr;
}

bool TSountoryRuntimeNodeOutput::PointIn(TSntPoint point, double& distance, sntTouchPart& part) const {
  return DesignOutput->PointIn(point, distance, part);
}

std::string TSountoryRuntimeNodeOutput::HintText() const {
  if (GetValueTypeDomain() == GHDWave) return HasSound() ? WaveHintOfSource(*this) : "Undefined";
  return GetValueRef().DescribeBestUnit();
}

const std::string& TSountoryRuntimeNodeOutput::GetName() const { return DesignOutput->GetName(); }
int TSountoryRuntimeNodeOutput::GetValueTypeDomain() const { return DesignOutput->GetValueDomType(); }
int TSountoryRuntimeNodeOutput::GetValueDomain() const { return DesignOutput->GetValueDomain(); }
bool TSountoryRuntimeNodeOutput::GetMemSave() const { return DesignOutput->GetWaveNodeMemKind() == waveNodeMemSave; }

// Counts one per consumer, while the owner node passes the demand upstream once. An output feeding
// three inputs ends at 3, yet its node's inputs are counted a single time, because Done stops the
// second and third call.
void TSountoryRuntimeNodeOutput::PrepareRunResultUseCounter() {
  ++ResultUseCounter;
  OwnerNode->PrepareRunResultUseCounter();
}

// Works through RunFreeResults, so a sound still held is dropped at 0 here too, unless MemSave
// keeps it. With a counter of 2 the first call leaves 1 and stops; the second reaches 0 and passes
// the return on upstream.
void TSountoryRuntimeNodeOutput::UnPrepareRunResultUseCounter() {
  RunFreeResults();
  if (ResultUseCounter == 0) OwnerNode->UnPrepareRunResultUseCounter();
}

void TSountoryRuntimeNodeOutput::RunFreeResults() {
  --ResultUseCounter;
  // Values are never freed; a sound goes after its last consumer.
  if (ResultUseCounter == 0 && HasSound() && !GetMemSave()) DropSound();
}

bool TSountoryRuntimeNodeOutput::RunAskResults(int maxDepth, int depth, std::string& error) const {
  return OwnerNode->RunAskResults(maxDepth, depth, error);
}

// ---- Nodes ----------------------------------------------------------------------

TSountoryRuntimeNode::TSountoryRuntimeNode(TSountoryNode* design, TSountoryRuntime* owner)
    : OwnerRuntime(owner), DesignNode(design) {
  design->RuntimeNode = this;
  InputList.reserve(static_cast<std::size_t>(design->InputCount()));
  OutputList.reserve(static_cast<std::size_t>(design->OutputCount()));
  for (TSountoryNodeInput* input = design->FirstInput(); input != nullptr; input = input->GetNext()) {
    // Inserting at the front reverses the order: design inputs A, B, C end up as C, B, A. The
    // shifting moves only the owning pointers, not the inputs, so the links the design holds to
    // them stay valid.
    InputList.insert(InputList.begin(), std::make_unique<TSountoryRuntimeNodeInput>(input, owner, this));
  }
  for (TSountoryNodeOutput* output = design->FirstOutput(); output != nullptr; output = output->GetNext()) {
    OutputList.insert(OutputList.begin(), std::make_unique<TSountoryRuntimeNodeOutput>(output, owner, this));
  }
}

TSountoryRuntimeNode::~TSountoryRuntimeNode() {
  // Redraw requests carry this node's address, so they are withdrawn first, while the node is
  // still whole. The inputs and outputs are destroyed after this body and clear their own design
  // links.
  ForgetRuntimeRequests(static_cast<const TSountoryRuntimeNode*>(this));
  if (OwnerRuntime->DesignAlive() && DesignNode->RuntimeNode == this) DesignNode->RuntimeNode = nullptr;
}

bool TSountoryRuntimeNode::PointIn(TSntPoint point, double& distance, sntTouchPart& part) const {
  return DesignNode->PointIn(point, distance, part);
}

std::string TSountoryRuntimeNode::HintText() const {
  std::string text = GetErrorText();
  // "0" is the initial text and stands for no error, so it must not show up as a hint.
  if (text == "0") text.clear();
  return text;
}

// The return value tells whether the input exists, and missing whether a value is lacking. An
// absent input gives false with missing true; a present one with a value gives true with missing
// false.
bool TSountoryRuntimeNode::InputHasNoValue(const std::string& name, bool& missing) const {
  missing = true;
  const TSountoryRuntimeNodeInput* input = GetInput(name);
  if (input == nullptr) return false;
  missing = !input->HasValue();
  return true;
}

// Stops at the first failure. As the list runs against the design order, the input reported among
// several empty ones is the one latest in the design.
bool TSountoryRuntimeNode::CheckUsedInputs(std::string& error) const {
  for (const auto& input : InputList) {
    if (!input->IsMandatory()) continue;
    // The rule asks the first input of the name; usually that is this one,
    // which is then asked directly.
    if (input->IsFirstOfItsName() && input->HasValue()) continue;
    // Reached when the input is empty or repeats an earlier name. In the second case its own value
    // does not count: the check by name decides.
    if (!CheckMandatoryInput(input->GetName(), error)) return false;
  }
  return true;
}

const std::string& TSountoryRuntimeNode::GetName() const { return DesignNode->GetName(); }
sntNodeKind TSountoryRuntimeNode::GetSntNodeKind() const { return DesignNode->GetSntNodeKind(); }
bool TSountoryRuntimeNode::GetRunAlways() const { return DesignNode->RunAlways != 0; }

TSountoryRuntimeNodeInput* TSountoryRuntimeNode::GetInput(const std::string& name,
                                                          const TSountoryRuntimeNodeInput* skip) const {
  const TSountoryNodeInput* design = DesignNode->FindInput(name, skip != nullptr ? skip->GetDesignInput() : nullptr);
  if (design == nullptr) return nullptr;
  // The design input points at its newest twin, which is usually this node's.
  if (design->RuntimeInput != nullptr && design->RuntimeInput->GetOwnerNode() == this) return design->RuntimeInput;
  // Needed once another runtime of the same design has taken the design's pointer over: the search
  // then goes by design input within this node's own list.
  for (const auto& input : InputList) {
    if (input->GetDesignInput() == design) return input.get();
  }
  return nullptr;
}

TSountoryRuntimeNodeOutput* TSountoryRuntimeNode::GetOutput(const std::string& name,
                                                            const TSountoryRuntimeNodeOutput* skip) const {
  const TSountoryNodeOutput* design =
      DesignNode->FindOutput(name, skip != nullptr ? skip->GetDesignOutput() : nullptr);
  if (design == nullptr) return nullptr;
  if (design->RuntimeOutput != nullptr && design->RuntimeOutput->GetOwnerNode() == this) {
    return design->RuntimeOutput;
  }
  // The same fallback as in GetInput, for an output whose design pointer now leads to another
  // runtime's node.
  for (const auto& output : OutputList) {
    if (output->GetDesignOutput() == design) return output.get();
  }
  return nullptr;
}

std::string TSountoryRuntimeNode::GetErrorText() const {
  std::lock_guard<std::mutex> lock(ErrorMutex);
  // The copy is made while the lock is held, so a reader never holds a reference to text that the
  // evaluating thread may replace.
  return ErrorText;
}

void TSountoryRuntimeNode::SetErrorText(const std::string& text) {
  std::lock_guard<std::mutex> lock(ErrorMutex);
  ErrorText = text;
}

void TSountoryRuntimeNode::SetStatus(sntNodeStatus status) {
  // The release store pairs with the acquire load in GetSntStatus: a thread that sees this status
  // also sees what was written before it. The redraw is requested afterwards so that it finds the
  // new status.
  Status.store(status, std::memory_order_release);
  RequestRefresh();
}

void TSountoryRuntimeNode::InitResultUseCounter() {
  for (const auto& output : OutputList) output->InitResultUseCounter();
}

void TSountoryRuntimeNode::PrepareRunResultUseCounter() {
  // During counting Done means "already counted". Without this test a node with two consumers
  // would count its inputs twice, and their sounds would never get down to 0.
  if (Done != 0) return;
  SetStatus(sntNodeBefore);
  for (const auto& input : InputList) input->PrepareRunResultUseCounter();
  Done = 1;
}

void TSountoryRuntimeNode::UnPrepareRunResultUseCounter() {
  // A node that has run has already served its inputs' sources in FinishRun; giving them back
  // again would take the counters down twice. The same test ends the call at once if ResetDone was
  // not called after counting.
  if (Done != 0) return;
  for (const auto& input : InputList) input->UnPrepareRunResultUseCounter();
}

void TSountoryRuntimeNode::RequestRefresh() { RequestNodeRefresh(this); }

void TSountoryRuntimeNode::RefreshInWindow() {
  TUnitSountory* factory = DesignNode->GetFactory();
  // A design node without a factory, or a factory that no window shows, has nothing to redraw.
  if (factory != nullptr && factory->FactoriesWindow != nullptr) factory->FactoriesWindow->RedrawRuntimeNode(this);
}

std::string TSountoryRuntimeNode::Prefixed(const std::string& text) const {
  return "At Node \"" + GetName() + "\" of Factory \"" + OwnerRuntime->GetName() + "\":\r\n" + text;
}

// The node keeps the bare text for its hint, while the caller gets the text with node and factory
// named, so recording must come before prefixing. The status is set directly rather than through
// SetStatus, which would request the redraw before the text is in place.
bool TSountoryRuntimeNode::FailHere(std::string& error) {
  Status = sntNodeError;
  SetErrorText(error);
  error = Prefixed(error);
  RequestRefresh();
  return false;
}

void TSountoryRuntimeNode::FinishRun() {
  // Mirrors the counting: two inputs connected to the same output added 2 to its counter and take
  // off 1 each here.
  for (const auto& input : InputList) input->RunFreeResults();
  Done = 1;
}

// ---- Builtin nodes --------------------------------------------------------------

TSountoryRuntimeNodeBuiltin::TSountoryRuntimeNodeBuiltin(TSountoryNodeBuiltin* design, TSountoryRuntime* owner,
                                                         std::uint8_t action)
    : TSountoryRuntimeNode(design, owner), TSountoryBothtimeNodeBuiltin(action), DesignBuiltin(design) {}

bool TSountoryRuntimeNodeBuiltin::GetMandatoryIOs() const { return DesignBuiltin->MandatoryIOs != 0; }

int TSountoryRuntimeNodeBuiltin::GetGroupInstanceCount(const std::string& groupName) const {
  return DesignBuiltin->GetGroupInstanceCount(groupName);
}

// The first call does the lookups by name and later calls reuse them. The pointers lead to objects
// that this node's lists own, so they last as long as the node does.
const TSountoryRuntimeNodeBuiltin::TCommonPorts& TSountoryRuntimeNodeBuiltin::CommonPorts() {
  if (Ports == nullptr) {
    auto ports = std::make_unique<TCommonPorts>();
    ports->Wave = GetInput("Wave");
    ports->PositionBegin = GetInput("Position Begin");
    ports->PositionEnd = GetInput("Position End");
    ports->Result = GetOutput("Result");
    ports->ResultBegin = GetOutput("Position Begin");
    ports->ResultEnd = GetOutput("Position End");
    ports->Expression = GetOutput("Expression");
    ports->OperandA = GetInput("Operand 1");
    // The numbered name takes precedence; "Operand" is tried only when the node has no "Operand
    // 1".
    if (ports->OperandA == nullptr) ports->OperandA = GetInput("Operand");
    ports->OperandB = GetInput("Operand 2");
    ports->Switch = GetInput("Switch");
    ports->WhenTrue = GetInput("When True");
    ports->WhenFalse = GetInput("When False");
    FindOperandInputs(*this, ports->Operands);
    // Stored last, so that an exception during the lookups leaves Ports null and the next call
    // starts afresh.
    Ports = std::move(ports);
  }
  return *Ports;
}

bool TSountoryRuntimeNodeBuiltin::CheckBeforeRun(std::string& error) const {
  // The action's rules are asked only after the mandatory inputs have passed, so the error text
  // comes from the first check that fails.
  return CheckUsedInputs(error) && CheckInputs(error, true);
}

// ---- Nodes that use a factory ---------------------------------------------------

TSountoryRuntimeNodeUseFactory::TSountoryRuntimeNodeUseFactory(TSountoryNodeUseFactory* design,
                                                               TSountoryRuntime* owner)
    : TSountoryRuntimeNode(design, owner), DesignUseFactory(design) {}

// Defined here rather than in the header, where TSountoryRuntime is only declared: deleting the
// owned child needs the complete type.
TSountoryRuntimeNodeUseFactory::~TSountoryRuntimeNodeUseFactory() = default;

std::uint8_t TSountoryRuntimeNodeUseFactory::GetCreateRuntimeKind() const {
  return DesignUseFactory->CreateRuntimeKind;
}

bool TSountoryRuntimeNodeUseFactory::CheckBeforeRun(std::string& error) const {
  if (!CheckUsedInputs(error)) return false;
  // The length check applies to the Formula Wave kind alone; other kinds pass once their mandatory
  // inputs hold values.
  return GetSntNodeKind() != sntNodeFormulaWave || CheckWaveFormulaLength(error, true);
}

void TSountoryRuntimeNodeUseFactory::SetChildRuntime(std::unique_ptr<TSountoryRuntime> child) {
  // The assignment deletes the previous child. ChildInput and ChildOutput are not touched here, so
  // any that pointed into the old child must be set anew before PassInputsToChild runs.
  ChildRuntime = std::move(child);
}

void TSountoryRuntimeNodeUseFactory::PassInputsToChild() {
  for (const auto& input : Inputs()) {
    TSountoryRuntimeInput* counterpart = input->ChildInput;
    // A skipped input leaves its counterpart as it was; nothing is cleared in the child.
    if (counterpart == nullptr || !input->IsConnectedOrHasValue()) continue;
    if (input->GetValueTypeDomain() == GHDWave) {
      counterpart->SetSound(input->GetSound().NewSharedHandle());
    } else {
      // GetValue without a sound converts to the declared kind, and a wave position is counted
      // against this node's own "Wave" input before the child receives it.
      counterpart->SetValue(input->GetValue());
    }
  }
}
