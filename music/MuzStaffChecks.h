// Whether one staff of a single part is well formed: its time groups follow
// each other without overlap or silent time between them, every tuplet has
// one length and all its members, and the notes of one voice that start
// together share length, dots, tuplet and articulation. The reader of music
// files refuses a staff that breaks these.
// Beside them the rules of a voice (the notes of one stem), which every edit
// keeps: a voice holds its time exactly once at every instant, each tuplet
// member by when it starts and how long it lasts. It holds the places of
// its notes, and in a tuplet it takes part in (has notes in) a rest stands
// for each member where it has no note: such a tuplet is whole in the voice,
// and no other place of the voice holds any of its time. No voice holds one
// pitch twice at one place.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "music/MuzSymbolState.h"

class TNoteStave;
class TSinglePartMuz;
class TStaveTimeSymbol;

// A fault of a staff: the note or rest where it shows (null for a clef), and
// what is wrong.
struct TStaffFault {
  TStaveTimeSymbol* Symbol = nullptr;
  std::string Reason;
  bool Silence = false;  // nothing sounds between two time groups
};

// The first fault of the staff in the part, in time order; false when there
// is none. The states are those of one staff in list order (StaffStates).
bool FindStaffFault(const TSinglePartMuz* part, const TNoteStave* staff, TStaffFault& fault);
bool FindStaffFault(const std::vector<TSymbolState>& staff, TStaffFault& fault);

// What the reader of music files does with each staff of a part: the silent
// time between time groups gets rests (FillRests), then the staff's first
// fault, if any, refuses the file.
bool MendAndFindStaffFault(TSinglePartMuz* part, TNoteStave* staff, TStaffFault& fault);

// The first note, or rest standing in for a voice, of the staff in the part
// that starts while its voice still holds the time; false when there is none.
bool FindVoiceOverlap(const TSinglePartMuz* part, const TNoteStave* staff, TStaffFault& fault);
bool FindVoiceOverlap(const std::vector<TSymbolState>& staff, TStaffFault& fault);

// The first break of a voice: time it holds twice, a tuplet that is not
// whole in a voice that takes part in it, a pitch twice at one place of a
// voice.
bool FindVoiceFault(const TSinglePartMuz* part, const TNoteStave* staff, TStaffFault& fault);
bool FindVoiceFault(const std::vector<TSymbolState>& staff, TStaffFault& fault);

// The places each voice of the staff holds (the rules above), time group by
// time group in time order (the states in list order): held(stem, state)
// for each, the state being a note of the voice, or the tuplet's rest that
// stands in for it; within a group a voice's places come by when they start.
void ForEachHeldPlace(const std::vector<TSymbolState>& staff,
                      const std::function<void(int stem, const TSymbolState& held)>& held);

// The staff's states that can sound into the time group at `at`: those whose
// Position lies less than the longest note before it, up to it, in list
// order. The walk starts at `near` (a symbol of the part near `at`).
std::vector<TSymbolState> StatesNear(const TSinglePartMuz* part, const TNoteStave* staff, double at,
                                     TStaveSymbol* near = nullptr);
// What an edit of the time group at `at` must keep there, among such states
// (with the edit made in them): one length per tuplet with all its members,
// its voices' values, tuplets and pitches, and each voice's time held once. Faults elsewhere among the states are not
// its business; what follows the group moves as TPlaceTimeChange says.
bool FindPlaceFault(const std::vector<TSymbolState>& states, double at, TStaffFault& fault);

// Everything an edit of the staff must leave as it found it: each symbol as
// the music file takes it (position, length and dots, tuplet), the staff
// opened by its initial clef and the clefs of each Position numbered 1, 2,
// ..., the staff (silent time included) and its voices. Without fromStart
// the states are a stretch of the staff from some Position on (each
// Position whole), whose first time group is taken as it comes.
bool FindEditFault(const std::vector<TSymbolState>& staff, TStaffFault& fault, bool fromStart = true);
