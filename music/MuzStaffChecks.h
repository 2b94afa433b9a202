// Whether one staff of a single part is well formed: its time groups follow
// each other without overlap or silent time between them, every tuplet has
// one length and all its members, and the notes of one voice at one place
// share length, dots, tuplet and articulation. The reader of music files
// refuses a staff that breaks these; tests check every edit against them.
// Apart from those: whether a voice starts a note while one of its notes
// still sounds, which a longer note or a new stem may bring about but a
// deletion must not.
#pragma once

#include <string>

class TNoteStave;
class TSinglePartMuz;
class TStaveTimeSymbol;

// A fault of a staff: the note or rest where it shows, and what is wrong.
struct TStaffFault {
  TStaveTimeSymbol* Symbol = nullptr;
  std::string Reason;
  bool Silence = false;  // nothing sounds between two time groups
};

// The first fault of the staff in the part, in time order; false when there
// is none.
bool FindStaffFault(const TSinglePartMuz* part, const TNoteStave* staff, TStaffFault& fault);

// What the reader of music files does with each staff of a part: the silent
// time between time groups gets rests (FillRests), then the staff's first
// fault, if any, refuses the file.
bool MendAndFindStaffFault(TSinglePartMuz* part, TNoteStave* staff, TStaffFault& fault);

// The first note of the staff in the part that starts while a note of its
// voice (its stem) still sounds; false when there is none.
bool FindVoiceOverlap(const TSinglePartMuz* part, const TNoteStave* staff, TStaffFault& fault);
