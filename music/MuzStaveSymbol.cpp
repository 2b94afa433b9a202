/*
 * Walks and edits the linked list in which clefs, notes and rests of several staves stand
 * together, and answers questions about length, tuplet place and drawn size. The searches go along
 * Prev and Next from the symbol they are called on and pick out one staff by its pointer. Those
 * that look for symbols at the same time stop at the first different Position, so they rely on
 * equal positions being adjacent, in the order IsBefore defines. The setters of length and tuplet
 * call Touched first, then check the new shape, then store it.
 */
#include "music/MuzStaveSymbol.h"

#include <cmath>
#include <cstdlib>

#include "music/MuzAssert.h"
#include "music/MuzData.h"
#include "music/MuzEditNet.h"
#include "music/MuzStave.h"
#include "music/MuzTreePart.h"

// ---- TStaveSymbol ----

TStaveSymbol::TStaveSymbol(TSinglePartMuz* owner, double position, TNoteStave* noteStave)
    : NoteStave(noteStave), Position(position), SinglePartMuz(owner) {}

TPartMuz* TStaveSymbol::GetPartMuz() const { return SinglePartMuz; }

// A symbol without an owner has no edit net to report to, so it is skipped; with an owner, nothing
// happens unless a net is open.
void TStaveSymbol::TouchedUnderNet(bool values) {
  if (!SinglePartMuz) return;
  if (TMuzEditNet* net = SinglePartMuz->GetMuzData()->GetOpenEditNet()) net->Touch(this, values);
}

// The search starts at this symbol itself, so a clef of the staff finds itself; null means the
// staff has no clef up to here.
TClef* TStaveSymbol::FindClefAtOrBefore(const TNoteStave* staff) {
  for (TStaveSymbol* s = this; s; s = s->Prev)
    if (s->NoteStave == staff && s->IsClef()) return static_cast<TClef*>(s);
  return nullptr;
}

TStaveTimeSymbol* TStaveSymbol::FirstTimeSymbolFromHere() {
  for (TStaveSymbol* s = this; s; s = s->Next)
    if (s->IsTimeSymbol()) return static_cast<TStaveTimeSymbol*>(s);
  return nullptr;
}

TStaveTimeSymbol* TStaveSymbol::NextTimeSymbol() const { return Next ? Next->FirstTimeSymbolFromHere() : nullptr; }

// Orders by Position, then clefs before notes and rests, so that a clef already holds for what
// starts with it. Clefs follow their Volgnr, notes and rests their place in the tuplet, and notes
// of one place run from high pitch to low. For a rest against a note or another rest at the same
// place the answer is false both ways.
bool TStaveSymbol::IsBefore(const TStaveSymbol* a, const TStaveSymbol* b) {
  if (a->Position != b->Position) return a->Position < b->Position;
  const bool aClef = a->IsClef();
  const bool bClef = b->IsClef();
  if (aClef != bClef) return aClef;
  if (aClef) return static_cast<const TClef*>(a)->GetVolgnr() < static_cast<const TClef*>(b)->GetVolgnr();
  // Two clefs have returned by now and a mixed pair too, so both symbols are cast as notes or
  // rests.
  const int aPos = static_cast<const TStaveTimeSymbol*>(a)->GetPosInOol();
  const int bPos = static_cast<const TStaveTimeSymbol*>(b)->GetPosInOol();
  if (aPos != bPos) return aPos < bPos;
  if (a->IsNote() && b->IsNote()) return AsNote(a)->GetPitch() > AsNote(b)->GetPitch();
  return false;
}

template <typename Matches>
TStaveSymbol* TStaveSymbol::RemoveWhere(Matches matches) {
  // Checks this symbol and those after it, not those before. This symbol may itself be deleted, so
  // the loop uses only locals and the caller must go on with the returned symbol, which is null
  // when nothing from here on was kept.
  TStaveSymbol* firstKept = nullptr;
  TStaveSymbol* s = this;
  while (s) {
    TStaveSymbol* next = s->Next;
    if (matches(s)) {
      if (s->Prev) s->Prev->SetNext(next);
      if (next) next->Prev = s->Prev;
      delete s;
    } else if (!firstKept) {
      firstKept = s;
    }
    s = next;
  }
  return firstKept;
}

TStaveSymbol* TStaveSymbol::RemoveStaveSymbols(const TNoteStave* staff) {
  return RemoveWhere([staff](TStaveSymbol* s) { return s->NoteStave == staff; });
}

TStaveSymbol* TStaveSymbol::RemoveNoteGroupNotes(const TNoteGroup* group) {
  return RemoveWhere([group](TStaveSymbol* s) {
    const TMuzNote* note = AsNote(s);
    return note && note->GetNoteGroup() == group;
  });
}

