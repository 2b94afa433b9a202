#include "music/MuzEditNet.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "music/MuzAssert.h"
#include "music/MuzData.h"
#include "music/MuzPlaces.h"
#include "music/MuzStaffChecks.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzSymbolChecks.h"
#include "music/MuzTreePart.h"

namespace {

constexpr double kInfinite = std::numeric_limits<double>::infinity();

// The time order of the list (TStaveSymbol::IsBefore) on states.
bool StateBefore(const TSymbolState& a, const TSymbolState& b) {
  if (a.Position != b.Position) return a.Position < b.Position;
  if (a.IsClef() != b.IsClef()) return a.IsClef();
  if (a.IsClef()) return a.Volgnr < b.Volgnr;
  if (a.PosInOol != b.PosInOol) return a.PosInOol < b.PosInOol;
  return a.IsNote() && b.IsNote() && a.Pitch > b.Pitch;
}

}  // namespace

TMuzEditNet::TMuzEditNet(TMuzData& data, TSinglePartMuz* part, TNoteStave* staff)
    : Data(data),
      Part(part),
      Staff(staff),
      Outer(data.OpenEditNet == nullptr && part && staff),
      Touches(data.EditNetTouches) {
  if (!Outer) return;
  data.OpenEditNet = this;
  ++TStaveSymbol::OpenEditNets;
  if (++data.EditNetStamp == 0) ++data.EditNetStamp;
  Stamp = data.EditNetStamp;
  Touches.clear();
}

TMuzEditNet::~TMuzEditNet() {
  if (!Outer) return;
  Data.OpenEditNet = nullptr;
  --TStaveSymbol::OpenEditNets;
  if (!Restored)
    for (TStaveSymbol* s : Buried) delete s;
  Touches.clear();
}

bool TMuzEditNet::IsTouched(const TStaveSymbol* symbol) const { return symbol->NetStamp == Stamp; }

bool TMuzEditNet::InList(const TStaveSymbol* symbol) const {
  return symbol->GetPrev() || symbol->GetNext() || Part->GetFirstSymbol() == symbol;
}

void TMuzEditNet::Touch(TStaveSymbol* symbol, bool values) {
  if (!Keeps(symbol->GetSinglePartMuz())) return;
  if (IsTouched(symbol)) {
    // The values are kept the first time they change, before they do: till
    // then they are those the symbol held.
    TTouch& touch = Touches[symbol->NetIndex];
    if (values && !touch.Values && !touch.Made) {
      touch.Old = TSymbolState::Of(symbol);
      touch.Old.Position = touch.OldPosition;
      touch.Values = true;
    }
    return;
  }
  symbol->NetStamp = Stamp;
  symbol->NetIndex = static_cast<std::uint32_t>(Touches.size());
  TTouch& touch = Touches.emplace_back();
  touch.Symbol = symbol;
  // A symbol not yet in the list is being made (its constructor may set
  // values already): there is nothing to keep of it.
  touch.Made = !InList(symbol);
  if (touch.Made) return;
  touch.OldPosition = symbol->GetPosition();
  if (values) {
    touch.Old = TSymbolState::Of(symbol);
    touch.Values = true;
  }
  TStaveSymbol* after = symbol->GetPrev();
  while (after && IsTouched(after)) after = after->GetPrev();
  touch.After = after;
}

TSymbolState TMuzEditNet::OldState(const TTouch& touch) const {
  if (touch.Values) return touch.Old;
  TSymbolState state = TSymbolState::Of(touch.Symbol);
  state.Position = touch.OldPosition;
  return state;
}

std::vector<TStaveSymbol*> TMuzEditNet::NewSymbols() const {
  std::vector<TStaveSymbol*> made;
  if (!Outer || Restored) return made;
  for (const TTouch& t : Touches)
    if (t.Made && InList(t.Symbol)) made.push_back(t.Symbol);
  return made;
}

