// Whether one staff of a single part is well formed: its time groups follow
// each other without overlap or silent time between them, every tuplet has
// one length and all its members, the notes of one voice at one place share
// length, dots, tuplet and articulation, and no voice starts a note while
// one of its notes still sounds. The reader of music files refuses a staff
// that breaks these; tests check every edit against them.
#pragma once

#include <string>

class TNoteStave;
class TSinglePartMuz;
class TStaveTimeSymbol;

// A fault of a staff: the note or rest where it shows, and what is wrong.
struct TStaffFault {
  TStaveTimeSymbol* Symbol = nullptr;
  std::string Reason;
};

// The first fault of the staff in the part, in time order; false when there
// is none.
bool FindStaffFault(const TSinglePartMuz* part, const TNoteStave* staff, TStaffFault& fault);