// ---- TStaveTimeSymbol ----

namespace {

void AssertTimeSymbolShape(int noteLengthKind, int points, int multiOol, int posInOol) {
  MUZ_ASSERT(multiOol >= 1 && multiOol <= 5);
  MUZ_ASSERT(posInOol >= 0 && posInOol < multiOol);
  // Groups of 2 or 4 are accepted only with at least one dot.
  MUZ_ASSERT(points > 0 || multiOol == 1 || multiOol == 3 || multiOol == 5);
  // These limits keep GetFlagLength at 64 or below for tuplets: 16 * 4 for a group of five, 32 * 2
  // for the smaller ones.
  MUZ_ASSERT(multiOol != 5 || noteLengthKind <= 16);
  MUZ_ASSERT(multiOol == 1 || noteLengthKind <= 32);
}

}  // namespace

TStaveTimeSymbol::TStaveTimeSymbol(TSinglePartMuz* owner, double position, TNoteStave* noteStave, int noteLengthKind,
                                   int points, int multiOol, int posInOol)
    : TStaveSymbol(owner, position, noteStave),
      NoteLengthKind(static_cast<std::uint8_t>(noteLengthKind)),
      Points(points),
      MultiOol(static_cast<std::uint8_t>(multiOol)),
      posInOol(posInOol) {
  AssertTimeSymbolShape(noteLengthKind, points, multiOol, posInOol);
}

// The new length is checked against the tuplet the symbol already has, so a change of both belongs
// in SetShape.
void TStaveTimeSymbol::SetLength(int noteLengthKind, int points) {
  Touched();
  AssertTimeSymbolShape(noteLengthKind, points, MultiOol, posInOol);
  NoteLengthKind = static_cast<std::uint8_t>(noteLengthKind);
  Points = points;
}

void TStaveTimeSymbol::SetTuplet(int multiOol, int posInOol) {
  Touched();
  AssertTimeSymbolShape(NoteLengthKind, Points, multiOol, posInOol);
  MultiOol = static_cast<std::uint8_t>(multiOol);
  this->posInOol = posInOol;
}

// Checks the four values together, for changes where either half alone would fail. Going from kind
// 32 with one dot in a group of 2 to kind 16 without dots in a group of 5, SetLength would meet an
// undotted 2 and SetTuplet a 32 in a five.
void TStaveTimeSymbol::SetShape(int noteLengthKind, int points, int multiOol, int posInOol) {
  Touched();
  AssertTimeSymbolShape(noteLengthKind, points, multiOol, posInOol);
  NoteLengthKind = static_cast<std::uint8_t>(noteLengthKind);
  Points = points;
  MultiOol = static_cast<std::uint8_t>(multiOol);
  this->posInOol = posInOol;
}

double TStaveTimeSymbol::GetLength() const { return NominalLength(); }

// The factor for any number of dots: 1 for none, 1.5 for one, 1.75 for two, approaching 2.
double TStaveTimeSymbol::DottedBeyondThree() const { return 2.0 - std::ldexp(1.0, -Points); }

// GetLength covers the whole tuplet, divided evenly over its members: at Position 1.0 with length
// 0.25, member 2 of 3 starts at 1.0 + 0.25 * 2 / 3, about 1.167.
double TStaveTimeSymbol::GetMemberStart() const { return Position + GetLength() * posInOol / MultiOol; }

// Zero means unmarked, so a mark must be nonzero and must be cleared before another is set.
void TStaveTimeSymbol::SetMark(int m) {
  MUZ_ASSERT(m != 0 && Mark == 0);
  Mark = m;
}

void TStaveTimeSymbol::ClearMark() {
  MUZ_ASSERT(Mark != 0);
  Mark = 0;
}

// Members of a tuplet are drawn shorter than its kind: kind 8 gives 16 in a group of three and 32
// in a group of five.
int TStaveTimeSymbol::GetFlagLength() const {
  if (MultiOol >= 2 && MultiOol <= 4) return NoteLengthKind * 2;
  if (MultiOol == 5) return NoteLengthKind * 4;
  return NoteLengthKind;
}

// The inverse of GetFlagLength for this symbol's tuplet. It fails, leaving kind untouched, where
// the division would give 0, as for flag length 2 in a group of five.
bool TStaveTimeSymbol::LengthKindFromFlagLength(int flagLength, int& kind) const {
  if (MultiOol >= 2 && MultiOol <= 4) {
    if (flagLength < 2) return false;
    kind = flagLength / 2;
  } else if (MultiOol == 5) {
    if (flagLength < 4) return false;
    kind = flagLength / 4;
  } else {
    kind = flagLength;
  }
  return true;
}

