/*
 * Cursors over three linked lists: staves, note groups and the symbols of a single part. A null
 * cursor means outside the list, so a forward move from null begins at the head and a call after
 * the end wraps around. The symbol cursor is first placed by a positioning method, which ignores
 * the staff and group filters, and then moved by the searches, which all go through Search.
 * Positioning also sets or clears the time and tuplet filters.
 */
#include "music/MuzIterators.h"

#include "music/MuzAssert.h"
#include "music/MuzData.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"

// ---- TNoteStaveIterator ----

TNoteStave* TNoteStaveIterator::Next() {
  Current = Current ? Current->GetNextStave() : MuzData->GetStartStave();
  return Current;
}

TNoteStave* TNoteStaveIterator::NextEnabled() {
  // Next sets Current to null at the end, which stops the loop before Current is read.
  while (Next() && !Current->GetEnablePlayAndDraw()) {
  }
  return Current;
}

// ---- TNoteGroupIterator ----

TNoteGroup* TNoteGroupIterator::Next() {
  Current = Current ? Current->GetNext() : NoteStave->GetStartNoteGroup();
  return Current;
}

TNoteGroup* TNoteGroupIterator::NextEnabled() {
  while (Next() && !Current->GetEnablePlay()) {
  }
  return Current;
}

// ---- TStaveSymbolIterator ----

TStaveSymbolIterator::TStaveSymbolIterator(TSinglePartMuz* singlePart, TNoteStave* filterStave,
                                           TNoteGroup* filterGroup)
    : FilterNoteStave(filterStave), FilterNoteGroup(filterGroup), SinglePartMuz(singlePart) {}

void TStaveSymbolIterator::FiltersOff() {
  TimeFilterOn = 0;
  TupletFilterOn = 0;
}

void TStaveSymbolIterator::SetCursor(TStaveSymbol* symbol) {
  FiltersOff();
  CursorStaveSymbol = symbol;
}

TStaveSymbol* TStaveSymbolIterator::FirstAtOrAfter(double t) const {
  TStaveSymbol* s = SinglePartMuz->GetFirstSymbol();
  while (s && s->GetPosition() < t) s = s->GetNext();
  return s;
}

void TStaveSymbolIterator::PositionBefore(double t) {
  FiltersOff();
  TStaveSymbol* first = FirstAtOrAfter(t);
  // When first heads the list this is null, and the next forward step starts at the head, which is
  // first again.
  CursorStaveSymbol = first ? first->GetPrev() : nullptr;
}

void TStaveSymbolIterator::PositionAfter(double t) {
  FiltersOff();
  TStaveSymbol* last = nullptr;
  TStaveSymbol* s = SinglePartMuz->GetFirstSymbol();
  while (s && s->GetPosition() <= t) {
    last = s;
    s = s->GetNext();
  }
  CursorStaveSymbol = s ? last : nullptr;
}

void TStaveSymbolIterator::PositionAt(double t) {
  FiltersOff();
  CursorStaveSymbol = FirstAtOrAfter(t);
}

void TStaveSymbolIterator::PositionAtTuplet(double t, int pos) {
  FiltersOff();
  // Starting from the first symbol at or after t also when it heads the list.
  TStaveSymbol* s = FirstAtOrAfter(t);
  // Clefs are tested first, since the cast to a time symbol is valid only for notes and rests.
  while (s && s->GetPosition() == t && (s->IsClef() || static_cast<TStaveTimeSymbol*>(s)->GetPosInOol() < pos))
    s = s->GetNext();
  CursorStaveSymbol = s;
}

void TStaveSymbolIterator::PositionAtTupletBefore(double t, int pos) {
  PositionAtTuplet(t, pos);
  // StepBack from a null cursor would jump to the last symbol.
  if (CursorStaveSymbol) StepBack();
}

void TStaveSymbolIterator::PositionAtTime(double t) {
  PositionBefore(t);
  TimeFilterOn = 1;
  FilterTime = t;
}

