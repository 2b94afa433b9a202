/*
 * Makes, breaks and counts connections from either end. A target changes its own source pointer
 * directly, while a source keeps no list of its targets and has to go through the factory to reach
 * them. Without a factory those source operations do nothing, and counts stay at their starting
 * values. Assigning a source clears the target's own value and assigning a value clears the
 * source, which keeps the two exclusive.
 */
#include "factory/sntConnection.h"

#include "factory/sntTypeRules.h"
#include "factory/unitSnt.h"
#include "foundation/guialg.h"

void TSountoryInputSource::DisconnectAll() {
  if (TUnitSountory* factory = GetPort().GetFactory()) factory->DisconnectTargetsOf(this);
}

TSntSelection TSountoryInputSource::SelectTargetsInList(const TSntTargetItems& list) const {
  TSntSelection selection;
  if (const TUnitSountory* factory = GetPort().GetFactory()) factory->SelectTargetsOfSource(list, this, selection);
  // An empty selection becomes item 0, the entry that stands for no connection.
  if (selection.empty()) selection.insert(0);
  return selection;
}

void TSountoryInputSource::SetTargetsFromList(const TSntTargetItems& list, const TSntSelection& selection) {
  if (TUnitSountory* factory = GetPort().GetFactory()) factory->ApplyTargetSelection(list, selection, this);
}

void TSountoryInputSource::CountTargets(int& others, int& fed, int kind, const TSountoryNode* skip) const {
  others = 0;
  fed = 0;
  if (const TUnitSountory* factory = GetPort().GetFactory()) factory->CountTargets(others, fed, this, kind, skip);
}

void TSountoryOutputTarget::Connect(TSountoryInputSource* source) {
  Source = source;
  // The value is emptied even when source is null, which is how this differs from Disconnect.
  Value = TSountoryValue();
}

bool TSountoryOutputTarget::ConnectChecked(TSountoryInputSource* source) {
  if (source != nullptr) {
    const TSountoryAlgInputOutput& from = source->GetPort();
    const TSountoryAlgInputOutput& to = GetPort();
    const int grade = ConnectionCompatibility(from.GetValueDomain(), from.GetValueDomType(), from.IsMandatory(),
                                              to.GetValueDomain(), to.GetValueDomType(), to.IsMandatory());
    // The question appears only for grade 0; every other grade connects silently. A null source
    // skips the check, so clearing a connection this way never asks.
    if (grade == 0 && !AskSinkOkCancel("Values out from the Source of this connection will never match the Target.",
                                       "Make Connection between \"" + from.GetDisplayName() + "\" and \"" +
                                           to.GetDisplayName() + "\"",
                                       TMessageIcon::warning)) {
      return false;
    }
  }
  // Connect is virtual, so a derived target's own version runs here as well.
  Connect(source);
  return true;
}

void TSountoryOutputTarget::SetValue(const TSountoryValue& value) {
  Value = value;
  Source = nullptr;
}

int TSountoryOutputTarget::SelectSourceInList(const TSntSourceItems& list) const {
  const int index = IndexOfSntItem(list, static_cast<const TSountoryInputSource*>(Source));
  // A source missing from the list gives a negative index and is shown as item 0, the same as no
  // source at all.
  return index < 0 ? 0 : index;
}

void TSountoryOutputTarget::SetSourceFromList(const TSntSourceItems& list, int selected) {
  // Item 0, -1, an index past the end and an item without an object all end in Disconnect.
  if (selected > 0 && selected < static_cast<int>(list.size()) && list[selected].Object != nullptr) {
    // Connecting empties the own value, so the target never holds both.
    Connect(list[selected].Object);
  } else {
    Disconnect();
  }
}

void TSountoryOutputTarget::CountSources(int& count, int& connected, int kind, const TSountoryNode* skip) const {
  count = 0;
  // Neither kind nor skip affects connected; they only narrow what the factory counts.
  connected = Source != nullptr ? 1 : 0;
  if (const TUnitSountory* factory = GetPort().GetFactory()) factory->CountSources(count, Source, kind, skip);
}

bool CanConnect(const TSountoryOutputTarget& target, const TSountoryInputSource& source) {
  const TSountoryAlgInputOutput& from = source.GetPort();
  const TSountoryAlgInputOutput& to = target.GetPort();
  // Factory inputs and outputs both have a null node. Without the null test they would seem to
  // share one, and a factory input could not be led straight to a factory output.
  if (from.GetNode() != nullptr && from.GetNode() == to.GetNode()) return false;
  return SameWaveness(from.GetValueDomType(), to.GetValueDomType());
}
