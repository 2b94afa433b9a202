/*
 * Implements what every kind of node shares: ownership of its inputs and outputs, lookup by name,
 * view geometry, and the checks run during validation. The entries link and unlink themselves
 * through AppendInput, RemoveInput and their output twins, so deleting an entry is enough to take
 * it out of its list. The factory is used throughout the node's life, for layout, for the frame
 * offset and for reaching the targets its outputs feed, so it must outlive the node. A
 * synchronisation runs in a fixed order: MarkAllInputsOutputs, making the new entries, then
 * MergeAfterSynchronise.
 */
#include "factory/sntNode.h"

#include "factory/FactoryMainWindow.h"
#include "factory/sntMerge.h"
#include "factory/unitSnt.h"
#include "foundation/guialg.h"

TSountoryNode::TSountoryNode(const std::string& name, TUnitSountory* factory, const TSntRect& rectangle)
    : Name(name), Factory(factory), Rectangle(factory->GetLayout().AddNodeRectangle(rectangle)) {
  // The derived part does not exist yet at this point, so AddNode must not call the node's pure
  // virtual methods such as GetSntNodeKind.
  factory->AddNode(this);
}

TSountoryNode::~TSountoryNode() {
  // The entries go while the node is still whole and in the factory: each destructor calls back
  // into this node to unlink, and an output also asks the factory to disconnect its targets.
  Inputs.DeleteAll();
  Outputs.DeleteAll();
  Factory->RemoveNode(this);
  // While the whole factory goes its layout deletes the rectangles, from
  // the first on; one by one from here each would search the pool.
  if (!Factory->IsDestroying()) delete Rectangle;
}

bool TSountoryNode::PointIn(TSntPoint point, double& distance, sntTouchPart& part) const {
  return Factory->GetLayout().PointInNode(*Rectangle, point, distance, part);
}

int TSountoryNode::TemplateStateOfInput(const TSountoryNodeInput&) const { return 0; }
int TSountoryNode::TemplateStateOfOutput(const TSountoryNodeOutput&) const { return 0; }
void TSountoryNode::DeleteInput(TSountoryNodeInput* input) { delete input; }
void TSountoryNode::DeleteOutput(TSountoryNodeOutput* output) { delete output; }

void TSountoryNode::DeleteInputWithPairedOutput(TSountoryNodeInput* input) {
  TSountoryNodeOutput* output = nullptr;
  // The output is looked up before the input is deleted, because the search uses the input's name.
  // On a builtin node an equal name does not make a pair, so only the input goes.
  if (GetSntNodeKind() != sntNodeBuiltin && FindOutputOfInput(*input, output)) delete output;
  delete input;
}

bool TSountoryNode::ValidateInputs(std::string& message) const { return CheckWaveNames(message); }

bool TSountoryNode::GetAddInputMenuText(int, std::string& caption, bool& enabled) const {
  caption.clear();
  enabled = false;
  return false;
}

bool TSountoryNode::GetAddOutputMenuText(int n, std::string& caption, bool& enabled) const {
  // The qualified call keeps the answer at "no item" even when a derived class overrides the input
  // version; an unqualified call would offer its input items for outputs.
  return TSountoryNode::GetAddInputMenuText(n, caption, enabled);
}

bool TSountoryNode::IsInputUnconnected(const std::string& name, bool& unconnected) const {
  const TSountoryNodeInput* input = FindInput(name);
  unconnected = input == nullptr || !input->IsConnectedOrHasValue();
  return input != nullptr;
}

bool TSountoryNode::CheckMandatoryInputs(std::string& message) const {
  for (const TSountoryNodeInput* input = FirstInput(); input != nullptr; input = input->GetNext()) {
    if (!IsInputMandatory(*input)) continue;
    // The first input of the name answers, as CheckMandatoryInput asks it;
    // found here directly, as Formula Wave factories check per sample.
    const TSountoryNodeInput* first = FindInput(input->GetName());
    // With two mandatory inputs of one name, the first connected and the second not, both turns of
    // the loop look at the first and the check passes. CheckMandatoryInput is called just for a
    // failure, where it supplies the message.
    if (first == nullptr || !first->IsConnectedOrHasValue()) return CheckMandatoryInput(input->GetName(), message);
  }
  return true;
}

bool TSountoryNode::CheckWaveNames(std::string& message) const {
  for (const TSountoryNodeInput* input = FirstInput(); input != nullptr; input = input->GetNext()) {
    // An Empty value names no wave, so the input passes here; whether it had to be filled is a
    // question for CheckMandatoryInputs.
    if (!input->IsWave() || input->GetValue().IsEmpty()) continue;
    const std::string& wave = input->GetValue().GetText();
    if (FactoryMainWindow().FindWaveDocument(wave) == nullptr) {
      message = "Cannot find Wave with name \"" + wave + "\".";
      return false;
    }
  }
  return true;
}

const TSntRect& TSountoryNode::GetRectangle() const { return Rectangle->GetRect(); }

TSntRect TSountoryNode::GetViewRect() const {
  const TSntRect& r = Rectangle->GetRect();
  const TSntRect& frame = Factory->GetRectangle();
  // The sum is made in the wider type and then brought back into int range. A Left of 2147483640
  // in a frame at 100 would overflow a 32-bit int; this way it stops at 2147483647.
  const auto add = [](int a, int b) { return SaturateToInt(TSntWide{a} + b); };
  return {add(r.Left, frame.Left), add(r.Top, frame.Top), add(r.Right, frame.Left), add(r.Bottom, frame.Top)};
}

void TSountoryNode::SetRectangle(const TSntRect& rectangle) { Rectangle->SetRect(rectangle); }

