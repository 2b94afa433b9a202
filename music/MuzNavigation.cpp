// The cursor of the music window along one staff, across the borders of
// single parts and repeats. A part asked by its parent gives its first (or
// last) symbol; asked by a child it gives what follows (or precedes) that
// child; a disabled part hands the question on to its parent at once.
#include "music/MuzAssert.h"
#include "music/MuzBar.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"

// ---- TPartMuz ----

TXTouchMuzSymbol* TPartMuz::StaveSymbolBefore(TNoteStave*, TXTouchMuzSymbol*) { return nullptr; }

// Null is the base answer; single and loop parts, on whose own symbols the cursor can stand,
// override both methods.
TXTouchMuzSymbol* TPartMuz::StaveSymbolAfter(TNoteStave*, TXTouchMuzSymbol*) { return nullptr; }

// Passing this as the asker tells the parent which child the question comes from, and so where to
// go on.
TXTouchMuzSymbol* TPartMuz::AskParentForNext(TNoteStave* staff) {
  MUZ_ASSERT(Parent != nullptr);
  return Parent->NextStaveSymbolFrom(this, staff);
}

TXTouchMuzSymbol* TPartMuz::AskParentForPrev(TNoteStave* staff) {
  MUZ_ASSERT(Parent != nullptr);
  return Parent->PrevStaveSymbolFrom(this, staff);
}

// ---- TSinglePartMuz ----

namespace {

// Two notes of one staff at one Position and posInOol: one chord column.
// Clefs and rests belong to no column.
bool InSameColumn(const TStaveSymbol* a, const TStaveSymbol* b) {
  const TMuzNote* na = AsNote(a);
  const TMuzNote* nb = AsNote(b);
  // Members of one tuplet share a Position, so posInOol keeps them apart as separate columns.
  return na && nb && na->GetPosition() == nb->GetPosition() && na->GetPosInOol() == nb->GetPosInOol();
}

bool IsInitialClefSymbol(const TStaveSymbol* s) {
  const TClef* clef = AsClef(s);
  return clef && clef->IsInitialClef();
}

}  // namespace

// Maps a list symbol to the one the cursor stops on: the bar stands in for the initial clef, and
// the middle note for its whole chord, so that a chord counts as one stop.
TXTouchMuzSymbol* TSinglePartMuz::Shown(TStaveSymbol* symbol) const {
  if (IsInitialClefSymbol(symbol)) return MuzBar;
  if (TMuzNote* note = AsNote(symbol)) return ChordColumnMiddle(symbol->GetNoteStave(), note);
  return symbol;
}

// Gives the list symbol itself, without Shown, so an initial clef is returned as the clef.
// StaveSymbolBefore needs this to get from the bar to the clef; through Shown it would get the bar
// again.
TStaveSymbol* TSinglePartMuz::FirstStaveSymbolOf(const TNoteStave* staff) const {
  if (!EnablePlayAndDraw) return nullptr;
  for (TStaveSymbol* s = FirstSymbol; s; s = s->GetNext())
    if (s->GetNoteStave() == staff) return s;
  return nullptr;
}

// Goes through Shown, so a part holding just the initial clef on this staff is entered from behind
// at the bar, with the clef as the stop before it.
TXTouchMuzSymbol* TSinglePartMuz::LastStaveSymbolOf(TNoteStave* staff) const {
  if (!EnablePlayAndDraw) return nullptr;
  for (TStaveSymbol* s = LastSymbol; s; s = s->GetPrev())
    if (s->GetNoteStave() == staff) return Shown(s);
  return nullptr;
}

TStaveSymbol* TSinglePartMuz::NextOnStave(const TNoteStave* staff, const TStaveSymbol* symbol) {
  for (TStaveSymbol* s = symbol->GetNext(); s; s = s->GetNext())
    if (s->GetNoteStave() == staff) return s;
  return nullptr;
}

