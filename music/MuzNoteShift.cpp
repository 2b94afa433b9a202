/*
 * Keeps one accidental for each height modulo 7 and gives the accidental glyphs their pixel sizes.
 * Get, Set and Merge wrap the height first, so heights whole periods of 7 apart share an entry.
 * The operations on two sets pair entries index by index, so both sets must be laid out for the
 * same clef; Rotate moves a set from one clef's layout to another's.
 */
#include "music/MuzNoteShift.h"

#include "foundation/Values/NumericAlg.h"
#include "music/MuzAssert.h"
#include "music/MuzStave.h"

int WrapHeight(int height) { return static_cast<int>(WrapIntoRange(height, 0, 7)); }

TNoteShiftKindSet::TNoteShiftKindSet() { Fill(noteShiftNormal); }

void TNoteShiftKindSet::Fill(NoteShiftKind kind) {
  for (auto& entry : NoteShiftKinds) entry = kind;
}

NoteShiftKind TNoteShiftKindSet::Get(int height) const { return NoteShiftKinds[WrapHeight(height)]; }

void TNoteShiftKindSet::Set(int height, NoteShiftKind kind) { NoteShiftKinds[WrapHeight(height)] = kind; }

void TNoteShiftKindSet::Merge(int height, NoteShiftKind kind) {
  NoteShiftKind& entry = NoteShiftKinds[WrapHeight(height)];
  // A conflict is lasting: whatever kind is merged later, the entry stays noteShiftConflict.
  if (entry == noteShiftNone)
    entry = kind;
  else if (entry != kind)
    entry = noteShiftConflict;
}

void TNoteShiftKindSet::FillNoneFrom(const TNoteShiftKindSet& other) {
  for (int i = 0; i < 7; ++i) {
    if (NoteShiftKinds[i] != noteShiftNone) continue;
    MUZ_ASSERT(other.NoteShiftKinds[i] != noteShiftNone);
    NoteShiftKinds[i] = other.NoteShiftKinds[i];
  }
}

void TNoteShiftKindSet::TakeConflicts(const TNoteShiftKindSet& other) {
  for (int i = 0; i < 7; ++i)
    if (other.NoteShiftKinds[i] == noteShiftConflict) NoteShiftKinds[i] = noteShiftConflict;
}

void TNoteShiftKindSet::Rotate(int oldClefKind, int newClefKind) {
  // Clef kinds within the same block of 6 give d = 0 and change nothing. From 0 to 12, d is 2, so
  // entry 6 moves to index 1; back from 12 to 0, -2 wraps to 5 and undoes it.
  const int d = WrapHeight(newClefKind / 6 - oldClefKind / 6);
  // The separate array is needed because moving in place would overwrite entries not yet read.
  NoteShiftKind rotated[7];
  for (int i = 0; i < 7; ++i) rotated[(i + d) % 7] = NoteShiftKinds[i];
  Assign(rotated);
}

void TNoteShiftKindSet::Assign(const NoteShiftKind (&kinds)[7]) {
  for (int i = 0; i < 7; ++i) NoteShiftKinds[i] = kinds[i];
}

bool TNoteShiftKindSet::operator==(const TNoteShiftKindSet& other) const {
  for (int i = 0; i < 7; ++i)
    if (NoteShiftKinds[i] != other.NoteShiftKinds[i]) return false;
  return true;
}

int NoteShiftWidth(NoteShiftKind kind) {
  switch (kind) {
    case noteShiftDoubleKruis: return 15;
    case noteShiftKruis: return 13;
    case noteShiftNormal: return 10;
    case noteShiftMol: return 12;
    case noteShiftDoubleMol: return 24;
    default: return 0;
  }
}

TMuzExtent TNoteShift::GetExtent(const TNoteStave& staff) const {
  // A step is 5 pixels and y grows downward. With MiddleY 100, Step 2 and noteShiftMol, y is 90
  // and the box runs from 72 to 98.
  const int y = staff.MiddleY - 5 * Step;
  int above = 0;
  int below = 0;
  switch (NoteShiftKind) {
    case noteShiftDoubleKruis: above = below = 9; break;
    case noteShiftKruis: above = below = 14; break;
    case noteShiftNormal: above = below = 15; break;
    case noteShiftMol:
    case noteShiftDoubleMol: above = 18; below = 8; break;
    default: break;
  }
  return TMuzExtent{0, y - above, GetWidth(), y + below};
}