void TSountoryNode::MoveResize(sntTouchPart part, TSntRect& rectangle) {
  Factory->GetLayout().MoveResize(*Rectangle, part, rectangle);
}

void TSountoryNode::RemoveInput(TSountoryNodeInput* input) {
  if (!Inputs.Remove(input)) GUI_ASSERT(false);
}

void TSountoryNode::RemoveOutput(TSountoryNodeOutput* output) {
  if (!Outputs.Remove(output)) GUI_ASSERT(false);
}

// Deletes the first entry of that name, and does nothing when there is none, as deleting null is
// harmless. It does not go through the virtual DeleteInput, so a derived node's deletion rules are
// not asked.
void TSountoryNode::DeleteInputByName(const std::string& name) { delete FindInput(name); }
void TSountoryNode::DeleteOutputByName(const std::string& name) { delete FindOutput(name); }

void TSountoryNode::DeleteAllInputsOutputs() {
  Inputs.DeleteAll();
  Outputs.DeleteAll();
}

// Names are compared exactly and the list is walked from the front. With inputs A, B, A and the
// first A as except, a search for A gives the third entry, which is how a caller can test whether
// a name is already taken by another input.
TSountoryNodeInput* TSountoryNode::FindInput(const std::string& name, const TSountoryNodeInput* except) const {
  for (TSountoryNodeInput* input = FirstInput(); input != nullptr; input = input->GetNext()) {
    if (input != except && input->GetName() == name) return input;
  }
  return nullptr;
}

TSountoryNodeOutput* TSountoryNode::FindOutput(const std::string& name, const TSountoryNodeOutput* except) const {
  for (TSountoryNodeOutput* output = FirstOutput(); output != nullptr; output = output->GetNext()) {
    if (output != except && output->GetName() == name) return output;
  }
  return nullptr;
}

bool TSountoryNode::FindOutputOfInput(const TSountoryNodeInput& input, TSountoryNodeOutput*& output) const {
  output = FindOutput(input.GetName());
  return output != nullptr;
}

bool TSountoryNode::FindInputOfOutput(const TSountoryNodeOutput& output, TSountoryNodeInput*& input) const {
  input = FindInput(output.GetName());
  return input != nullptr;
}

// Must run before the new entries are made: the mark is all that tells old from new in the merge.
void TSountoryNode::MarkAllInputsOutputs() {
  for (TSountoryNodeInput* input = FirstInput(); input != nullptr; input = input->GetNext()) input->Marked = true;
  for (TSountoryNodeOutput* output = FirstOutput(); output != nullptr; output = output->GetNext()) {
    output->Marked = true;
  }
}

// Items are added behind what the list already holds, and each carries a pointer to the output, so
// the list must not be used after that output is deleted.
void TSountoryNode::AddSourceListItems(TSntSourceItems& list, int kind) const {
  for (TSountoryNodeOutput* output = FirstOutput(); output != nullptr; output = output->GetNext()) {
    if (SameWaveness(output->GetValueDomType(), kind)) {
      list.push_back({output->GetDisplayName() + " <Node Output>", output});
    }
  }
}

void TSountoryNode::AddTargetListItems(TSntTargetItems& list, int kind) const {
  for (TSountoryNodeInput* input = FirstInput(); input != nullptr; input = input->GetNext()) {
    if (SameWaveness(input->GetValueDomType(), kind))
      list.push_back({input->GetDisplayName() + " <Node Input>", input});
  }
}

void TSountoryNode::DisconnectAll() {
  for (TSountoryNodeInput* input = FirstInput(); input != nullptr; input = input->GetNext()) input->Disconnect();
  for (TSountoryNodeOutput* output = FirstOutput(); output != nullptr; output = output->GetNext()) {
    // A connection is kept at its target, not at the output, so the factory has to search its
    // targets for those fed from here.
    Factory->DisconnectTargetsOf(output);
  }
}

int TSountoryNode::CountConnections() const {
  int count = 0;
  for (const TSountoryNodeInput* input = FirstInput(); input != nullptr; input = input->GetNext()) {
    if (input->GetSource() != nullptr) ++count;
  }
  Factory->ForEachTarget([&](const TSountoryOutputTarget& target) {
    // A link from this node's output to its own input was already counted at the input, so it is
    // left out here. Two connected inputs, one of them fed by this node, plus one target in
    // another node make 3.
    const TSountoryInputSource* source = target.GetSource();
    if (source != nullptr && source->GetPort().GetNode() == this && target.GetPort().GetNode() != this) ++count;
  });
  return count;
}

// Relies on the marks: with nothing marked, old and new entries would stay side by side. Take old
// A, B and C, and new A of the same type and B of another type: the old A stays with its
// connections, the new B replaces the old B, and C goes.
void TSountoryNode::MergeAfterSynchronise() {
  const auto sameTypes = [](const TSountoryNodeInputOutput& x, const TSountoryNodeInputOutput& y) {
    return x.SameSignature(y);
  };
  // The kept entry takes the mandatory flag of its new twin, the one thing
  // the match does not compare: the template or used factory may have
  // changed it since.
  const auto takeMandatory = [](TSountoryNodeInputOutput& x, const TSountoryNodeInputOutput& y) {
    x.SetMandatory(y.GetMandatoryFlag());
  };
  // The first entry is fetched through a function because the merge may delete it and then start
  // over from the new front.
  MergeMarkedEntries([this] { return FirstInput(); }, sameTypes, takeMandatory, true);
  MergeMarkedEntries([this] { return FirstOutput(); }, sameTypes, takeMandatory, true);
}