TMuzNote* TSinglePartMuz::ChordColumnMiddle(const TNoteStave* staff, TMuzNote* note) {
  // The notes of one place stand together in the list, highest first.
  TStaveSymbol* first = note;
  while (first->GetPrev() && first->GetPrev()->GetPosition() == note->GetPosition()) first = first->GetPrev();
  auto inColumn = [&](TStaveSymbol* s) { return s->GetNoteStave() == staff && InSameColumn(s, note); };
  int count = 0;
  for (TStaveSymbol* s = first; s && s->GetPosition() == note->GetPosition(); s = s->GetNext())
    if (inColumn(s)) ++count;
  // Rounds up: of 3 notes the 2nd is taken, of 4 also the 2nd, the higher of the two in the
  // middle.
  int wanted = (count + 1) / 2;
  for (TStaveSymbol* s = first; s && s->GetPosition() == note->GetPosition(); s = s->GetNext())
    if (inColumn(s) && --wanted == 0) return AsNote(s);
  return note;
}

TStaveSymbol* TSinglePartMuz::NearestOnStave(const TNoteStave* staff, double time) const {
  if (!EnablePlayAndDraw) return nullptr;
  TStaveSymbol* nearest = nullptr;
  double distance = 0.0;
  for (TStaveSymbol* s = FirstSymbol; s; s = s->GetNext()) {
    if (s->GetNoteStave() != staff) continue;
    const double d = s->GetPosition() < time ? time - s->GetPosition() : s->GetPosition() - time;
    // The strict comparison keeps the earlier symbol on a tie: for time 2.0 with symbols at 1.0
    // and 3.0, the one at 1.0 stays.
    if (!nearest || d < distance) {
      nearest = s;
      distance = d;
    }
  }
  return nearest;
}

TXTouchMuzSymbol* TSinglePartMuz::FirstStaveSymbol(TNoteStave* staff) { return FirstStaveSymbolOf(staff); }

TXTouchMuzSymbol* TSinglePartMuz::LastStaveSymbol(TNoteStave* staff) { return LastStaveSymbolOf(staff); }

// A single part has no children, so the question comes from the parent. A disabled part and one
// without symbols on the staff both find nothing here and hand it back, so the parent goes on past
// them.
TXTouchMuzSymbol* TSinglePartMuz::NextStaveSymbolFrom(const TPartMuz* asker, TNoteStave* staff) {
  AssertAskerIsParent(asker);
  if (TStaveSymbol* first = FirstStaveSymbolOf(staff)) return first;
  return AskParentForNext(staff);
}

TXTouchMuzSymbol* TSinglePartMuz::PrevStaveSymbolFrom(const TPartMuz* asker, TNoteStave* staff) {
  AssertAskerIsParent(asker);
  if (TXTouchMuzSymbol* last = LastStaveSymbolOf(staff)) return last;
  return AskParentForPrev(staff);
}

// Going backward, the stops are the symbols after the initial clef, then the bar, then the initial
// clef, then whatever the parent finds before this part. The symbol must be the bar or lie in this
// part on this staff.
TXTouchMuzSymbol* TSinglePartMuz::StaveSymbolBefore(TNoteStave* staff, TXTouchMuzSymbol* symbol) {
  if (!EnablePlayAndDraw) return nullptr;
  if (symbol == MuzBar) {
    if (TStaveSymbol* first = FirstStaveSymbolOf(staff)) return first;
    return AskParentForPrev(staff);
  }
  TStaveSymbol* from = AsStaveSymbol(symbol);
  MUZ_ASSERT(from != nullptr && from->GetNoteStave() == staff && from->GetSinglePartMuz() == this);
  // From the middle of a chord its higher notes come first in this walk; they are skipped, or the
  // cursor would stay in the same chord.
  for (TStaveSymbol* s = from->GetPrev(); s; s = s->GetPrev())
    if (s->GetNoteStave() == staff && !InSameColumn(s, from)) return Shown(s);
  return AskParentForPrev(staff);
}

