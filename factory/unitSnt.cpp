/*
 * Keeps a factory's inputs, outputs and nodes in linked lists, replaces its runtime, finds entries
 * by name and answers or changes who feeds whom. A connection is looked up from its receiving end:
 * each target knows its source, so questions about a source walk all targets through
 * ForEachTarget. Inside the network a factory input acts as a source and a factory output as a
 * target, beside the outputs and inputs of the nodes. The Destroying flag, set in the destructor,
 * stops renumbering and disconnecting while the lists are emptied.
 */
#include "factory/unitSnt.h"

#include <algorithm>
#include <unordered_map>

#include "document/DocumentKind.h"
#include "factory/sntRuntimeBase.h"
#include "foundation/guialg.h"

TUnitSountory::TUnitSountory(const std::string& name, const std::string& fileName) : TFileUnit(DocumentKindFactory) {
  // The name is assigned directly, not through SetName, so a new factory does not start out
  // modified.
  Name = name;
  FileName = fileName;
}

TUnitSountory::~TUnitSountory() {
  // Documents that used this one see it gone from here on.
  Life.End();
  // The runtime goes first, while the design objects it was built from are
  // still there.
  SetRuntime(nullptr);
  // Must be set before the lists are emptied: from here on DisconnectSource returns at once
  // instead of walking lists that are being taken apart.
  Destroying = true;
  Inputs.DeleteAll();
  Outputs.DeleteAll();
  Nodes.DeleteAll();
}

bool TUnitSountory::SetName(const std::string& newName) {
  Modified = 1;
  return TFileUnit::SetName(newName);
}

bool TUnitSountory::SetNameUnmodified(const std::string& newName) { return TFileUnit::SetName(newName); }

void TUnitSountory::SetWidth(int width) {
  TSntRect frame = GetRectangle();
  // The left edge stays and the right one moves: left 25 and width 435 give right 460. The sum is
  // formed in the wide type and saturated, so a huge width cannot overflow int.
  frame.Right = SaturateToInt(TSntWide{frame.Left} + width);
  SetRectangle(frame);
}

void TUnitSountory::SetHeight(int height) {
  TSntRect frame = GetRectangle();
  frame.Bottom = SaturateToInt(TSntWide{frame.Top} + height);
  SetRectangle(frame);
}

void TUnitSountory::SetRuntime(TSountoryRuntimeBase* runtime) {
  // Setting the current runtime again must do nothing, or it would be deleted and then kept as a
  // dangling pointer.
  if (runtime == Runtime) return;
  if (Runtime != nullptr) {
    // The window has to drop its pointer while the runtime still exists.
    if (FactoriesWindow != nullptr) FactoriesWindow->ForgetRuntime(Runtime);
    delete Runtime;
  }
  Runtime = runtime;
}

// ---- Lists and finders ----

void TUnitSountory::RemoveInput(TSountoryInput* input) {
  // Remove takes the input out of the list without deleting it, so its sequence number can still
  // be read below to renumber the others.
  if (!Inputs.Remove(input)) {
    GUI_ASSERT(false);
    return;
  }
  // While the whole factory goes, the numbers of the rest do not matter.
  if (!Destroying && Inputs.First() != nullptr) Inputs.First()->RenumberAfterRemoval(input->GetSequence());
}

void TUnitSountory::RemoveOutput(TSountoryOutput* output) {
  if (!Outputs.Remove(output)) {
    GUI_ASSERT(false);
    return;
  }
  // First is read after the removal, so it is null when the last output has gone and there is
  // nothing to renumber.
  if (!Destroying && Outputs.First() != nullptr) Outputs.First()->RenumberAfterRemoval(output->GetSequence());
}

void TUnitSountory::RemoveNode(TSountoryNode* node) {
  if (!Nodes.Remove(node)) GUI_ASSERT(false);
}

