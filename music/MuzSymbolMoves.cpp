// Moving a symbol one place along its staff, numbering the clefs of one
// Position again, and moving notes up or down when their clef changes.
#include <algorithm>
#include <vector>

#include "music/MuzAssert.h"
#include "music/MuzData.h"
#include "music/MuzIterators.h"
#include "music/MuzPlaces.h"
#include "music/MuzStaffChecks.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"

bool TMuzData::MovePlace(TStaveSymbol* symbol, int direction, bool checkOnly) {
  MUZ_ASSERT(symbol != nullptr && symbol->GetSinglePartMuz() != nullptr);
  if (direction != muzMoveEarlier && direction != muzMoveLater) return false;
  const bool earlier = direction == muzMoveEarlier;
  TStaveSymbolIterator it(symbol->GetSinglePartMuz(), symbol->GetNoteStave());
  TStaveSymbol* neighbour;
  if (symbol->IsClef()) {
    it.SetCursor(symbol);
    neighbour = earlier ? it.Prev() : it.Next();
  } else if (earlier) {
    // The nearest symbol of the staff before the whole time group: a clef
    // of the staff in front of the group is that symbol, so a group never
    // moves past a clef and leaves it standing inside the group.
    it.SetCursor(FirstOfTimeGroup(symbol, symbol->GetNoteStave()));
    neighbour = it.Prev();
  } else {
    neighbour = FirstStaffSymbolAfter(symbol->GetSinglePartMuz(), symbol->GetNoteStave(), symbol->GetPosition(), symbol);
  }
  if (!neighbour) return false;
  return earlier ? Exchange(neighbour, symbol, checkOnly) : Exchange(symbol, neighbour, checkOnly);
}

bool TMuzData::Exchange(TStaveSymbol* left, TStaveSymbol* right, bool checkOnly) {
  TSinglePartMuz* part = left->GetSinglePartMuz();
  TNoteStave* staff = left->GetNoteStave();
  TClef* leftClef = AsClef(left);
  TClef* rightClef = AsClef(right);
  if (leftClef && rightClef) {
    // Only clefs of one Position change places, by their numbers.
    if (leftClef->GetPosition() != rightClef->GetPosition() || rightClef->GetNoteStave() != staff) return false;
    if (checkOnly) return true;
    const int volgnr = leftClef->GetVolgnr();
    leftClef->SetVolgnr(rightClef->GetVolgnr());
    rightClef->SetVolgnr(volgnr);
    part->MoveSymbol(leftClef);
    part->MoveSymbol(rightClef);
    return true;
  }
  if (leftClef) {
    // The initial clef stays in front of the notes.
    if (leftClef->IsInitialClef()) return false;
    // Behind the time group of the note or rest; that group stands at the
    // clef's Position unless the staff has a gap behind the clef, where a
    // music file takes it.
    const double position = right->GetPosition() + ShortestLengthAt(right->GetPosition(), part, staff, nullptr, right);
    if (!StaysInFile(part, staff, 0.0, position)) return false;
    if (checkOnly) return true;
    MoveClef(leftClef, position);
    return true;
  }
  // Two time groups change places only where no voice then starts a note
  // while one of its own still sounds.
  if (!rightClef && !SwapKeepsVoices(AsTimeSymbol(left), AsTimeSymbol(right))) return false;
  // The left group goes behind the right one, which may be the staff's last
  // and longer: it lands where a music file takes it.
  if (!rightClef &&
      !StaysInFile(part, staff, 0.0,
                   left->GetPosition() + ShortestLengthAt(right->GetPosition(), part, staff, nullptr, right)))
    return false;
  if (checkOnly) return true;
  if (rightClef)
    MoveClef(rightClef, left->GetPosition());
  else
    SwapTimeGroups(AsTimeSymbol(left), AsTimeSymbol(right));
  return true;
}

// A clef has no time: it moves without TPlaceTimeChange, and no time group
// or voice changes.
void TMuzData::MoveClef(TClef* clef, double position) {
  const double from = clef->GetPosition();
  MUZ_ASSERT(position != from);
  TSinglePartMuz* part = clef->GetSinglePartMuz();
  const TNoteStave* staff = clef->GetNoteStave();
  // Moving later the clef passed a time group and comes first among the
  // clefs of its new Position; moving earlier it stands in front of a time
  // group and comes last there, as the clef in force for that group. Then
  // both Positions count their clefs from 1 again.
  int volgnr = 0;
  if (position < from)
    for (TStaveSymbol* s = FirstSymbolAt(part, position, clef); s && s->GetPosition() == position; s = s->GetNext())
      if (s->GetNoteStave() == staff && s->IsClef()) volgnr = std::max(volgnr, AsClef(s)->GetVolgnr());
  clef->SetVolgnr(volgnr + (position < from ? 1 : 0));
  clef->SetPosition(position);
  part->MoveSymbol(clef);
  part->NumberClefsAt(staff, from, clef);
  part->NumberClefsAt(staff, position, clef);
}

