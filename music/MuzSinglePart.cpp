#include <cmath>

#include "foundation/Fundamenteel/DeleteChain.h"
#include "music/MuzAssert.h"
#include "music/MuzData.h"
#include "music/MuzEditNet.h"
#include "music/MuzBar.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreeNodeSink.h"
#include "music/MuzTreePart.h"

TSinglePartMuz::TSinglePartMuz(TMuzData* muzData, const unitValue& tempoStart, const unitValue& tempoEnd)
    : TPartMuz(muzData, tempoStart, tempoEnd) {}

TSinglePartMuz::~TSinglePartMuz() {
  delete MuzBar;
  DeleteChain(FirstSymbol, &TStaveSymbol::GetNext);
}

std::string TSinglePartMuz::GetTreeViewLabel() const { return PartLabel.empty() ? std::string("part") : PartLabel; }

void TSinglePartMuz::FindLastSymbol() {
  LastSymbol = FirstSymbol;
  while (LastSymbol && LastSymbol->GetNext()) LastSymbol = LastSymbol->GetNext();
}

void TSinglePartMuz::StaveRemoved(const TNoteStave* staff) {
  TPartMuz::StaveRemoved(staff);
  if (FirstSymbol) FirstSymbol = FirstSymbol->RemoveStaveSymbols(staff);
  ForgetFingers();
  FindLastSymbol();
}

void TSinglePartMuz::NoteGroupRemoved(const TNoteGroup* noteGroup) {
  TPartMuz::NoteGroupRemoved(noteGroup);
  if (FirstSymbol) FirstSymbol = FirstSymbol->RemoveNoteGroupNotes(noteGroup);
  ForgetFingers();
  FindLastSymbol();
}

TStaveSymbol* TSinglePartMuz::GetFirstEnabledSymbol() const { return EnablePlayAndDraw ? FirstSymbol : nullptr; }

void TSinglePartMuz::LinkBefore(TStaveSymbol* symbol, TStaveSymbol* before) {
  symbol->Touched(false);
  TStaveSymbol* after = before ? before->GetPrev() : LastSymbol;
  symbol->SetPrev(after);
  symbol->SetNext(before);
  if (after)
    after->SetNext(symbol);
  else
    FirstSymbol = symbol;
  if (before)
    before->SetPrev(symbol);
  else
    LastSymbol = symbol;
  // A symbol linked beside a finger takes its place; else it takes the
  // oldest, so that a few places edited in turn each keep one.
  for (TStaveSymbol*& finger : Fingers)
    if (finger && (finger == symbol->GetPrev() || finger == symbol->GetNext())) {
      finger = symbol;
      return;
    }
  Fingers[NextFinger] = symbol;
  NextFinger = (NextFinger + 1) % kFingers;
}

void TSinglePartMuz::ForgetFingers() {
  Fingers.fill(nullptr);
  NextFinger = 0;
  LastFound = nullptr;
}

TStaveSymbol* TSinglePartMuz::StartNear(double position) const {
  const auto distance = [position](const TStaveSymbol* t) { return std::abs(t->GetPosition() - position); };
  TStaveSymbol* s = FirstSymbol;
  if (!s) return nullptr;
  for (TStaveSymbol* t : Fingers)
    if (t && distance(t) < distance(s)) s = t;
  for (TStaveSymbol* t : {LastSymbol, LastFound})
    if (t && distance(t) < distance(s)) s = t;
  return s;
}

void TSinglePartMuz::Unlink(TStaveSymbol* symbol) {
  symbol->Touched(false);
  TStaveSymbol* prev = symbol->GetPrev();
  TStaveSymbol* next = symbol->GetNext();
  if (prev)
    prev->SetNext(next);
  else
    FirstSymbol = next;
  if (next)
    next->SetPrev(prev);
  else
    LastSymbol = prev;
  for (TStaveSymbol*& finger : Fingers)
    if (finger == symbol) finger = nullptr;
  if (LastFound == symbol) LastFound = nullptr;
  symbol->SetPrev(nullptr);
  symbol->SetNext(nullptr);
}

void TSinglePartMuz::AssertInList(const TStaveSymbol* symbol) const {
  MUZ_ASSERT(symbol != nullptr);
  MUZ_ASSERT(symbol->GetPrev() ? symbol->GetPrev()->GetNext() == symbol : FirstSymbol == symbol);
  MUZ_ASSERT(symbol->GetNext() ? symbol->GetNext()->GetPrev() == symbol : LastSymbol == symbol);
}

namespace {

// Two symbols of one kind on one staff that IsBefore cannot order: two notes
// of one place and pitch, two rests of one place, two clefs of one number.
// (A rest and a note cannot be ordered either, but a rest may stand between
// two notes that can.)
bool IsEqualOnStaff(const TStaveSymbol* a, const TStaveSymbol* b) {
  return a->GetNoteStave() == b->GetNoteStave() && a->IsNote() == b->IsNote() && a->IsRest() == b->IsRest() &&
         !TStaveSymbol::IsBefore(a, b) && !TStaveSymbol::IsBefore(b, a);
}

}  // namespace