TXTouchMuzSymbol* TSinglePartMuz::StaveSymbolAfter(TNoteStave* staff, TXTouchMuzSymbol* symbol) {
  if (!EnablePlayAndDraw) return nullptr;
  if (symbol == MuzBar) {
    // The initial clef is the stop before the bar. If it were not skipped, Shown would turn it
    // into the bar again and the cursor would not move on.
    for (TStaveSymbol* s = FirstSymbol; s; s = s->GetNext())
      if (s->GetNoteStave() == staff && !IsInitialClefSymbol(s)) return Shown(s);
    return AskParentForNext(staff);
  }
  TStaveSymbol* from = AsStaveSymbol(symbol);
  MUZ_ASSERT(from != nullptr && from->GetNoteStave() == staff && from->GetSinglePartMuz() == this);
  if (IsInitialClefSymbol(from)) return MuzBar;
  for (TStaveSymbol* s = from->GetNext(); s; s = s->GetNext())
    if (s->GetNoteStave() == staff && !InSameColumn(s, from)) return Shown(s);
  return AskParentForNext(staff);
}

// ---- TConcatPartMuz ----

TXTouchMuzSymbol* TConcatPartMuz::PassStaveSymbol(const TPartMuz* asker, TNoteStave* staff, bool forward) {
  // Both directions share this code by swapping which child counts as first. Going forward, a
  // question from the parent goes to FirstPart, one from FirstPart to SecondPart, and one from
  // SecondPart up to the parent.
  MUZ_ASSERT(asker == Parent || asker == FirstPart || asker == SecondPart);
  auto ask = [&](TPartMuz* part) {
    return forward ? part->NextStaveSymbolFrom(this, staff) : part->PrevStaveSymbolFrom(this, staff);
  };
  auto up = [&] { return forward ? AskParentForNext(staff) : AskParentForPrev(staff); };
  // Asking upward with this as the asker makes the parent go on past both children, whoever asked.
  if (!EnablePlayAndDraw) return up();
  TPartMuz* first = forward ? FirstPart : SecondPart;
  TPartMuz* second = forward ? SecondPart : FirstPart;
  if (asker == Parent) return ask(first);
  if (asker == first) return ask(second);
  return up();
}

TXTouchMuzSymbol* TConcatPartMuz::NextStaveSymbolFrom(const TPartMuz* asker, TNoteStave* staff) {
  return PassStaveSymbol(asker, staff, true);
}

TXTouchMuzSymbol* TConcatPartMuz::PrevStaveSymbolFrom(const TPartMuz* asker, TNoteStave* staff) {
  return PassStaveSymbol(asker, staff, false);
}

TXTouchMuzSymbol* TConcatPartMuz::FirstStaveSymbol(TNoteStave* staff) {
  // The child is chosen by its flag alone, and its answer is returned as it is, null included.
  TPartMuz* child = FirstPart->GetEnablePlayAndDraw() ? FirstPart : SecondPart->GetEnablePlayAndDraw() ? SecondPart : nullptr;
  return child ? child->FirstStaveSymbol(staff) : nullptr;
}

TXTouchMuzSymbol* TConcatPartMuz::LastStaveSymbol(TNoteStave* staff) {
  TPartMuz* child = SecondPart->GetEnablePlayAndDraw() ? SecondPart : FirstPart->GetEnablePlayAndDraw() ? FirstPart : nullptr;
  return child ? child->LastStaveSymbol(staff) : nullptr;
}

// ---- TLoopPartMuz ----

TXTouchMuzSymbol* TLoopPartMuz::NextStaveSymbolFrom(const TPartMuz* asker, TNoteStave* staff) {
  // A repeat is walked once: from the parent to the left symbol, through the child, to the right
  // symbol and out again. A question from the child means that its content is used up, so the
  // right symbol is next.
  MUZ_ASSERT(asker == Parent || asker == Child);
  if (!EnablePlayAndDraw) return AskParentForNext(staff);
  return asker == Parent ? static_cast<TXTouchMuzSymbol*>(LeftLoopSymbol) : RightLoopSymbol;
}

TXTouchMuzSymbol* TLoopPartMuz::PrevStaveSymbolFrom(const TPartMuz* asker, TNoteStave* staff) {
  MUZ_ASSERT(asker == Parent || asker == Child);
  if (!EnablePlayAndDraw) return AskParentForPrev(staff);
  return asker == Parent ? static_cast<TXTouchMuzSymbol*>(RightLoopSymbol) : LeftLoopSymbol;
}

