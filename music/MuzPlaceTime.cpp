/*
 * Remembers how long a place was before an edit, compares that with the symbols after it, and
 * turns the difference into a shift and a stretch of rests. TPlaceTime measures in its
 * constructor, so it must be built before anything changes; Plan then only computes.
 * TPlaceTimeChange registers itself in the data as the open change, and Settle carries the plan
 * out. An inner change finds the open one, holds no time of its own and settles nothing.
 */
#include "music/MuzPlaceTime.h"

#include <algorithm>
#include <cmath>

#include "music/MuzAssert.h"
#include "music/MuzData.h"
#include "music/MuzPlaces.h"
#include "music/MuzStaffChecks.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"

namespace {

// A note or rest among the states begins before t and sounds on after it.
bool SoundsAcross(const std::vector<TSymbolState>& states, double t) {
  // Both bounds are strict: a note at 0 of length 0.5 sounds across 0.25 but not across 0.5, where
  // it ends.
  return std::any_of(states.begin(), states.end(), [t](const TSymbolState& s) {
    return !s.IsClef() && s.Position < t && s.Position + s.Length() > t;
  });
}

}  // namespace

TPlaceTime::TPlaceTime(const TMuzData& data, TSinglePartMuz* part, TNoteStave* staff, double t, Kind kind,
                       TStaveSymbol* near)
    : Data(data), Part(part), Staff(staff), T(t), ChangeKind(kind) {
  MUZ_ASSERT(part != nullptr && staff != nullptr);
  // This has to come first, because Near() below starts from Before.
  Before = LastSymbolBefore(part, t, near);
  LengthBefore = data.ShortestLengthAt(t, part, staff, nullptr, Near());
  for (const TStaveTimeSymbol* s : TimeGroupFrom(FirstSymbolAt(part, t, Near()), staff)) {
    if (const TMuzNote* note = AsNote(s)) {
      double& length = VoicesBefore[note->GetDrawStick()];
      length = std::max(length, s->GetLength());
    }
    // A kind of 0 means no symbol has given its shape yet, so the first one of the group's length
    // wins. An empty group leaves it 0.
    if (ShapeKind == 0 && s->GetLength() == LengthBefore) {
      ShapeKind = s->GetNoteLengthKind();
      ShapePoints = s->GetPoints();
    }
  }
}

TStaveSymbol* TPlaceTime::Near() const { return Before ? Before : Part->GetFirstSymbol(); }

double TPlaceTime::RunOver(const std::map<DrawStickKind, double>& voices) const {
  double runOver = 0.0;
  for (const auto& [stem, length] : voices) {
    const auto before = VoicesBefore.find(stem);
    // A voice that is no longer than before cannot newly run into its next note.
    if (before != VoicesBefore.end() && before->second >= length) continue;
    // The voice's next note: the first note of its stem after the place.
    for (const TStaveSymbol* s = FirstStaffSymbolAfter(Part, Staff, T, Near()); s && s->GetPosition() < T + length;
         s = s->GetNext()) {
      const TMuzNote* note = AsNote(s);
      if (!note || s->GetNoteStave() != Staff || note->GetDrawStick() != stem) continue;
      // With T at 1, a length of 0.5 and the next note at 1.25, the voice runs over by 0.25. Later
      // notes of the stem would give less, so the search ends here.
      runOver = std::max(runOver, T + length - s->GetPosition());
      break;
    }
  }
  return runOver;
}

// An emptied place leaves the length after the edit at 0. A removal that leaves only longer notes,
// say 0.5 where the shortest was 0.25, shifts nothing and fills 0.25 with rests from T.
TPlaceTime::TPlan TPlaceTime::Plan(const std::vector<TSymbolState>& now) const {
  // The group as the edit leaves it: its length, and the length of each
  // stem's notes (the longest).
  double after = 0.0;
  std::map<DrawStickKind, double> voices;
  for (const TSymbolState& s : now) {
    if (s.IsClef() || s.Position != T) continue;
    const double length = s.Length();
    if (after == 0.0 || length < after) after = length;
    if (s.IsNote()) voices[s.Stem] = std::max(voices[s.Stem], length);
  }
  const double before = LengthBefore;
  // A removal keeps the place's time rather than make it longer.
  if (after > before && ChangeKind == removal) return {0.0, T, T + before};
  // How much later what follows must start: by as much as the group grew,
  // or a voice of it would sound into its own next note.
  const double push = std::max(after - before, RunOver(voices));
  // The push is never negative, as RunOver starts from 0. Going from 0.5 to 0.25 with nothing
  // sounding on gives a shift of -0.25.
  if (push == 0.0 && after < before && !SoundsAcross(now, T + after))
    return {after - before, 0.0, 0.0};  // nothing sounds on: close up
  // Growing from 0.25 to 0.5 pushes by 0.25 and leaves an empty fill, from T + 0.5 to T + 0.5.
  // Shrinking from 0.5 to 0.25 under a longer note pushes nothing and fills T + 0.25 to T + 0.5.
  return {push, T + after, T + before + push};
}

