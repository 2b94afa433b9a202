#include "music/MuzEditNet.h"

#include <algorithm>
#include <unordered_set>

#include "music/MuzAssert.h"
#include "music/MuzData.h"
#include "music/MuzStaffChecks.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"

TMuzEditNet::TMuzEditNet(TMuzData& data, TSinglePartMuz* part, TNoteStave* staff)
    : Data(data), Part(part), Staff(staff), Outer(data.OpenEditNet == nullptr && part && staff) {
  if (!Outer) return;
  data.OpenEditNet = this;
  for (TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext()) {
    Order.push_back(s);
    if (s->GetNoteStave() == staff) Before.push_back(TSymbolState::Of(s));
  }
}

TMuzEditNet::~TMuzEditNet() {
  if (!Outer) return;
  Data.OpenEditNet = nullptr;
  if (!Restored)
    for (TStaveSymbol* s : Buried) delete s;
}

bool TMuzEditNet::Holds(std::string* reason) const {
  if (!Outer || Restored) return true;
  TStaffFault fault;
  if (!FindEditFault(StaffStates(Part, Staff), fault)) return true;
  TStaffFault earlier;
  if (FindEditFault(Before, earlier)) return true;
  if (reason) *reason = fault.Reason;
  return false;
}

std::vector<TStaveSymbol*> TMuzEditNet::NewSymbols() const {
  std::vector<TStaveSymbol*> made;
  if (!Outer) return made;
  const std::unordered_set<const TStaveSymbol*> old(Order.begin(), Order.end());
  for (TStaveSymbol* s = Part->GetFirstSymbol(); s; s = s->GetNext())
    if (!old.count(s)) made.push_back(s);
  return made;
}

void TMuzEditNet::Restore() {
  if (!Outer || Restored) return;
  const std::vector<TStaveSymbol*> made = NewSymbols();
  Part->RelinkInOrder(Order);
  for (TStaveSymbol* s : made) delete s;
  // What the edit made and deleted again is gone for good.
  const std::unordered_set<const TStaveSymbol*> old(Order.begin(), Order.end());
  for (TStaveSymbol* s : Buried)
    if (!old.count(s)) delete s;
  for (const TSymbolState& state : Before) state.ApplyTo(state.Symbol);
  Restored = true;
}
