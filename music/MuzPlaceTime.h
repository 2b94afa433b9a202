// How a change of the notes and rests at one place of a staff moves the
// staff: what stays where it was, what moves later or earlier, and which
// rests fill the time between. Every edit of a voice's time goes through it.
#pragma once

#include <map>

#include "music/MuzSymbolKinds.h"

class TMuzData;
class TNoteStave;
class TRest;
class TSinglePartMuz;
class TStaveSymbol;

// Opened before an edit changes the notes and rests of a staff at one
// Position t, settled after it. The rule, for the time group at t that was
// `before` long and is `after` long now:
// - A group that got shorter gives up its time as rests where a note or
//   rest (of the group, or begun before it) sounds on across its new end;
//   where nothing does, what follows it moves earlier (closes up).
// - A group that got longer pushes what follows it later by as much; a
//   voice of the group that got longer, or joined it, pushes what follows by
//   as much as it would otherwise sound into its own next note. What follows
//   moves alike, and rests fill the time the push opened.
// - A removal never pushes: where the group would get longer, or would
//   empty under a note that sounds across it, rests keep its time (one rest
//   of the removed symbol's length and dots where that fits).
// A change opened while another one of the same place is open leaves the
// settling to that one, so that a road of several edits decides once.
class TPlaceTimeChange {
 public:
  enum Kind { timeEdit, removal };

  // `near`, when given, is a symbol of the part near t before the edit
  // changes anything; the change looks at the place from there.
  TPlaceTimeChange(TMuzData& data, TSinglePartMuz* part, TNoteStave* staff, double t, Kind kind = timeEdit,
                   TStaveSymbol* near = nullptr);
  TPlaceTimeChange(const TPlaceTimeChange&) = delete;
  TPlaceTimeChange& operator=(const TPlaceTimeChange&) = delete;
  ~TPlaceTimeChange();

  // Moves the staff and fills rests by the rule; once. Returns the rest that
  // now stands at t when the place emptied and kept its time, else null.
  TRest* Settle();

  // Whether removing the symbol from its place would keep the place's time
  // with rests (nothing of the staff moves then).
  static bool RemovalHolds(const TMuzData& data, const TStaveSymbol* symbol);

 private:
  // The length of each stem's notes at the place (the longest, for a stem
  // with notes of several members).
  std::map<DrawStickKind, double> VoicesAtPlace() const;
  // How much later what follows must move so that no voice that got longer
  // or joined the place sounds into its next note.
  double RunOver(const std::map<DrawStickKind, double>& voices) const;
  TRest* Fill(double from, double to);
  // Where the questions about the place start: the last symbol before it,
  // which no edit of the place moves (the head of the list when there is none).
  TStaveSymbol* Near() const;

  TMuzData& Data;
  TSinglePartMuz* Part;
  TNoteStave* Staff;
  double T;
  TStaveSymbol* Before = nullptr;  // the last symbol of the list before t
  Kind ChangeKind;
  bool Outer;  // false: a change of the same place was open, which settles
  bool Settled = false;
  double LengthBefore;
  std::map<DrawStickKind, double> VoicesBefore;
  int ShapeKind = 0;  // the length kind and dots of the symbol that gave the group its length
  int ShapePoints = 0;
};