bool TPlaceTime::OneRestFills(double from, double to) const {
  // Each dot adds half of what the one before added: kind 4 with one dot is 0.25 * 1.5 = 0.375.
  const double shape = 1.0 / ShapeKind * (2.0 - std::ldexp(1.0, -ShapePoints));
  return from == T && ShapeKind != 0 && to - from == shape;
}

bool TPlaceTime::StaysInFile(const std::vector<TSymbolState>& now) const {
  const TPlan plan = Plan(now);
  // The staff's last symbol moves with what follows the place, if anything does.
  const TStaveSymbol* last = LastStaffSymbol(Part, Staff);
  // When the staff ends at or before the place, the shift moves nothing and is passed on as 0.
  const bool endMoves = last && last->GetPosition() > T;
  double latest = TMuzData::kNothingPut;
  if (plan.FillFrom < plan.FillTo)
    latest = OneRestFills(plan.FillFrom, plan.FillTo) ? plan.FillFrom
                                                      : Part->LastRestBetween(plan.FillFrom, plan.FillTo);
  return Data.StaysInFile(Part, Staff, endMoves ? plan.Shift : 0.0, latest);
}

TPlaceTimeChange::TPlaceTimeChange(TMuzData& data, TSinglePartMuz* part, TNoteStave* staff, double t, Kind kind,
                                   TStaveSymbol* near)
    : Data(data) {
  MUZ_ASSERT(part != nullptr && staff != nullptr);
  if (data.OpenPlaceChange) {
    // A road of several edits changes one place.
    const TPlaceTime& open = *data.OpenPlaceChange->Time;
    // An inner change must name the same place. Its kind is ignored, so the outer one decides
    // whether this counts as a removal.
    MUZ_ASSERT(open.Part == part && open.Staff == staff && open.T == t);
    return;
  }
  data.OpenPlaceChange = this;
  Time.emplace(data, part, staff, t, kind, near);
}

TPlaceTimeChange::~TPlaceTimeChange() {
  // Closing does not settle: without a call of Settle the staff stays as the edit left it.
  if (Time) Data.OpenPlaceChange = nullptr;
}

TRest* TPlaceTimeChange::Fill(double from, double to) {
  if (!(from < to)) return nullptr;
  const TPlaceTime& time = *Time;
  TSinglePartMuz* part = time.Part;
  TNoteStave* staff = time.Staff;
  TStaveSymbol* near = FirstStaffSymbolAfter(part, staff, time.T, time.Near());
  if (time.OneRestFills(from, to)) {
    auto* rest = new TRest(time.T, staff, time.ShapeKind, time.ShapePoints, 1, 0, part);
    part->InsertSymbolNear(rest, near);
    return rest;
  }
  part->RestsBetween(staff, from, to, near);
  // A fill that starts later leaves no new rest at the place itself.
  if (from != time.T) return nullptr;
  const std::vector<TStaveTimeSymbol*> place = TimeGroupFrom(FirstSymbolAt(part, time.T, time.Near()), staff);
  return place.empty() ? nullptr : AsRest(place.front());
}

TRest* TPlaceTimeChange::Settle() {
  if (!Time || Settled) return nullptr;
  Settled = true;
  const TPlaceTime& time = *Time;
  const TPlaceTime::TPlan plan = time.Plan(StatesNear(time.Part, time.Staff, time.T, time.Near()));
  // The shift goes before the fill, since rests put in after T first would be moved along with
  // what follows.
  Data.ShiftStaffAfter(time.Part, time.Staff, time.T, plan.Shift, time.Near());
  return Fill(plan.FillFrom, plan.FillTo);
}

bool TPlaceTimeChange::RemovalHolds(const TMuzData& data, const TStaveSymbol* symbol) {
  TSinglePartMuz* part = symbol->GetSinglePartMuz();
  const TNoteStave* staff = symbol->GetNoteStave();
  const double t = symbol->GetPosition();
  TStaveSymbol* near = const_cast<TStaveSymbol*>(symbol);
  const double before = data.ShortestLengthAt(t, part, staff, nullptr, near);
  const double after = data.ShortestLengthAt(t, part, staff, symbol, near);
  if (after == before) return false;
  // Taking a symbol away can only shorten the group by emptying it, so asking at t matches the
  // plan's T + after with after at 0.
  return after > before || data.SoundsAcross(part, staff, t, near);
}