void TMuzEditNet::Restore() {
  if (!Outer || Restored) return;
  Restoring = true;
  for (const TTouch& t : Touches) Part->Unhook(t.Symbol);
  // The symbols the edit made go (those it deleted again among them).
  for (const TTouch& t : Touches)
    if (t.Made) delete t.Symbol;
  for (const TTouch& t : Touches) {
    if (t.Made) continue;
    if (t.Values)
      t.Old.ApplyTo(t.Symbol);
    else
      t.Symbol->SetPosition(t.OldPosition);
  }
  // Each symbol goes right after the one it stood after, the symbols after
  // one and the same in the order the edit touched them: the symbols that
  // stood between came first and stand after them in turn.
  std::unordered_map<const TStaveSymbol*, std::vector<std::size_t>> followers;
  for (std::size_t i = 0; i < Touches.size(); ++i)
    if (!Touches[i].Made) followers[Touches[i].After].push_back(i);
  struct Level {
    const std::vector<std::size_t>* Symbols;
    std::size_t Next;
  };
  std::vector<Level> levels;
  auto placeAfter = [&](const TStaveSymbol* anchor, TStaveSymbol* cursor) {
    const auto first = followers.find(anchor);
    if (first == followers.end()) return;
    levels.push_back({&first->second, 0});
    while (!levels.empty()) {
      Level& level = levels.back();
      if (level.Next == level.Symbols->size()) {
        levels.pop_back();
        continue;
      }
      TStaveSymbol* symbol = Touches[(*level.Symbols)[level.Next++]].Symbol;
      Part->HookAfter(symbol, cursor);
      cursor = symbol;
      const auto own = followers.find(symbol);
      if (own != followers.end()) levels.push_back({&own->second, 0});
    }
  };
  placeAfter(nullptr, nullptr);
  for (const auto& [anchor, list] : followers)
    if (anchor && !IsTouched(anchor)) placeAfter(anchor, const_cast<TStaveSymbol*>(anchor));
  Part->ForgetFingers();
  Restoring = false;
  Restored = true;
}

void TMuzEditNet::StatesNow(double lo, double hi, TStaveSymbol* near, std::vector<TSymbolState>& states) const {
  states.clear();
  for (TStaveSymbol* s = FirstSymbolFrom(Part, lo, near); s && s->GetPosition() <= hi; s = s->GetNext())
    if (s->GetNoteStave() == Staff) states.push_back(TSymbolState::Of(s));
}

void TMuzEditNet::StatesBefore(double lo, double hi, const std::vector<TSymbolState>& now,
                               std::vector<TSymbolState>& states) const {
  states.clear();
  for (const TSymbolState& s : now)
    if (!IsTouched(s.Symbol)) states.push_back(s);
  for (const TTouch& t : Touches)
    if (!t.Made && t.Symbol->GetNoteStave() == Staff && t.OldPosition >= lo && t.OldPosition <= hi)
      states.push_back(OldState(t));
  std::stable_sort(states.begin(), states.end(), StateBefore);
}

bool TMuzEditNet::MovedBy(const TTouch& touch, double dt) {
  return !touch.Made && !touch.Values && dt != 0.0 && touch.Symbol->GetPosition() - touch.OldPosition == dt;
}

bool TMuzEditNet::MovedAsOne(double edge, double dt) const {
  // Every symbol of the staff after edge: the first one, and the one after
  // each, has been moved by dt and kept everything else.
  if (dt == 0.0) return false;
  auto moved = [&](const TStaveSymbol* s) { return IsTouched(s) && MovedBy(Touches[s->NetIndex], dt); };
  auto nextOnStaff = [&](const TStaveSymbol* s) {
    for (s = s->GetNext(); s && s->GetNoteStave() != Staff;) s = s->GetNext();
    return s;
  };
  const TStaveSymbol* first = FirstStaffSymbolAfter(Part, Staff, edge);
  if (!first) return true;
  if (!moved(first)) return false;
  for (const TTouch& t : Touches) {
    const TStaveSymbol* s = t.Symbol;
    if (t.Made || s->GetNoteStave() != Staff || !InList(s) || !(s->GetPosition() > edge)) continue;
    if (!moved(s)) return false;
    const TStaveSymbol* next = nextOnStaff(s);
    if (next && !moved(next)) return false;
  }
  return true;
}