void TUnitSountory::MoveNodeToFront(TSountoryNode* node) {
  TSountoryNode* FirstSountoryNode = Nodes.First();
  GUI_ASSERT(FirstSountoryNode);
  // A node already in front, or not in the list, leaves the order and the modified flag as they
  // are.
  if (FirstSountoryNode == nullptr || FirstSountoryNode == node || !Nodes.Remove(node)) return;
  Nodes.PushFront(node);
  Modified = 1;
}

// Does not mark the factory modified, unlike MoveNodeToFront, which suits its use while a file is
// read.
void TUnitSountory::MoveNodeToBack(TSountoryNode* node) {
  if (!Nodes.Remove(node)) {
    GUI_ASSERT(false);
    return;
  }
  Nodes.Append(node);
}

int TUnitSountory::LastInputSequence() const {
  // With -1 for an empty list, the last number plus one is 0 for the first entry.
  return Inputs.First() != nullptr ? Inputs.First()->GetMaxSequence() : -1;
}

int TUnitSountory::LastOutputSequence() const {
  return Outputs.First() != nullptr ? Outputs.First()->GetMaxSequence() : -1;
}

int TUnitSountory::CountInputs(bool onlyPublic) const {
  int count = 0;
  for (const TSountoryInput* input = FirstInput(); input != nullptr; input = input->GetNext()) {
    if (!onlyPublic || input->IsPublic) ++count;
  }
  return count;
}

// The first match in list order wins. Passing a node as except asks whether another node bears the
// name.
TSountoryNode* TUnitSountory::FindNode(const std::string& name, const TSountoryNode* except) const {
  for (TSountoryNode* node = FirstNode(); node != nullptr; node = node->GetNext()) {
    if (node != except && node->GetName() == name) return node;
  }
  return nullptr;
}

// Adding each hit to skip steps through inputs of equal name: with two inputs named "A", skipping
// the first finds the second.
TSountoryInput* TUnitSountory::FindInput(const std::string& name,
                                         const std::vector<const TSountoryInput*>& skip) const {
  for (TSountoryInput* input = FirstInput(); input != nullptr; input = input->GetNext()) {
    if (input->GetName() == name && std::find(skip.begin(), skip.end(), input) == skip.end()) return input;
  }
  return nullptr;
}

TSountoryOutput* TUnitSountory::FindOutput(const std::string& name, const TSountoryOutput* except) const {
  for (TSountoryOutput* output = FirstOutput(); output != nullptr; output = output->GetNext()) {
    if (output != except && output->GetName() == name) return output;
  }
  return nullptr;
}

TSountoryOutput* TUnitSountory::FindOutputNumbered(const std::string& name, int n) const {
  return FindOutput(name + " " + std::to_string(n));
}

// The two are paired by equal name alone; output becomes null when there is no match.
bool TUnitSountory::FindOutputOfInput(const TSountoryInput& input, TSountoryOutput*& output) const {
  output = FindOutput(input.GetName());
  return output != nullptr;
}

bool TUnitSountory::FindInputOfOutput(const TSountoryOutput& output, TSountoryInput*& input) const {
  input = FindInput(output.GetName());
  return input != nullptr;
}

// Deletes the first match only; for an unknown name the finder gives null, and deleting null does
// nothing.
void TUnitSountory::DeleteInputByName(const std::string& name) { delete FindInput(name); }
void TUnitSountory::DeleteOutputByName(const std::string& name) { delete FindOutput(name); }

// ---- Connection ends ----

TSntSourceItems TUnitSountory::FillSourceList(int kind, const TSountoryNode* except) const {
  TSntSourceItems list{{SntNoneItemText, nullptr}};
  for (TSountoryInput* input = FirstInput(); input != nullptr; input = input->GetNext()) {
    if (SameWaveness(input->GetValueDomType(), kind)) list.push_back({input->GetName() + " <Input>", input});
  }
  for (const TSountoryNode* node = FirstNode(); node != nullptr; node = node->GetNext()) {
    if (node != except) node->AddSourceListItems(list, kind);
  }
  return list;
}