// The two time groups move whole, each tuplet and voice with them, and
// together they end where they ended before, so nothing after them moves:
// no TPlaceTimeChange is needed. Whether a voice would then sound into its
// next note SwapKeepsVoices asks first.
void TMuzData::SwapTimeGroups(TStaveTimeSymbol* left, TStaveTimeSymbol* right) {
  TSinglePartMuz* part = left->GetSinglePartMuz();
  TNoteStave* staff = left->GetNoteStave();
  const double leftPosition = left->GetPosition();
  const double rightPosition = right->GetPosition();
  MUZ_ASSERT(leftPosition < rightPosition);
  const double rightLength = ShortestLengthAt(rightPosition, part, staff, nullptr, right);
  std::vector<TStaveTimeSymbol*> marked;
  for (TStaveSymbol* s = FirstSymbolAt(part, leftPosition, left); s && s->GetPosition() <= rightPosition;
       s = s->GetNext()) {
    TStaveTimeSymbol* t = AsTimeSymbol(s);
    if (!t || t->GetNoteStave() != staff) continue;
    if (t->GetPosition() == leftPosition || t->GetPosition() == rightPosition) {
      t->SetMark(t->GetPosition() == leftPosition ? 2 : 1);
      marked.push_back(t);
    }
  }
  for (TStaveTimeSymbol* t : marked) {
    t->SetPosition(t->GetMark() == 1 ? leftPosition : leftPosition + rightLength);
    t->ClearMark();
    part->MoveSymbol(t);
  }
}

bool TMuzData::SwapKeepsVoices(TStaveTimeSymbol* left, TStaveTimeSymbol* right) const {
  TSinglePartMuz* part = left->GetSinglePartMuz();
  const TNoteStave* staff = left->GetNoteStave();
  const double leftPosition = left->GetPosition();
  const double rightPosition = right->GetPosition();
  const double rightLength = ShortestLengthAt(rightPosition, part, staff, nullptr, right);
  // The staff's notes and rests that can meet the two groups, where they
  // would stand: from what sounds into the left group to what the right one
  // (moved behind it) can sound into.
  std::vector<TSymbolState> states;
  TStaveSymbol* s = LastSymbolBefore(part, leftPosition, left);
  while (s && s->GetPosition() > leftPosition - kLongestTimeSymbol) s = s->GetPrev();
  const double until = rightPosition + rightLength + kLongestTimeSymbol;
  for (s = s ? s->GetNext() : part->GetFirstSymbol(); s && s->GetPosition() < until; s = s->GetNext()) {
    if (s->GetNoteStave() != staff || s->IsClef()) continue;
    TSymbolState state = TSymbolState::Of(s);
    if (state.Position == leftPosition) state.Position += rightLength;
    else if (state.Position == rightPosition) state.Position = leftPosition;
    states.push_back(state);
  }
  std::stable_sort(states.begin(), states.end(),
                   [](const TSymbolState& a, const TSymbolState& b) { return a.Position < b.Position; });
  auto moves = [&](const TSymbolState& state) {
    return state.Symbol->GetPosition() == leftPosition || state.Symbol->GetPosition() == rightPosition;
  };
  // Per stem: the end of the time it holds so far, and whether the place
  // that holds it moves. A place of a voice that starts before that end
  // holds its time twice; that matters where either of the two moves.
  struct Sounding {
    double End = -kLongestTimeSymbol;
    bool Moves = false;
  };
  Sounding voices[3];
  bool keeps = true;
  ForEachHeldPlace(states, [&](int stem, const TSymbolState& held) {
    Sounding& voice = voices[stem];
    const bool heldMoves = moves(held);
    if (held.MemberStart() < voice.End - 1e-9 && (heldMoves || voice.Moves)) keeps = false;
    if (held.MemberEnd() > voice.End) voice = {held.MemberEnd(), heldMoves};
  });
  return keeps;
}

void TMuzData::RenumberClefsAt(const TStaveSymbol* symbol, const TNoteStave* staff) {
  if (symbol)
    symbol->GetSinglePartMuz()->NumberClefsAt(staff, symbol->GetPosition(), const_cast<TStaveSymbol*>(symbol));
}

void TMuzData::ShiftNotesUntilNextClef(TClef* clef, int steps) {
  std::vector<TMuzNote*> notes;
  for (TStaveSymbol* s = clef->GetNext(); s; s = s->GetNext()) {
    if (s->GetNoteStave() != clef->GetNoteStave()) continue;
    if (s->IsClef()) break;
    if (TMuzNote* note = AsNote(s)) notes.push_back(note);
  }
  for (TMuzNote* note : notes) {
    note->SetPitch(note->GetPitch() + steps);
    // Pitch orders the notes of one place across the staves.
    note->GetSinglePartMuz()->MoveSymbol(note);
  }
}
