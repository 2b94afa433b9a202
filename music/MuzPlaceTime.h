// How a change of the notes and rests at one place of a staff moves the
// staff: what stays where it was, what moves later or earlier, and which
// rests fill the time between. Every edit of a voice's time goes through it,
// and asks it first whether the staff then stays where a music file takes it.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "music/MuzSymbolKinds.h"
#include "music/MuzSymbolState.h"

class TMuzData;
class TNoteStave;
class TRest;
class TSinglePartMuz;
class TStaveSymbol;

// The time of one place of a staff (the time group at a Position t) as it
// is before an edit, and how the staff moves once the edit has made the
// place what it is: for a group that was `before` long and is `after` long
// now,
// - a group that got shorter gives up its time as rests where a note or
//   rest (of the group, or begun before it) sounds on across its new end;
//   where nothing does, what follows it moves earlier (closes up);
// - a group that got longer pushes what follows it later by as much; a
//   voice of the group that got longer, or joined it, pushes what follows by
//   as much as it would otherwise sound into its own next note. What follows
//   moves alike, and rests fill the time the push opened;
// - a removal never pushes: where the group would get longer, or would
//   empty under a note that sounds across it, rests keep its time (one rest
//   of the removed symbol's length and dots where that fits).
// The edits ask it before they change anything, on the states of the place
// with the edit made in them, whether the staff then stays where a music
// file takes it; TPlaceTimeChange settles the edit by the same plan.
class TPlaceTime {
 public:
  enum Kind { timeEdit, removal };

  // `near`, when given, is a symbol of the part near t before the edit
  // changes anything; the questions about the place start there.
  TPlaceTime(const TMuzData& data, TSinglePartMuz* part, TNoteStave* staff, double t, Kind kind = timeEdit,
             TStaveSymbol* near = nullptr);

  // What settling does: everything of the staff after the place moves by
  // Shift, then rests fill from FillFrom up to FillTo (none when that is
  // empty). `now` holds the staff's states that can sound into the place
  // (StatesNear), as the edit leaves them; what follows the place is as it
  // was before the edit.
  struct TPlan {
    double Shift = 0.0;
    double FillFrom = 0.0;
    double FillTo = 0.0;
  };
  TPlan Plan(const std::vector<TSymbolState>& now) const;
  // Whether the staff, settled by that plan, still lies where a music file
  // takes it (TMuzData::StaysInFile).
  bool StaysInFile(const std::vector<TSymbolState>& now) const;

 private:
  friend class TPlaceTimeChange;
  // How much later what follows must move so that no voice that got longer
  // or joined the place sounds into its next note.
  double RunOver(const std::map<DrawStickKind, double>& voices) const;
  // The fill of the plan is one rest at the place, of the shape the group
  // had (the length and dots of the symbol that gave it its length).
  bool OneRestFills(double from, double to) const;
  // Where the questions about the place start: the last symbol before it,
  // which no edit of the place moves (the head of the list when there is none).
  TStaveSymbol* Near() const;

  const TMuzData& Data;
  TSinglePartMuz* Part;
  TNoteStave* Staff;
  double T;
  Kind ChangeKind;
  TStaveSymbol* Before = nullptr;  // the last symbol of the list before t
  double LengthBefore = 0.0;
  std::map<DrawStickKind, double> VoicesBefore;  // the length of each stem's notes (the longest)
  int ShapeKind = 0;  // the length kind and dots of the symbol that gave the group its length
  int ShapePoints = 0;
};

// Opened before an edit changes the notes and rests of a staff at one
// Position t, settled after it by TPlaceTime's plan. A change opened while
// another one of the same place is open leaves the settling to that one,
// so that a road of several edits decides once.
class TPlaceTimeChange {
 public:
  using Kind = TPlaceTime::Kind;
  static constexpr Kind timeEdit = TPlaceTime::timeEdit;
  static constexpr Kind removal = TPlaceTime::removal;

  TPlaceTimeChange(TMuzData& data, TSinglePartMuz* part, TNoteStave* staff, double t, Kind kind = timeEdit,
                   TStaveSymbol* near = nullptr);
  TPlaceTimeChange(const TPlaceTimeChange&) = delete;
  TPlaceTimeChange& operator=(const TPlaceTimeChange&) = delete;
  ~TPlaceTimeChange();

  // Moves the staff and fills rests by the plan; once. Returns the rest that
  // now stands at t when the place emptied and kept its time, else null.
  TRest* Settle();

  // Whether removing the symbol from its place would keep the place's time
  // with rests (nothing of the staff moves then).
  static bool RemovalHolds(const TMuzData& data, const TStaveSymbol* symbol);

 private:
  TRest* Fill(double from, double to);

  TMuzData& Data;
  std::optional<TPlaceTime> Time;  // of the outer change only: an inner one leaves the settling to it
  bool Settled = false;
};