// The list is kept so that no symbol stands behind a symbol that it comes
// before, also where IsBefore cannot tell two neighbours apart (a rest
// between two notes of one place). A symbol goes behind the last symbol of
// its Position that comes before it, and with behindEquals also behind the
// last one that equals it on its staff (IsEqualOnStaff), so that such
// symbols keep the order in which they come; else it goes in front of
// those. Every symbol of an earlier
// Position comes before it and every symbol of a later one after it, so only
// its own Position is looked at; `near` (any symbol of the list, or null for
// the nearest by Position of its ends and its fingers, StartNear) is where
// the search for that Position starts.
TStaveSymbol* TSinglePartMuz::LandingPlace(const TStaveSymbol* symbol, TStaveSymbol* near, bool behindEquals) const {
  if (!FirstSymbol) return nullptr;
  const double position = symbol->GetPosition();
  TStaveSymbol* s = near ? near : StartNear(position);
  if (s->GetPosition() < position) {
    while (s && s->GetPosition() < position) s = s->GetNext();
  } else {
    while (s->GetPrev() && !(s->GetPrev()->GetPosition() < position)) s = s->GetPrev();
  }
  TStaveSymbol* landing = s;
  for (; s && s->GetPosition() == position; s = s->GetNext()) {
    const bool behind = behindEquals && IsEqualOnStaff(s, symbol);
    if (behind || TStaveSymbol::IsBefore(s, symbol)) landing = s->GetNext();
  }
  return landing;
}

void TSinglePartMuz::InsertSymbol(TStaveSymbol* symbol) {
  if (symbol->GetSinglePartMuz() != this) return;
  InsertSymbolNear(symbol, nullptr);
}

void TSinglePartMuz::InsertSymbolNear(TStaveSymbol* symbol, TStaveSymbol* near) {
  MUZ_ASSERT(symbol->GetSinglePartMuz() == this);
  LinkBefore(symbol, LandingPlace(symbol, near, true));
}

bool TSinglePartMuz::DeleteSymbol(TStaveSymbol* symbol) {
  if (symbol->GetSinglePartMuz() != this) return false;
  AssertInList(symbol);
  Unlink(symbol);
  if (TMuzEditNet* net = MuzData->GetOpenEditNet(); net && net->Keeps(this))
    net->Bury(symbol);
  else
    delete symbol;
  return true;
}

void TSinglePartMuz::Unhook(TStaveSymbol* symbol) {
  if (symbol->GetPrev() || symbol->GetNext() || FirstSymbol == symbol) Unlink(symbol);
}

void TSinglePartMuz::HookAfter(TStaveSymbol* symbol, TStaveSymbol* after) {
  LinkBefore(symbol, after ? after->GetNext() : FirstSymbol);
}

bool TSinglePartMuz::IsInPlace(const TStaveSymbol* symbol) {
  const double position = symbol->GetPosition();
  for (const TStaveSymbol* s = symbol->GetPrev(); s && !(s->GetPosition() < position); s = s->GetPrev())
    if (TStaveSymbol::IsBefore(symbol, s)) return false;
  for (const TStaveSymbol* s = symbol->GetNext(); s && !(position < s->GetPosition()); s = s->GetNext())
    if (TStaveSymbol::IsBefore(s, symbol)) return false;
  return true;
}

void TSinglePartMuz::MoveSymbol(TStaveSymbol* symbol) {
  if (symbol->GetSinglePartMuz() != this) return;
  AssertInList(symbol);
  TStaveSymbol* prev = symbol->GetPrev();
  TStaveSymbol* next = symbol->GetNext();
  MUZ_ASSERT(!(prev && TStaveSymbol::IsBefore(symbol, prev) && next && TStaveSymbol::IsBefore(next, symbol)));
  if (IsInPlace(symbol)) return;
  // A symbol goes no further than it must: towards the front of the list it
  // stops behind the symbols that equal it on its staff, towards the back
  // in front of them. Symbols that move one by one in the
  // same direction (a shift of a staff) thus keep their order.
  bool towardsFront = false;
  for (const TStaveSymbol* s = prev; s && !(s->GetPosition() < symbol->GetPosition()) && !towardsFront;
       s = s->GetPrev())
    towardsFront = TStaveSymbol::IsBefore(symbol, s);
  Unlink(symbol);
  LinkBefore(symbol, LandingPlace(symbol, prev ? prev : next, towardsFront));
}

void TSinglePartMuz::AddStructureTreeNodes(TMusTreeNodeSink& sink, TMusTreeNode* parent,
                                           const TMusTreeItem* selected) {
  TMusTreeNode* node = sink.AddNode(parent, GetTreeViewLabel(), this, musTreeImageSingle);
  if (selected == this) sink.SelectNode(node);
}

void TSinglePartMuz::AdvancePosition(double& position) const { position += GetDuration(1); }

TSinglePartMuz* TSinglePartMuz::NextSingle(const TPartMuz* asker) {
  AssertAskerIsParent(asker);
  return this;
}

TSinglePartMuz* TSinglePartMuz::PrevSingle(const TPartMuz* asker) {
  AssertAskerIsParent(asker);
  return this;
}

TPartMuz* TSinglePartMuz::NextPart(const TPartMuz* asker) {
  AssertAskerIsParent(asker);
  return this;
}

TPartMuz* TSinglePartMuz::PrevPart(const TPartMuz* asker) {
  AssertAskerIsParent(asker);
  return this;
}

double TSinglePartMuz::GetDuration(int) const { return IsEnabledPlayDraw() ? GetSymbolsDuration() : 0.0; }

TPartMuz** TSinglePartMuz::GetChildLink(const TPartMuz*) {
  MUZ_ASSERT(!"a single part has no children");
  return nullptr;
}

void TSinglePartMuz::SetMuzBar(TMuzBar* bar) {
  MUZ_ASSERT(MuzBar == nullptr);
  MUZ_ASSERT(bar != nullptr && bar->GetSinglePartMuz() == this);
  MuzBar = bar;
}

double TSinglePartMuz::GetSymbolsDuration() const {
  double duration = 0.0;
  for (const TStaveSymbol* s = FirstSymbol; s; s = s->GetNext())
    if (const TStaveTimeSymbol* t = AsTimeSymbol(s)) {
      const double end = t->GetPosition() + t->GetLength();
      if (end > duration) duration = end;
    }
  return duration;
}