TXTouchMuzSymbol* TLoopPartMuz::FirstStaveSymbol(TNoteStave*) {
  return EnablePlayAndDraw ? LeftLoopSymbol : nullptr;
}

TXTouchMuzSymbol* TLoopPartMuz::LastStaveSymbol(TNoteStave*) {
  return EnablePlayAndDraw ? RightLoopSymbol : nullptr;
}

TXTouchMuzSymbol* TLoopPartMuz::StaveSymbolBefore(TNoteStave* staff, TXTouchMuzSymbol* symbol) {
  MUZ_ASSERT(symbol == LeftLoopSymbol || symbol == RightLoopSymbol);
  MUZ_ASSERT(Child != nullptr);
  if (symbol == LeftLoopSymbol) return AskParentForPrev(staff);
  // In an enabled repeat, a child with nothing on the staff asks back, and PrevStaveSymbolFrom
  // answers with the left symbol, so both stops remain.
  return Child->PrevStaveSymbolFrom(this, staff);
}

TXTouchMuzSymbol* TLoopPartMuz::StaveSymbolAfter(TNoteStave* staff, TXTouchMuzSymbol* symbol) {
  MUZ_ASSERT(symbol == LeftLoopSymbol || symbol == RightLoopSymbol);
  MUZ_ASSERT(Child != nullptr);
  if (symbol == RightLoopSymbol) return AskParentForNext(staff);
  return Child->NextStaveSymbolFrom(this, staff);
}

// ---- TSelectPartMuz ----

TXTouchMuzSymbol* TSelectPartMuz::NextStaveSymbolFrom(const TPartMuz* asker, TNoteStave* staff) {
  MUZ_ASSERT(asker == Parent || asker == Child);
  // A select part adds no stops of its own: the parent's question goes into the child, while one
  // from the child, or one met when disabled or childless, goes on to the parent.
  if (EnablePlayAndDraw && asker == Parent && Child) return Child->NextStaveSymbolFrom(this, staff);
  return AskParentForNext(staff);
}

TXTouchMuzSymbol* TSelectPartMuz::PrevStaveSymbolFrom(const TPartMuz* asker, TNoteStave* staff) {
  MUZ_ASSERT(asker == Parent || asker == Child);
  if (EnablePlayAndDraw && asker == Parent && Child) return Child->PrevStaveSymbolFrom(this, staff);
  return AskParentForPrev(staff);
}

TXTouchMuzSymbol* TSelectPartMuz::FirstStaveSymbol(TNoteStave* staff) {
  return EnablePlayAndDraw && Child ? Child->FirstStaveSymbol(staff) : nullptr;
}

TXTouchMuzSymbol* TSelectPartMuz::LastStaveSymbol(TNoteStave* staff) {
  return EnablePlayAndDraw && Child ? Child->LastStaveSymbol(staff) : nullptr;
}

// ---- TStartPartMuz ----

TXTouchMuzSymbol* TStartPartMuz::NextStaveSymbolFrom(const TPartMuz* asker, TNoteStave*) {
  // There is no parent to ask at the root, so null ends the chain of questions here: no further
  // stop lies in this direction.
  MUZ_ASSERT(asker == Child);
  return nullptr;
}

TXTouchMuzSymbol* TStartPartMuz::PrevStaveSymbolFrom(const TPartMuz* asker, TNoteStave*) {
  MUZ_ASSERT(asker == Child);
  return nullptr;
}

// A concat child does not test its own flag in FirstStaveSymbol, so the test here keeps a disabled
// one from answering.
TXTouchMuzSymbol* TStartPartMuz::FirstStaveSymbol(TNoteStave* staff) {
  return Child && Child->GetEnablePlayAndDraw() ? Child->FirstStaveSymbol(staff) : nullptr;
}

TXTouchMuzSymbol* TStartPartMuz::LastStaveSymbol(TNoteStave* staff) {
  return Child && Child->GetEnablePlayAndDraw() ? Child->LastStaveSymbol(staff) : nullptr;
}
