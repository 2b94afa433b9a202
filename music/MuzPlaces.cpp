#include "music/MuzPlaces.h"

#include "music/MuzIterators.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"

TStaveSymbol* FirstAtPositionOf(TStaveSymbol* symbol) {
  while (symbol->GetPrev() && symbol->GetPrev()->GetPosition() == symbol->GetPosition()) symbol = symbol->GetPrev();
  return symbol;
}

TStaveSymbol* FirstSymbolAt(const TSinglePartMuz* part, double t) {
  TStaveSymbol* s = part->GetFirstSymbol();
  while (s && s->GetPosition() < t) s = s->GetNext();
  return s && s->GetPosition() == t ? s : nullptr;
}

TStaveSymbol* FirstStaffSymbolAfter(TSinglePartMuz* part, TNoteStave* staff, double t) {
  TStaveSymbolIterator it(part, staff);
  it.PositionAfter(t);
  return it.NextIfPositioned();
}

std::vector<TStaveTimeSymbol*> TimeGroupFrom(TStaveSymbol* first, const TNoteStave* staff) {
  std::vector<TStaveTimeSymbol*> group;
  if (!first) return group;
  const double position = first->GetPosition();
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
  return NotesAtPlaceFrom(FirstAtPositionOf(note), note->GetNoteStave(), note->GetPosInOol());
}

TStaveSymbol* FirstOfTimeGroup(TStaveSymbol* symbol, const TNoteStave* staff) {
  TStaveSymbol* first = symbol;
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
