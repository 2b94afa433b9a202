// The symbols of one Position of a single part's list, which stand together
// there: the first of them, and the notes and rests of one staff at that
// Position (its time group) or at one place (Position and posInOol). The
// searches for a time start at a symbol near it: the one at hand, else
// where the part's own searches start (TSinglePartMuz::StartNear), never
// at the head of the list for its own sake.
#pragma once

#include <vector>

class TMuzNote;
class TNoteStave;
class TSinglePartMuz;
class TStaveSymbol;
class TStaveTimeSymbol;

// No note or rest lasts this long (a whole note with three dots is 1.875):
// what sounds across a time began less than this before it.
constexpr double kLongestTimeSymbol = 2.0;

// The first symbol of the list at the symbol's Position.
TStaveSymbol* FirstAtPositionOf(TStaveSymbol* symbol);
// The first symbol of the part's list at or after t; null when there is none.
TStaveSymbol* FirstSymbolFrom(const TSinglePartMuz* part, double t, TStaveSymbol* near = nullptr);
// The first symbol of the part's list at exactly t; null when none stands there.
TStaveSymbol* FirstSymbolAt(const TSinglePartMuz* part, double t, TStaveSymbol* near = nullptr);
// The first symbol of the staff after every symbol at or before t; null for none.
TStaveSymbol* FirstStaffSymbolAfter(const TSinglePartMuz* part, const TNoteStave* staff, double t,
                                    TStaveSymbol* near = nullptr);
// The last symbol of the staff in the part's list; null when there is none.
TStaveSymbol* LastStaffSymbol(const TSinglePartMuz* part, const TNoteStave* staff);
// The last symbol of the part's list before t (at a Position below t); null
// when there is none.
TStaveSymbol* LastSymbolBefore(const TSinglePartMuz* part, double t, TStaveSymbol* near = nullptr);

// From `first` (the first symbol of a Position, or null) on, in list order.
std::vector<TStaveTimeSymbol*> TimeGroupFrom(TStaveSymbol* first, const TNoteStave* staff);
std::vector<TMuzNote*> NotesAtPlaceFrom(TStaveSymbol* first, const TNoteStave* staff, int posInOol);
// The notes at the note's place on its staff, the note itself included.
std::vector<TMuzNote*> NotesAtPlaceOf(TMuzNote* note);
// The first and the last note or rest of the staff at the symbol's Position
// (the symbol itself when none stands before or after it there).
TStaveSymbol* FirstOfTimeGroup(TStaveSymbol* symbol, const TNoteStave* staff);
TStaveSymbol* LastOfTimeGroup(TStaveSymbol* symbol, const TNoteStave* staff);