namespace {

// The next note or rest after s along the list that stands on the staff at
// the position, or null once a symbol of another position is reached.
TStaveTimeSymbol* NextTimeSymbolAt(const TStaveSymbol* s, const TNoteStave* staff, double position) {
  // Symbols of other staves and clefs at the position are passed over; they do not end the walk.
  for (TStaveSymbol* t = s->GetNext(); t && t->GetPosition() == position; t = t->GetNext())
    if (t->GetNoteStave() == staff && t->IsTimeSymbol()) return static_cast<TStaveTimeSymbol*>(t);
  return nullptr;
}

}  // namespace

// Returns this symbol when no other follows at its time.
TStaveTimeSymbol* TStaveTimeSymbol::LastTimeSymbolAtSameTime() {
  TStaveTimeSymbol* last = this;
  while (TStaveTimeSymbol* next = NextTimeSymbolAt(last, NoteStave, Position)) last = next;
  return last;
}

TStaveTimeSymbol* TStaveTimeSymbol::NextTimeSymbolAtSameTime() const {
  return NextTimeSymbolAt(this, NoteStave, Position);
}

TStaveTimeSymbol* TStaveTimeSymbol::NextTimeSymbolAtSameTuplet() const {
  for (TStaveTimeSymbol* t = NextTimeSymbolAt(this, NoteStave, Position); t;
       t = NextTimeSymbolAt(t, NoteStave, Position))
    if (t->posInOol == posInOol) return t;
  return nullptr;
}

// Goes back to the first symbol of the position, since a shorter one may stand on either side.
// Equal lengths do not count, and a tuplet member always answers false for itself, though other
// tuplets are compared by their whole length.
bool TStaveTimeSymbol::HasShorterAtSameTime() const {
  if (MultiOol != 1) return false;
  const TStaveSymbol* first = this;
  while (first->GetPrev() && first->GetPrev()->GetPosition() == Position) first = first->GetPrev();
  const double length = GetLength();
  for (const TStaveSymbol* s = first; s && s->GetPosition() == Position; s = s->GetNext()) {
    const TStaveTimeSymbol* t = AsTimeSymbol(s);
    if (t && t != this && t->NoteStave == NoteStave && t->GetLength() < length) return true;
  }
  return false;
}

namespace {

// The column of a length kind in the rest tables; -1 for an unknown kind.
int RestColumn(int noteLengthKind) {
  switch (noteLengthKind) {
    case 1: return 0;
    case 2: return 1;
    case 4: return 2;
    case 8: return 3;
    case 16: return 4;
    case 32: return 5;
    case 64: return 6;
    default: return -1;
  }
}

// The three tables are indexed by RestColumn, so their entries must stay in its order, from kind 1
// to kind 64.
constexpr int kRestWidth[7] = {22, 22, 18, 20, 23, 26, 29};
constexpr int kRestAbove[7] = {12, 7, 18, 11, 11, 21, 21};
constexpr int kRestBelow[7] = {0, 0, 18, 11, 21, 21, 31};

}  // namespace

int TStaveTimeSymbol::GetRestWidth() const {
  const int column = RestColumn(NoteLengthKind);
  // Each dot adds 4: kind 4 with two dots gives 18 + 8 = 26. An unknown kind leaves only the dots.
  return (column < 0 ? 0 : kRestWidth[column]) + 4 * Points;
}

void TStaveTimeSymbol::GetRestExtent(int& above, int& below) const {
  const int column = RestColumn(NoteLengthKind);
  above = column < 0 ? 0 : kRestAbove[column];
  below = column < 0 ? 0 : kRestBelow[column];
}

// ---- TRest ----

TRest::TRest(double position, TNoteStave* noteStave, int noteLengthKind, int points, int multiOol, int posInOol,
             TSinglePartMuz* owner)
    : TStaveTimeSymbol(owner, position, noteStave, noteLengthKind, points, multiOol, posInOol) {}

namespace {

// Rests and clefs answer a click within 15 pixels of the middle line.
int DistanceBeyondMiddleBand(int y, const TNoteStave* staff) {
  const int distance = std::abs(y - staff->MiddleY);
  // Counting from the edge of the band avoids a jump: 14 and 15 away both give 0, 20 gives 5.
  return distance < 15 ? 0 : distance - 15;
}

}  // namespace

int TRest::GetYDistance(int y) const { return DistanceBeyondMiddleBand(y, NoteStave); }

int TClef::GetYDistance(int y) const { return DistanceBeyondMiddleBand(y, NoteStave); }