bool TMuzEditNet::EndHolds(std::string* reason) const {
  const TStaveSymbol* last = LastStaffSymbol(Part, Staff);
  std::string why;
  if (!last || CheckPosition(last->GetPosition(), why)) return true;
  // Before the edit the staff ended at the latest of the symbols it did not
  // touch (the last of them in the list) and the places of those it did.
  double before = -kInfinite;
  for (const TStaveSymbol* s = last; s; s = s->GetPrev())
    if (s->GetNoteStave() == Staff && !IsTouched(s)) {
      before = s->GetPosition();
      break;
    }
  for (const TTouch& t : Touches)
    if (!t.Made && t.Symbol->GetNoteStave() == Staff) before = std::max(before, t.OldPosition);
  if (before != -kInfinite && !PositionInFile(before)) return true;  // beyond already
  if (reason) *reason = why;
  return false;
}

bool TMuzEditNet::Holds(std::string* reason) const {
  if (!Outer || Restored) return true;
  // Where the staff changed: from the first place the edit touched to the
  // last that it changed otherwise than moving it by the time that the
  // staff's latest symbol moved (a shift of all that follows).
  double first = kInfinite;
  double latestOld = -kInfinite;
  double dt = 0.0;
  TStaveSymbol* near = nullptr;
  for (const TTouch& t : Touches) {
    if (t.Symbol->GetNoteStave() != Staff) continue;
    const bool linked = InList(t.Symbol);
    if (!t.Made) first = std::min(first, t.OldPosition);
    if (linked) {
      first = std::min(first, t.Symbol->GetPosition());
      if (!near) near = t.Symbol;
    }
    if (!t.Made && linked && t.OldPosition > latestOld) {
      latestOld = t.OldPosition;
      dt = t.Symbol->GetPosition() - t.OldPosition;
    }
  }
  if (first == kInfinite) return true;  // nothing of the staff changed
  if (!EndHolds(reason)) return false;
  double edge = -kInfinite;  // the last place changed otherwise
  double last = -kInfinite;  // the last place touched at all
  for (const TTouch& t : Touches) {
    if (t.Symbol->GetNoteStave() != Staff) continue;
    const bool linked = InList(t.Symbol);
    double latest = t.Made ? -kInfinite : t.OldPosition;
    if (linked) latest = std::max(latest, t.Symbol->GetPosition());
    last = std::max(last, latest);
    const bool moved = linked && MovedBy(t, dt);
    if (!moved) edge = std::max(edge, latest);
  }
  if (edge == -kInfinite) edge = first;
  // What lies a longest note before the change, or after its last place,
  // sounds into none of it: only the staff between is judged. Where all
  // that follows the change moved as one, its last place is the edge of
  // the rest of the change.
  const double lo = first - kLongestTimeSymbol;
  const double hi = (MovedAsOne(edge, dt) ? edge : last) + kLongestTimeSymbol;
  const bool fromStart = lo < 0.0;
  std::vector<TSymbolState>& now = Data.EditNetAfter;
  StatesNow(lo, hi, near ? near : Part->GetFirstSymbol(), now);
  TStaffFault fault;
  if (!FindEditFault(now, fault, fromStart)) return true;
  std::vector<TSymbolState>& before = Data.EditNetBefore;
  StatesBefore(lo, hi, now, before);
  TStaffFault earlier;
  if (FindEditFault(before, earlier, fromStart)) return true;
  if (reason) *reason = fault.Reason;
  return false;
}