void TStaveSymbolIterator::PositionAtTimeTuplet(double t, int pos) {
  PositionAtTime(t);
  // The tuplet filter is still off here, so members below pos can be passed one by one. With
  // members 0 and 2 at t and pos 1, found is member 2 and the cursor becomes null.
  TStaveTimeSymbol* found = NextTimeSymbol();
  while (found && found->GetPosInOol() < pos) found = NextTimeSymbol();
  if (found && !(found->GetPosition() == t && found->GetPosInOol() == pos)) CursorStaveSymbol = nullptr;
  TupletFilterOn = 1;
  FilterPosInOol = pos;
  // Back off the found symbol, because a search steps before it looks.
  if (CursorStaveSymbol) StepBack();
}

void TStaveSymbolIterator::StepForward() {
  CursorStaveSymbol = CursorStaveSymbol ? CursorStaveSymbol->GetNext() : SinglePartMuz->GetFirstSymbol();
}

void TStaveSymbolIterator::StepBack() {
  CursorStaveSymbol = CursorStaveSymbol ? CursorStaveSymbol->GetPrev() : SinglePartMuz->GetLastSymbol();
}

template <typename Accept>
TStaveSymbol* TStaveSymbolIterator::Search(bool forward, bool tupletFilterApplies, Accept accept) {
  if (forward)
    StepForward();
  else
    StepBack();
  // A reference, so the walk moves the cursor itself and a null set below also empties it.
  TStaveSymbol*& s = CursorStaveSymbol;
  while (s && !((!FilterNoteStave || s->GetNoteStave() == FilterNoteStave) && accept(s)))
    s = forward ? s->GetNext() : s->GetPrev();
  if (!s) return nullptr;
  MUZ_ASSERT(!FilterNoteStave || s->GetNoteStave() == FilterNoteStave);
  // The filters judge just the first accepted symbol and do not search on past it.
  // tupletFilterApplies comes first because a clef must not be cast to a time symbol.
  if ((tupletFilterApplies && TupletFilterOn && static_cast<TStaveTimeSymbol*>(s)->GetPosInOol() != FilterPosInOol) ||
      (TimeFilterOn && s->GetPosition() != FilterTime))
    s = nullptr;
  return s;
}

TStaveSymbol* TStaveSymbolIterator::Next() {
  return Search(true, false, [](TStaveSymbol*) { return true; });
}

TStaveSymbol* TStaveSymbolIterator::Prev() {
  return Search(false, false, [](TStaveSymbol*) { return true; });
}

TStaveTimeSymbol* TStaveSymbolIterator::NextTimeSymbol() {
  return AsTimeSymbol(Search(true, true, [](TStaveSymbol* s) { return s->IsTimeSymbol(); }));
}

TRest* TStaveSymbolIterator::NextRest() {
  return AsRest(Search(true, true, [](TStaveSymbol* s) { return s->IsRest(); }));
}

TMuzNote* TStaveSymbolIterator::NextNote() {
  TMuzNote* note = AsNote(Search(true, true, [this](TStaveSymbol* s) {
    // The group test lies inside accept, so notes of other groups are passed over, whereas a note
    // outside the time or tuplet filter ends the search.
    const TMuzNote* n = AsNote(s);
    return n && (!FilterNoteGroup || n->GetNoteGroup() == FilterNoteGroup);
  }));
  MUZ_ASSERT(!note || !FilterNoteGroup || note->GetNoteGroup() == FilterNoteGroup);
  return note;
}

TClef* TStaveSymbolIterator::NextClef() {
  return AsClef(Search(true, false, [](TStaveSymbol* s) { return s->IsClef(); }));
}

TClef* TStaveSymbolIterator::PrevClef() {
  return AsClef(Search(false, false, [](TStaveSymbol* s) { return s->IsClef(); }));
}

TStaveSymbol* TStaveSymbolIterator::NextIfPositioned() { return CursorStaveSymbol ? Next() : nullptr; }

TStaveSymbol* TStaveSymbolIterator::PrevIfPositioned() { return CursorStaveSymbol ? Prev() : nullptr; }
