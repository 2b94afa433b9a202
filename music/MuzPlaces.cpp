/*
 * Finds symbols by time in a list that must be ordered by Position, with equal Positions side by
 * side. FirstSymbolFrom does the search in either direction from a nearby symbol, and the lookups
 * at, after and before a time build on it. The group functions then walk on from a symbol for as
 * long as the Position stays exactly the same.
 */
#include "music/MuzPlaces.h"

#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"

TStaveSymbol* FirstAtPositionOf(TStaveSymbol* symbol) {
  while (symbol->GetPrev() && symbol->GetPrev()->GetPosition() == symbol->GetPosition()) symbol = symbol->GetPrev();
  return symbol;
}

TStaveSymbol* FirstSymbolFrom(const TSinglePartMuz* part, double t, TStaveSymbol* near) {
  // A given near must belong to this part's list; the part's own starting point is asked for only
  // without one.
  TStaveSymbol* s = near ? near : part->StartNear(t);
  if (!s) return nullptr;
  // From before t the walk goes forward to the first symbol not before it; otherwise it goes back
  // while the previous symbol is still at or after t, so it ends on the first of several at one
  // Position.
  if (s->GetPosition() < t) {
    while (s && s->GetPosition() < t) s = s->GetNext();
  } else {
    while (s->GetPrev() && !(s->GetPrev()->GetPosition() < t)) s = s->GetPrev();
  }
  // The part is told of a hit only, not of a search that ran off the end.
  if (s) part->Found(s);
  return s;
}

TStaveSymbol* FirstSymbolAt(const TSinglePartMuz* part, double t, TStaveSymbol* near) {
  TStaveSymbol* s = FirstSymbolFrom(part, t, near);
  // The comparison is exact, without tolerance.
  return s && s->GetPosition() == t ? s : nullptr;
}

TStaveSymbol* FirstStaffSymbolAfter(const TSinglePartMuz* part, const TNoteStave* staff, double t,
                                    TStaveSymbol* near) {
  TStaveSymbol* s = FirstSymbolFrom(part, t, near);
  while (s && (s->GetPosition() <= t || s->GetNoteStave() != staff)) s = s->GetNext();
  return s;
}

TStaveSymbol* LastStaffSymbol(const TSinglePartMuz* part, const TNoteStave* staff) {
  TStaveSymbol* s = part->GetLastSymbol();
  while (s && s->GetNoteStave() != staff) s = s->GetPrev();
  return s;
}

TStaveSymbol* LastSymbolBefore(const TSinglePartMuz* part, double t, TStaveSymbol* near) {
  TStaveSymbol* s = FirstSymbolFrom(part, t, near);
  // When nothing stands at or after t the whole list lies before it, so its last symbol is the
  // answer.
  return s ? s->GetPrev() : part->GetLastSymbol();
}

std::vector<TStaveTimeSymbol*> TimeGroupFrom(TStaveSymbol* first, const TNoteStave* staff) {
  std::vector<TStaveTimeSymbol*> group;
  if (!first) return group;
  const double position = first->GetPosition();
  // Symbols of other staves and those without time are passed over without ending the walk.
  for (TStaveSymbol* s = first; s && s->GetPosition() == position; s = s->GetNext())
    if (s->GetNoteStave() == staff && s->IsTimeSymbol()) group.push_back(AsTimeSymbol(s));
  return group;
}

std::vector<TMuzNote*> NotesAtPlaceFrom(TStaveSymbol* first, const TNoteStave* staff, int posInOol) {
  std::vector<TMuzNote*> notes;
  if (!first) return notes;
  const double position = first->GetPosition();
  for (TStaveSymbol* s = first; s && s->GetPosition() == position; s = s->GetNext()) {
    TMuzNote* note = AsNote(s);
    if (note && note->GetNoteStave() == staff && note->GetPosInOol() == posInOol) notes.push_back(note);
  }
  return notes;
}

std::vector<TMuzNote*> NotesAtPlaceOf(TMuzNote* note) {
  // Going back to the first symbol of the Position is needed because the search only runs forward.
  return NotesAtPlaceFrom(FirstAtPositionOf(note), note->GetNoteStave(), note->GetPosInOol());
}

TStaveSymbol* FirstOfTimeGroup(TStaveSymbol* symbol, const TNoteStave* staff) {
  TStaveSymbol* first = symbol;
  // Only a change of Position ends the walk, so a symbol of another staff in between does not hide
  // an earlier one of this staff.
  for (TStaveSymbol* s = symbol->GetPrev(); s && s->GetPosition() == symbol->GetPosition(); s = s->GetPrev())
    if (s->GetNoteStave() == staff && s->IsTimeSymbol()) first = s;
  return first;
}

TStaveSymbol* LastOfTimeGroup(TStaveSymbol* symbol, const TNoteStave* staff) {
  TStaveSymbol* last = symbol;
  for (TStaveSymbol* s = symbol->GetNext(); s && s->GetPosition() == symbol->GetPosition(); s = s->GetNext())
    if (s->GetNoteStave() == staff && s->IsTimeSymbol()) last = s;
  return last;
}