TSntTargetItems TUnitSountory::FillTargetList(int kind, const TSountoryNode* except) const {
  TSntTargetItems list{{SntNoneItemText, nullptr}};
  for (TSountoryOutput* output = FirstOutput(); output != nullptr; output = output->GetNext()) {
    if (SameWaveness(output->GetValueDomType(), kind)) list.push_back({output->GetName() + " <Output>", output});
  }
  for (const TSountoryNode* node = FirstNode(); node != nullptr; node = node->GetNext()) {
    if (node != except) node->AddTargetListItems(list, kind);
  }
  return list;
}

int TUnitSountory::SelectTargetsOfSource(const TSntTargetItems& list, const TSountoryInputSource* source,
                                         TSntSelection& selection) const {
  int count = 0;
  ForEachTarget([&](const TSountoryOutputTarget& target) {
    // Unconnected targets have a null source, so without the null check a null source would count
    // all of them as its own.
    if (source == nullptr || target.GetSource() != source) return;
    ++count;
    const int index = IndexOfSntItem(list, &target);
    // The count includes targets missing from the list: a source feeding three targets of which
    // two are listed answers 3 and adds two indexes. Indexes already in selection stay.
    if (index >= 0) selection.insert(index);
  });
  return count;
}

void TUnitSountory::ApplyTargetSelection(const TSntTargetItems& list, const TSntSelection& selection,
                                         TSountoryInputSource* source) {
  std::unordered_map<const TSountoryOutputTarget*, int> listed;
  for (std::size_t i = 1; i < list.size(); ++i) listed.emplace(list[i].Object, static_cast<int>(i));
  ForEachTarget([&](TSountoryOutputTarget& target) {
    const auto item = listed.find(&target);
    const bool selected = item != listed.end() && selection.count(item->second) > 0;
    if (target.GetSource() == source) {
      if (!selected) target.Disconnect();
    } else if (selected) {
      target.ConnectChecked(source);
    }
  });
}

void TUnitSountory::CountTargets(int& others, int& connected, const TSountoryInputSource* source, int kind,
                                 const TSountoryNode* except) const {
  others = 0;
  connected = 0;
  ForEachTarget([&](const TSountoryOutputTarget& target) {
    const TSountoryAlgInputOutput& port = target.GetPort();
    // The null check matters: a port whose GetNode is null would otherwise equal a null except and
    // be left out.
    if (except != nullptr && port.GetNode() == except) return;
    if (!SameWaveness(port.GetValueDomType(), kind)) return;
    // With a null source no target counts as connected, so unconnected ones land in others.
    ++(target.GetSource() == source && source != nullptr ? connected : others);
  });
}

void TUnitSountory::CountSources(int& count, const TSountoryInputSource* exceptSource, int kind,
                                 const TSountoryNode* except) const {
  count = 0;
  for (const TSountoryInput* input = FirstInput(); input != nullptr; input = input->GetNext()) {
    if (input != exceptSource && SameWaveness(input->GetValueDomType(), kind)) ++count;
  }
  for (const TSountoryNode* node = FirstNode(); node != nullptr; node = node->GetNext()) {
    // A null except leaves out no node.
    if (node == except) continue;
    for (const TSountoryNodeOutput* output = node->FirstOutput(); output != nullptr; output = output->GetNext()) {
      if (output != exceptSource && SameWaveness(output->GetValueDomType(), kind)) ++count;
    }
  }
}

// For a source that stays: Disconnect lets the targets keep their own values, whereas
// DisconnectSource uses Connect(nullptr) for a source that is going.
void TUnitSountory::DisconnectTargetsOf(const TSountoryInputSource* source) {
  if (source == nullptr) return;
  ForEachTarget([source](TSountoryOutputTarget& target) {
    if (target.GetSource() == source) target.Disconnect();
  });
}

void TUnitSountory::DisconnectSource(const TSountoryInputSource* source) {
  // While the whole factory goes, its targets go too: nobody reads them.
  if (Destroying || source == nullptr) return;
  ForEachTarget([source](TSountoryOutputTarget& target) {
    if (target.GetSource() == source) target.Connect(nullptr);
  });
}
