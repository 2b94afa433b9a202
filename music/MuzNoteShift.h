// Accidentals: the set of seven accidentals indexed by height modulo 7 that a
// clef uses as its key signature and the layout uses for the accidentals in
// force within a bar, and the accidental drawn before a note or in a key
// signature with its layout sizes.
#pragma once

#include "music/MuzSymbolKinds.h"

class TMuzCanvas;
class TNoteStave;

// A height brought into 0..6 by whole periods of 7 (so -1 is 6).
int WrapHeight(int height);

class TNoteShiftKindSet {
 public:
  // All seven entries natural.
  TNoteShiftKindSet();

  void Fill(NoteShiftKind kind);
  NoteShiftKind Get(int height) const;
  void Set(int height, NoteShiftKind kind);
  // A noteShiftNone entry takes the kind; an entry holding another kind
  // becomes a conflict (noteShiftConflict).
  void Merge(int height, NoteShiftKind kind);
  // Every noteShiftNone entry takes the other set's entry, which must not be
  // noteShiftNone itself.
  void FillNoneFrom(const TNoteShiftKindSet& other);
  // Copies every conflict of the other set.
  void TakeConflicts(const TNoteShiftKindSet& other);
  // Rotates the entries so that every note letter keeps its accidental when
  // the clef changes from oldClefKind to newClefKind.
  void Rotate(int oldClefKind, int newClefKind);
  void Assign(const NoteShiftKind (&kinds)[7]);

  bool operator==(const TNoteShiftKindSet& other) const;

  NoteShiftKind NoteShiftKinds[7];
};

// The pixel box of a glyph: x from Left to Right, y from Top to Bottom.
struct TMuzExtent {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
};

// Width in pixels of an accidental's glyph (0 for none and conflicts).
int NoteShiftWidth(NoteShiftKind kind);

class TNoteShift {
 public:
  TNoteShift(::NoteShiftKind kind, int step, TNoteStave* noteStave)
      : NoteShiftKind(kind), Step(step), NoteStave(noteStave) {}

  int GetWidth() const { return NoteShiftWidth(static_cast<::NoteShiftKind>(NoteShiftKind)); }
  // The glyph's box on the staff, starting at x 0 with its width.
  TMuzExtent GetExtent(const TNoteStave& staff) const;
  // The glyph at x on its staff; end is where it stops.
  void Draw(TMuzCanvas& canvas, int x, int& end, bool selected) const;

  std::uint8_t NoteShiftKind;
  int Step;
  TNoteStave* NoteStave;
};
